// zuno_game_digest: plays the benchmark's seeded games (the whole games of both scripted players, and the
// mid-game world at both clock steps) and prints one digest of every state they pass through. Two builds
// that print the same digests play the same rules with the same draws in the same order: run it before and
// after a change to the core's speed.
#include "Country.h"
#include "Logger.h"
#include "Random.h"
#include "ScriptedPlayer.h"
#include "ScriptedUserInterface.h"
#include "World.h"
#include "Zuno.h"
#include "support/MidGame.h"
#include "support/TestClock.h"
#include "support/TestInitializer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ZUNO
{
namespace
{

// FNV-1a, 64 bits.
struct Digest
{
    std::uint64_t value = 14695981039346656037ULL;
    void add(const std::string& text)
    {
        for (unsigned char c : text)
        {
            value ^= c;
            value *= 1099511628211ULL;
        }
        value ^= 0xff;
        value *= 1099511628211ULL;
    }
};

// The world's record and every country's record, with the next draw of the random source (which moves
// the source on: the same in both builds).
void addState(Digest& digest, World& world)
{
    digest.add(world.getSaveString());
    for (const auto& entry : world.getCountryList())
        digest.add(entry.second->getSaveString());
    digest.add(std::to_string(Random::draw()));
}

std::uint64_t wholeGame(bool aggressive, std::string& outcome)
{
    TestInitializer init;
    ScriptedUserInterface* ui = nullptr;
    makeScripted(init, &ui);
    Zuno::destroy();
    Zuno& driver = *Zuno::instance();
    driver.initialize(&init);
    Random::seed(1);
    World& world = *driver.getWorld();
    Digest digest;
    long long frames = 0;
    ui->onendupdate = [&](ScriptedUserInterface&)
    {
        ++frames;
        init.clock->advance(1000);
        if (frames % FRAMES_PER_ROUND == 1)
        {
            addState(digest, world);
            playRound(driver, world, aggressive);
        }
    };
    driver.exec();
    addState(digest, world);
    digest.add(std::to_string(ui->messages));
    outcome = ui->outcome + " at " + world.getDate() + ", " + std::to_string(frames + 1) + " updates";
    Zuno::destroy();
    return digest.value;
}

std::uint64_t midGame(long long stepms, int updates)
{
    TestInitializer init;
    makeScripted(init);
    Random::seed(1);
    buildMidGame(init);
    World& world = *Zuno::instance()->getWorld();
    Digest digest;
    for (int i = 0; i < updates; ++i)
    {
        init.clock->advance(stepms);
        world.update();
        if (i % 10 == 0)
            addState(digest, world);
    }
    addState(digest, world);
    Zuno::destroy();
    return digest.value;
}

} // namespace
} // namespace ZUNO

int main()
{
    using namespace ZUNO;
    Logger::setVerbosity(WARNING);
    for (bool aggressive : {false, true})
    {
        std::string outcome;
        const std::uint64_t value = wholeGame(aggressive, outcome);
        std::printf("whole game %d: %016llx (%s)\n", aggressive ? 1 : 0,
                    static_cast<unsigned long long>(value), outcome.c_str());
    }
    for (long long step : {1000LL, 5LL})
        std::printf("mid-game step %lld: %016llx\n", step,
                    static_cast<unsigned long long>(midGame(step, 3000)));
    return 0;
}
