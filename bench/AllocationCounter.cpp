#include "AllocationCounter.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <execinfo.h>
#include <new>

namespace
{

// Single-threaded game core: plain counters are enough.
long long allocations = 0;
int measuring = 0;
bool tracing = false;
bool intrace = false;

// Writes the caller's stack without allocating (backtrace is primed before the first measure): per frame
// the object file and the call's offset in it, as addr2line takes them.
void trace()
{
    intrace = true;
    void* frames[24];
    const int depth = backtrace(frames, 24);
    for (int i = 2; i < depth; ++i)
    {
        Dl_info info;
        if (dladdr(frames[i], &info) && info.dli_fname)
            std::fprintf(stderr, "%s 0x%lx\n", info.dli_fname,
                         static_cast<unsigned long>(static_cast<char*>(frames[i]) -
                                                    static_cast<char*>(info.dli_fbase) - 1));
    }
    std::fputs("--\n", stderr);
    intrace = false;
}

void* allocate(std::size_t size)
{
    ++allocations;
    if (tracing && measuring > 0 && !intrace)
        trace();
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

AllocationCounter::Measure::Measure()
{
    static const bool wanted = []
    {
        if (!std::getenv("ZUNO_ALLOCATION_TRACE"))
            return false;
        // The first backtrace loads the unwinder (which allocates): do it outside the measure.
        void* frame[1];
        backtrace(frame, 1);
        return true;
    }();
    tracing = wanted;
    ++measuring;
}

AllocationCounter::Measure::~Measure()
{
    --measuring;
}

} // namespace ZUNO
