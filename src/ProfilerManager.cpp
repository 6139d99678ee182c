/*
 * Keeps per-label millisecond totals in slots that are found by label and then addressed by index,
 * and logs them as an aligned table sorted by label. Without PROFILING every method does nothing
 * and slotLabel returns one empty string. The single instance is made on first use.
 */
#include "ProfilerManager.h"

#include "Logger.h"

#include <algorithm>
#include <cstring>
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
    addToSlot(slotFor(label), msecs);
}

std::size_t ProfilerManager::slotFor(const char* label)
{
    // A game has a few dozen labels: a linear search without allocation beats building a map key.
    for (std::size_t slot = 0; slot < slots.size(); ++slot)
        if (std::strcmp(slots[slot].label.c_str(), label) == 0)
            return slot;
    // The label is copied into the slot, so the caller's string need not outlive it; new slots go
    // at the end, so earlier indices never change.
    slots.push_back(Slot{label});
    return slots.size() - 1;
}

void ProfilerManager::addToSlot(std::size_t slot, std::uint32_t msecs)
{
    slots[slot].msecs += msecs;
    slots[slot].used = true;
}

const std::string& ProfilerManager::slotLabel(std::size_t slot) const
{
    return slots[slot].label;
}

void ProfilerManager::dump()
{
    std::vector<const Slot*> table;
    for (const Slot& slot : slots)
        if (slot.used)
            table.push_back(&slot);
    // The table holds pointers into slots, which nothing changes during the dump.
    std::sort(table.begin(), table.end(), [](const Slot* a, const Slot* b) { return a->label < b->label; });

    std::uint64_t total = 0;
    ZUNO_LOG(DEBUG) << "=============" << std::endl;
    for (const Slot* entry : table)
    {
        // A label that fills the column still gets one blank before the "=".
        const std::size_t fill = entry->label.size() < LABEL_COLUMN ? LABEL_COLUMN - entry->label.size() : 1;
        // A 10-byte label gets 50 blanks, so each "=" lands in the same column as the total row's.
        ZUNO_LOG(DEBUG) << "== PROFILING:\t" << entry->label << std::string(fill, ' ') << "=\t"
                        << entry->msecs << "\tmsecs" << std::endl;
        total += entry->msecs;
    }
    // "=============" is as wide as "== PROFILING:", so 60 blanks put the total under the column
    // of totals.
    ZUNO_LOG(DEBUG) << "=============\t" << std::string(LABEL_COLUMN, ' ') << "=\t" << total << "\tmsecs"
                    << std::endl;
}

void ProfilerManager::clear()
{
    // Only the label is kept; msecs and used go back to zero and false, and each slot index stays
    // valid.
    for (Slot& slot : slots)
        slot = Slot{slot.label};
}

ProfilerManager::ProfilerManager()
{
    ZUNO_LOG(DEBUG) << "== ProfilerManager instantiated" << std::endl;
}

#else

void ProfilerManager::add(const char*, std::uint32_t) {}

std::size_t ProfilerManager::slotFor(const char*)
{
    return 0;
}

void ProfilerManager::addToSlot(std::size_t, std::uint32_t) {}

const std::string& ProfilerManager::slotLabel(std::size_t) const
{
    static const std::string none;
    return none;
}

void ProfilerManager::dump() {}

void ProfilerManager::clear() {}

ProfilerManager::ProfilerManager()
{
    ZUNO_LOG(DEBUG) << "Profiling is disabled, enable it with #define PROFILING" << std::endl;
}

#endif

// The totals are printed when the manager is destroyed; without PROFILING that prints nothing.
ProfilerManager::~ProfilerManager()
{
    dump();
}

} // namespace ZUNO
