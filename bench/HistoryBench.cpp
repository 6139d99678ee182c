#include "AllocationCounter.h"
#include "History.h"

#include <benchmark/benchmark.h>

namespace ZUNO
{
namespace
{

// What the history adds to a world update that crosses no day: one division and a comparison. Reports
// heap allocations per call (there are none).
void BM_HistoryUpdateWithinADay(benchmark::State& state)
{
    History h({"AUS", "BRA"});
    long long worldtime = 1642982400; // 2022-01-24
    h.daysCrossed(worldtime);
    long long calls = 0;
    const long long before = AllocationCounter::count();
    for (auto _ : state)
    {
        // 4 game seconds a step: a day boundary once in 21,600 calls.
        worldtime += 4;
        const long long days = h.daysCrossed(worldtime);
        benchmark::DoNotOptimize(days);
        if (days > 0)
            h.restart(), h.daysCrossed(worldtime);
        ++calls;
    }
    state.counters["allocs/update"] = static_cast<double>(AllocationCounter::count() - before) / calls;
}
BENCHMARK(BM_HistoryUpdateWithinADay);

// A day crossed: one sample recorded (a new block of 128 days now and then). Reports bytes per day.
void BM_HistoryRecordADay(benchmark::State& state)
{
    History h({"AUS", "BRA", "CAF", "CAN", "EUR", "GRN", "IND", "LAM", "NEA", "NMR", "OCE", "RRU", "SAF",
               "SAS", "SNR", "UEA", "USA", "WAF"});
    History::Sample s;
    long long worldtime = 1642982400;
    h.daysCrossed(worldtime);
    for (auto _ : state)
    {
        worldtime += History::SECONDS_PER_DAY;
        h.record(s, h.daysCrossed(worldtime));
        if (h.size() >= 5830)
        {
            state.counters["bytes/day"] = static_cast<double>(h.memoryUsage()) / h.size();
            state.counters["whole game bytes"] = static_cast<double>(h.memoryUsage());
            h.restart();
            h.daysCrossed(worldtime);
        }
    }
}
BENCHMARK(BM_HistoryRecordADay);

} // namespace
} // namespace ZUNO
