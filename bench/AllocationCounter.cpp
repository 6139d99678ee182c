#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{

// Single-threaded game core: a plain counter is enough.
long long allocations = 0;

void* allocate(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocate(size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace ZUNO
{

long long AllocationCounter::count()
{
    return allocations;
}

} // namespace ZUNO
