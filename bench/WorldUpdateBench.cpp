#include "AllocationCounter.h"
#include "Logger.h"
#include "ScriptedUserInterface.h"
#include "World.h"
#include "Zuno.h"
#include "support/MidGame.h"
#include "support/TestClock.h"
#include "support/TestInitializer.h"

#include <benchmark/benchmark.h>

namespace ZUNO
{
namespace
{

// The world is rebuilt (untimed) after this much clock time, before most armies have arrived, so every
// measured update sees a busy world.
const long long REBUILD_AFTER_MS = 16000;

// One World::update per iteration with the clock moved by the step; reports heap allocations per update.
void runUpdates(benchmark::State& state, void (*build)(TestInitializer&))
{
    const long long stepms = state.range(0);
    const LogDebugLevel verbosity = Logger::getVerbosity();
    Logger::setVerbosity(WARNING);
    TestInitializer init;
    makeScripted(init);
    long long updates = 0;
    long long allocations = 0;
    long long sincebuild = REBUILD_AFTER_MS;
    World* world = nullptr;
    for (auto _ : state)
    {
        if (sincebuild >= REBUILD_AFTER_MS)
        {
            state.PauseTiming();
            build(init);
            world = Zuno::instance()->getWorld();
            sincebuild = 0;
            state.ResumeTiming();
        }
        init.clock->advance(stepms);
        const long long before = AllocationCounter::count();
        world->update();
        allocations += AllocationCounter::count() - before;
        sincebuild += stepms;
        ++updates;
    }
    state.counters["allocs/update"] = benchmark::Counter(static_cast<double>(allocations) / updates);
    Zuno::destroy();
    Logger::setVerbosity(verbosity);
}

// Mid-game: ZUNO in several countries, processes running, wars, armies and missiles in flight.
void BM_WorldUpdateMidGame(benchmark::State& state)
{
    runUpdates(state, buildMidGame);
}
BENCHMARK(BM_WorldUpdateMidGame)->Arg(1000)->Arg(5)->Unit(benchmark::kMicrosecond);

// The opening: nothing moves but the countries' own processes.
void BM_WorldUpdateQuiet(benchmark::State& state)
{
    runUpdates(state, buildStart);
}
BENCHMARK(BM_WorldUpdateQuiet)->Arg(1000)->Arg(5)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ZUNO
