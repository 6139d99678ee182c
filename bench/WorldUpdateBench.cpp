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

// The running world's warm-up: about three game days, so its first daily diplomacy (which adds attitude
// entries), battles and strikes are behind it.
const long long WARMUP_MS = 64000;

// One World::update per iteration with the clock moved by the step; reports heap allocations per update.
// With warmup, each rebuilt world first runs WARMUP_MS of clock time untimed and uncounted: its containers
// and buffers have then had their first uses, as in a game that has been running, and the measured updates
// are the next REBUILD_AFTER_MS of the same world.
void runUpdates(benchmark::State& state, void (*build)(TestInitializer&), bool warmup = false)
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
            for (long long ms = 0; warmup && ms < WARMUP_MS; ms += stepms)
            {
                init.clock->advance(stepms);
                world->update();
            }
            sincebuild = 0;
            state.ResumeTiming();
        }
        init.clock->advance(stepms);
        const long long before = AllocationCounter::count();
        {
            AllocationCounter::Measure measure;
            world->update();
        }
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

// The same world once running: each rebuilt world runs WARMUP_MS before its updates are measured.
// Its allocations per update are the steady state's; BM_WorldUpdateMidGame's also count the first uses of
// every rebuilt world (a headline ring growing, a list's first node, an attitude entry added).
void BM_WorldUpdateMidGameRunning(benchmark::State& state)
{
    runUpdates(state, buildMidGame, true);
}
BENCHMARK(BM_WorldUpdateMidGameRunning)->Arg(1000)->Arg(5)->Unit(benchmark::kMicrosecond);

// The opening: nothing moves but the countries' own processes.
void BM_WorldUpdateQuiet(benchmark::State& state)
{
    runUpdates(state, buildStart);
}
BENCHMARK(BM_WorldUpdateQuiet)->Arg(1000)->Arg(5)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ZUNO
