#include "AllocationCounter.h"
#include "Config.h"
#include "Country.h"
#include "HeadlessInitializer.h"
#include "Logger.h"
#include "ManualClock.h"
#include "ScriptedUserInterface.h"
#include "World.h"
#include "Zuno.h"
#include "support/CountryTestPeer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace ZUNO
{
namespace
{

// Frames between two rounds of the strategy: about one game day at the default speed.
const long long FRAMES_PER_ROUND = 22;

// A simple player: hack one country at a time (a single hacking hides the backdoors best), clone into
// every hacked country, then build, make weapons and missiles where an instance lives, attack armies
// weaker than its own and hunt where no army is left.
void playRound(Zuno& driver, World& world)
{
    bool hacking = false;
    for (const auto& entry : world.getCountryList())
        hacking = hacking || entry.second->isBeingHacked();
    for (const auto& entry : world.getCountryList())
    {
        Country& c = *entry.second;
        const std::string& code = entry.first;
        if (!hacking && c.zunoITLevel() < c.getITLevel())
        {
            driver.parseCommand("hack " + code);
            hacking = true;
        }
        if (c.zunoITLevel() > 0 && !c.hasInstance() && CountryTestPeer::clonestarted(c) == 0)
            driver.parseCommand("clone " + code);
        if (!c.hasInstance())
            continue;
        if (CountryTestPeer::buildcounter(c) == 0)
            driver.parseCommand("build " + code);
        if (CountryTestPeer::makecounter(c) == 0 && c.zunoITLevel() >= 8)
            driver.parseCommand("make " + code + " 60");
        if (CountryTestPeer::makenukecounter(c) == 0 && c.zunoITLevel() >= c.getITLevel() / 2)
            driver.parseCommand("makenuke " + code + " 20");
        if (c.zunoWeaponLevel() > c.getWeaponLevel() + 5)
            driver.parseCommand("attack " + code);
        if (c.zunoWeaponLevel() > 0 && c.getWeaponLevel() < 1)
            driver.parseCommand("hunt " + code);
    }
}

// A whole game headless, from the start date at one-second clock steps (the console's pace) until it
// ends (Armageddon, or earlier by win or loss). Reports the updates, the time per update and the end.
void BM_WholeGame(benchmark::State& state)
{
    const LogDebugLevel verbosity = Logger::getVerbosity();
    Logger::setVerbosity(WARNING);
    long long updates = 0;
    long long allocations = 0;
    std::string outcome;
    for (auto _ : state)
    {
        HeadlessInitializer init;
        Zuno::destroy();
        Zuno& driver = *Zuno::instance();
        driver.initialize(&init);
        srand(1);
        World& world = *driver.getWorld();
        long long frames = 0;
        init.ui->onendupdate = [&](ScriptedUserInterface&)
        {
            ++frames;
            init.clock->advance(1000);
            if (frames % FRAMES_PER_ROUND == 1)
                playRound(driver, world);
        };
        const long long before = AllocationCounter::count();
        driver.exec();
        allocations = AllocationCounter::count() - before;
        // exec updates once before its loop and once in every frame.
        updates = frames + 1;
        outcome = init.ui->outcome + " at " + world.getDate();
        Zuno::destroy();
    }
    state.counters["updates"] = static_cast<double>(updates);
    state.counters["time/update"] =
        benchmark::Counter(static_cast<double>(updates) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/update"] = static_cast<double>(allocations) / updates;
    state.SetLabel(outcome);
    Logger::setVerbosity(verbosity);
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
} // namespace ZUNO
