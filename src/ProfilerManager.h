#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
    // The fixed slot of a label, made on its first use: a timed scope looks its label up once and then
    // adds to the slot, so a frame's hundreds of scopes allocate and build no strings.
    std::size_t slotFor(const char* label);
    void addToSlot(std::size_t slot, std::uint32_t msecs);
    const std::string& slotLabel(std::size_t slot) const;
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
    struct Slot
    {
        std::string label;
        std::uint32_t msecs = 0;
        // Whether the label was timed since the last clear; only those are in the table.
        bool used = false;
    };
    // Never shrinks, so that a slot stays valid for a scope that outlives a clear.
    std::vector<Slot> slots;
#endif
};

} // namespace ZUNO
