/*
 * Times a scope between construction and destruction with a swappable millisecond counter, and
 * hands the result to the ProfilerManager slot found once at construction.
 */
#include "Profiler.h"

#ifdef PROFILING

#include "Logger.h"
#include "ProfilerManager.h"

#ifndef ZUNO_PROFILER_WITHOUT_SDL
#include <SDL.h>
#endif

#include <chrono>
#include <ostream>

namespace ZUNO
{

namespace
{
#ifndef ZUNO_PROFILER_WITHOUT_SDL
std::uint32_t defaultTicks()
{
    return SDL_GetTicks();
}
#else
std::uint32_t defaultTicks()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
#endif
} // namespace

// A test can replace the counter; passing null restores the default.
Profiler::TickSource Profiler::ticks = defaultTicks;

void Profiler::setTickSource(TickSource source)
{
    ticks = source ? source : defaultTicks;
}

Profiler::Profiler(const char* label, bool show) : started(ticks()), show(show)
{
    if (show)
        ZUNO_LOG(DEBUG) << "== START: " << label << std::endl;
    slot = ProfilerManager::instance()->slotFor(label);
}

Profiler::~Profiler()
{
    // Unsigned subtraction still gives the right span if the 32-bit counter wraps between start
    // and end.
    const std::uint32_t elapsed = ticks() - started;
    ProfilerManager* manager = ProfilerManager::instance();
    if (show)
        ZUNO_LOG(DEBUG) << "== ENDED: " << manager->slotLabel(slot) << " -> " << elapsed << " msecs "
                        << std::endl;
    manager->addToSlot(slot, elapsed);
}

} // namespace ZUNO

#endif
