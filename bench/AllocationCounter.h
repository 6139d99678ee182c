#pragma once

namespace ZUNO
{

// Counts every heap allocation of the benchmark program (the global operator new is replaced), so a
// benchmark can report how many allocations one step of the game makes.
class AllocationCounter
{
public:
    static long long count();

private:
    AllocationCounter() = delete;
};

} // namespace ZUNO
