#pragma once

#ifdef PROFILING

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

    char* txt = nullptr;
    std::uint32_t started = 0;
    bool show = false;
};

} // namespace ZUNO

#endif
