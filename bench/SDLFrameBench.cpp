#include "Country.h"
#include "IClock.h"
#include "Logger.h"
#include "MapScenes.h"
#include "Profiler.h"
#include "UserInterface/SDL/SDLCountry.h"
#include "UserInterface/SDL/SDLInitializer.h"
#include "UserInterface/SDL/SDLTicks.h"
#include "UserInterface/SDL/SDLUserInterface.h"
#include "World.h"
#include "Zuno.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace ZUNO
{
namespace
{

// The tick count SDL reports to the game: held in the half-second in which the war overlays are shown.
Uint32 heldTicks()
{
    return 750;
}

// The graphical factory on SDL's dummy video driver, without sound.
class BenchInitializer final : public SDLInitializer
{
public:
    BenchInitializer() : SDLInitializer(1280, 720, 32) {}
    IAudioManager* createAudioManager() override { return nullptr; }
};

// The memory the countries' highlight and overlay pictures take.
double pictureMegabytes(World& world)
{
    double bytes = 0;
    for (const auto& entry : world.getCountryList())
    {
        const SDLCountry* country = dynamic_cast<const SDLCountry*>(entry.second);
        for (const SDL_Surface* s : {country->getImage(), country->getWarMask(), country->getNukeMask()})
            if (s)
                bytes += static_cast<double>(s->h) * s->pitch;
    }
    return bytes / (1024 * 1024);
}

// Whole frames (the two halves around the world update) with the shipped pictures, the pointer on EUR so
// that its highlight is drawn too, and the world paused so that every frame draws the same. The measured
// CPU time is the cost of a frame; the wall time adds the 1 ms sleep of every frame.
void runFrames(benchmark::State& state, bool worst)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::filesystem::path savedcwd = std::filesystem::current_path();
    std::filesystem::current_path(ZUNO_SOURCE_DIR);
    const LogDebugLevel verbosity = Logger::getVerbosity();
    Logger::setVerbosity(WARNING);
    SDLTicks::setSource(&heldTicks);
    Profiler::setTickSource(&heldTicks);

    BenchInitializer* init = new BenchInitializer();
    Zuno::destroy();
    Zuno* driver = Zuno::instance();
    driver->initialize(init);
    World* world = driver->getWorld();
    Country* start = world->getCountry("EUR");
    start->setStarting();
    start->zunoBirth();
    world->getClock()->reset();
    world->update();
    if (worst)
        makeWorstCaseMap(*world);
    world->pause();
    SDLUserInterface* ui = dynamic_cast<SDLUserInterface*>(driver->getUserInterface());
    SDL_Event motion = {};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 630;
    motion.motion.y = 160;
    SDL_PushEvent(&motion);

    for (auto _ : state)
    {
        ui->startUpdate();
        world->update();
        ui->endUpdate();
    }
    state.counters["picture MB"] = pictureMegabytes(*world);

    Zuno::destroy();
    delete init;
    SDLTicks::setSource(nullptr);
    Profiler::setTickSource(nullptr);
    Logger::setVerbosity(verbosity);
    std::filesystem::current_path(savedcwd);
}

void BM_FrameQuietWorld(benchmark::State& state)
{
    runFrames(state, false);
}
BENCHMARK(BM_FrameQuietWorld)->Unit(benchmark::kMillisecond);

void BM_FrameEveryCountryGlowingAndAtWarWithZuno(benchmark::State& state)
{
    runFrames(state, true);
}
BENCHMARK(BM_FrameEveryCountryGlowingAndAtWarWithZuno)->Unit(benchmark::kMillisecond);

// Loading the pictures of all 18 countries, as the interface does once at the start of the game.
void BM_LoadCountryPictures(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::filesystem::path savedcwd = std::filesystem::current_path();
    std::filesystem::current_path(ZUNO_SOURCE_DIR);
    const LogDebugLevel verbosity = Logger::getVerbosity();
    Logger::setVerbosity(WARNING);
    BenchInitializer* init = new BenchInitializer();
    Zuno::destroy();
    Zuno::instance()->initialize(init);
    World* world = Zuno::instance()->getWorld();
    for (auto _ : state)
        for (const auto& entry : world->getCountryList())
            dynamic_cast<SDLCountry*>(entry.second)->loadImage();
    Zuno::destroy();
    delete init;
    Logger::setVerbosity(verbosity);
    std::filesystem::current_path(savedcwd);
}
BENCHMARK(BM_LoadCountryPictures)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ZUNO
