#pragma once

namespace ZUNO
{

// Counts every heap allocation of the benchmark program (the global operator new is replaced), so a
// benchmark can report how many allocations one step of the game makes.
//
// To find where they come from: with ZUNO_ALLOCATION_TRACE set in the environment, every allocation made
// while a Measure is alive writes its call stack (return addresses, then "--") to standard error;
// scripts/allocation_sites.py turns those stacks into a count per call site.
class AllocationCounter
{
public:
    static long long count();

    // Marks the measured code: the benchmark's updates, not its set-up.
    class Measure
    {
    public:
        Measure();
        ~Measure();
        Measure(const Measure&) = delete;
        Measure& operator=(const Measure&) = delete;
    };

private:
    AllocationCounter() = delete;
};

} // namespace ZUNO
