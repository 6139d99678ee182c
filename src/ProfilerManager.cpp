#include "ProfilerManager.h"

#include "Logger.h"

#include <ostream>

namespace ZUNO
{

ProfilerManager* ProfilerManager::s_instance = nullptr;

ProfilerManager* ProfilerManager::instance()
{
    if (!s_instance)
        s_instance = new ProfilerManager();
    return s_instance;
}

#ifdef PROFILING

namespace
{
const std::size_t LABEL_COLUMN = 60;
}

void ProfilerManager::add(const char* label, std::uint32_t msecs)
{
    times[label] += msecs;
}

void ProfilerManager::dump()
{
    std::uint64_t total = 0;
    ZUNO_LOG(DEBUG) << "=============" << std::endl;
    for (const auto& entry : times)
    {
        // A label that fills the column still gets one blank before the "=".
        const std::size_t fill = entry.first.size() < LABEL_COLUMN ? LABEL_COLUMN - entry.first.size() : 1;
        ZUNO_LOG(DEBUG) << "== PROFILING:\t" << entry.first << std::string(fill, ' ') << "=\t" << entry.second
                        << "\tmsecs" << std::endl;
        total += entry.second;
    }
    ZUNO_LOG(DEBUG) << "=============\t" << std::string(LABEL_COLUMN, ' ') << "=\t" << total << "\tmsecs"
                    << std::endl;
}

void ProfilerManager::clear()
{
    times.clear();
}

ProfilerManager::ProfilerManager()
{
    ZUNO_LOG(DEBUG) << "== ProfilerManager instantiated" << std::endl;
}

#else

void ProfilerManager::add(const char*, std::uint32_t) {}

void ProfilerManager::dump() {}

void ProfilerManager::clear() {}

ProfilerManager::ProfilerManager()
{
    ZUNO_LOG(DEBUG) << "Profiling is disabled, enable it with #define PROFILING" << std::endl;
}

#endif

ProfilerManager::~ProfilerManager()
{
    dump();
}

} // namespace ZUNO
