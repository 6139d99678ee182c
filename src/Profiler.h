#pragma once

#ifdef PROFILING

#include <cstddef>
#include <cstdint>

namespace ZUNO
{

// A scope timer: measures the milliseconds between its construction and destruction and adds them to
// the ProfilerManager under its label. Exists only in builds with PROFILING.
class Profiler
{
public:
    // The millisecond tick source; SDL's tick counter unless a test puts in its own.
    using TickSource = std::uint32_t (*)();
    static void setTickSource(TickSource source);

    Profiler(const char* label, bool show);
    ~Profiler();

    Profiler(const Profiler&) = delete;
    Profiler& operator=(const Profiler&) = delete;

private:
    static TickSource ticks;

    // The label's slot in the ProfilerManager, looked up once at the start.
    std::size_t slot = 0;
    std::uint32_t started = 0;
    bool show = false;
};

} // namespace ZUNO

#endif
