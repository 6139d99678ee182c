#include "AllocationCounter.h"
#include "Config.h"
#include "Country.h"
#include "Logger.h"
#include "Random.h"
#include "ScriptedPlayer.h"
#include "ScriptedUserInterface.h"
#include "World.h"
#include "Zuno.h"
#include "support/CountryTestPeer.h"
#include "support/TestClock.h"
#include "support/TestInitializer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace ZUNO
{
namespace
{

// A whole game headless, from the start date at one-second clock steps (the console's pace) until it
// ends (Armageddon, or earlier by win or loss). Reports the updates, the time per update and the end.
void BM_WholeGame(benchmark::State& state)
{
    const bool aggressive = state.range(0) != 0;
    const LogDebugLevel verbosity = Logger::getVerbosity();
    Logger::setVerbosity(WARNING);
    long long updates = 0;
    long long allocations = 0;
    std::string outcome;
    double historybytes = 0;
    double historydays = 0;
    for (auto _ : state)
    {
        TestInitializer init;
        ScriptedUserInterface* ui = nullptr;
        makeScripted(init, &ui);
        Zuno::destroy();
        Zuno& driver = *Zuno::instance();
        driver.initialize(&init);
        Random::seed(1);
        World& world = *driver.getWorld();
        long long frames = 0;
        ui->onendupdate = [&](ScriptedUserInterface&)
        {
            ++frames;
            init.clock->advance(1000);
            if (frames % FRAMES_PER_ROUND == 1)
                playRound(driver, world, aggressive);
        };
        const long long before = AllocationCounter::count();
        {
            AllocationCounter::Measure measure;
            driver.exec();
        }
        allocations = AllocationCounter::count() - before;
        // exec updates once before its loop and once in every frame.
        updates = frames + 1;
        outcome = ui->outcome + " at " + world.getDate();
        historybytes = static_cast<double>(world.getHistory().memoryUsage());
        historydays = static_cast<double>(world.getHistory().size());
        Zuno::destroy();
    }
    state.counters["updates"] = static_cast<double>(updates);
    state.counters["time/update"] =
        benchmark::Counter(static_cast<double>(updates) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/update"] = static_cast<double>(allocations) / updates;
    // The game's history as kept in memory: bounded by 4 MB for a game that runs to Armageddon.
    state.counters["history days"] = historydays;
    state.counters["history bytes"] = historybytes;
    state.SetLabel(outcome);
    Logger::setVerbosity(verbosity);
}
// Argument 0: the quiet player, whose game runs to Armageddon; 1: the aggressive one.
BENCHMARK(BM_WholeGame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
} // namespace ZUNO
