#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace ZUNO
{

// Adds up the milliseconds that the Profiler scope timers measure, per label, and prints them as a table.
// Without PROFILING it holds nothing and only says that profiling is disabled.
class ProfilerManager
{
public:
    static ProfilerManager* instance();

    // Adds msecs to the label's total.
    void add(const char* label, std::uint32_t msecs);
    // Logs the table of totals at DEBUG, labels in ascending order.
    void dump();
    // Forgets every total, so that tests start from an empty table.
    void clear();

private:
    ProfilerManager();
    ~ProfilerManager();

private:
    static ProfilerManager* s_instance;
#ifdef PROFILING
    std::map<std::string, std::uint32_t> times;
#endif
};

} // namespace ZUNO
