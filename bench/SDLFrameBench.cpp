#include "BareFrame.h"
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

// The tick count the game sees. Its waits (the splash's, the screens') move it on at once, until it is
// held in one half-second for the frames that are measured.
Uint32 s_ticks = 0;
bool s_held = false;
Uint32 fakeTicks()
{
    return s_ticks;
}
void fakeDelay(Uint32 msecs)
{
    if (!s_held)
        s_ticks += msecs;
}

// The graphical factory on SDL's dummy video driver, without sound.
class BenchInitializer final : public SDLInitializer
{
public:
    BenchInitializer() : SDLInitializer(1280, 720, 32) {}
    IAudioManager* createAudioManager() override { return nullptr; }
};

// A graphical game started in the source tree (the shipped pictures) as zuno starts it: ZUNO alive in EUR.
class BenchGame final
{
public:
    BenchGame()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        savedcwd = std::filesystem::current_path();
        std::filesystem::current_path(ZUNO_SOURCE_DIR);
        verbosity = Logger::getVerbosity();
        Logger::setVerbosity(WARNING);
        s_ticks = 0;
        s_held = false;
        SDLTicks::setSource(&fakeTicks);
        SDLTicks::setDelay(&fakeDelay);
        Profiler::setTickSource(&fakeTicks);
        Zuno::destroy();
        Zuno::instance()->initialize(&init);
        world = Zuno::instance()->getWorld();
        ui = dynamic_cast<SDLUserInterface*>(Zuno::instance()->getUserInterface());
        Country* start = world->getCountry("EUR");
        start->setStarting();
        start->zunoBirth();
        world->getClock()->reset();
        world->update();
    }
    ~BenchGame()
    {
        Zuno::destroy();
        SDLTicks::setSource(nullptr);
        SDLTicks::setDelay(nullptr);
        Profiler::setTickSource(nullptr);
        Logger::setVerbosity(verbosity);
        std::filesystem::current_path(savedcwd);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // The memory the countries' highlight and overlay pictures take.
    double pictureMegabytes() const
    {
        double bytes = 0;
        for (const auto& entry : world->getCountryList())
        {
            const SDLCountry* country = dynamic_cast<const SDLCountry*>(entry.second);
            for (const SDL_Surface* s : {country->getImage(), country->getWarMask(), country->getNukeMask()})
                if (s)
                    bytes += static_cast<double>(s->h) * s->pitch;
        }
        return bytes / (1024 * 1024);
    }

    BenchInitializer init;
    World* world = nullptr;
    SDLUserInterface* ui = nullptr;

private:
    std::filesystem::path savedcwd;
    LogDebugLevel verbosity = WARNING;
};

// One frame of the game, apart so that callgrind can count its instructions alone
// (--toggle-collect='*measuredFrame*'), without the setup's first world update.
__attribute__((noinline)) void measuredFrame(BenchGame& game)
{
    game.ui->startUpdate();
    game.world->update();
    game.ui->endUpdate();
}

// Whole frames (the two halves around the world update) with the pointer on EUR so that its highlight is
// drawn too, and the world paused so that every frame draws the same. The measured CPU time is the cost of
// a frame; the wall time adds the 1 ms sleep of every frame. Argument 1: in the half-second in which the war
// overlays are shown (and the war lines and blinking gauges hidden); 0: in the other.
void runFrames(benchmark::State& state, bool worst)
{
    BenchGame game;
    if (worst)
        makeWorstCaseMap(*game.world);
    game.world->pause();
    SDL_Event motion = {};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 630;
    motion.motion.y = 160;
    SDL_PushEvent(&motion);
    s_ticks = (s_ticks / 1000 + 1) * 1000 + (state.range(0) ? 750 : 250);
    s_held = true;

    // The first frames fill what the drawing keeps from frame to frame; the measure is of the frames after.
    for (int i = 0; i < 3; ++i)
    {
        game.ui->startUpdate();
        game.world->update();
        game.ui->endUpdate();
    }
    for (auto _ : state)
        measuredFrame(game);
    state.counters["picture MB"] = game.pictureMegabytes();
}

// The floor that the game's frames are compared with: the rest, clear, map blit and flip of every frame,
// on the same screen as the game's frames.
void BM_BareFrame(benchmark::State& state)
{
    BenchGame game;
    s_held = true;
    BareFrame frame(SDL_GetVideoSurface());
    if (!frame.loaded())
    {
        state.SkipWithError("data/map_black.png did not load");
        return;
    }
    for (auto _ : state)
        frame.draw();
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond);

void BM_FrameQuietWorld(benchmark::State& state)
{
    runFrames(state, false);
}
BENCHMARK(BM_FrameQuietWorld)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_FrameEveryCountryGlowingAndAtWarWithZuno(benchmark::State& state)
{
    runFrames(state, true);
}
BENCHMARK(BM_FrameEveryCountryGlowingAndAtWarWithZuno)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Loading the pictures of all 18 countries, as the interface does once at the start of the game.
void BM_LoadCountryPictures(benchmark::State& state)
{
    BenchGame game;
    for (auto _ : state)
        for (const auto& entry : game.world->getCountryList())
            dynamic_cast<SDLCountry*>(entry.second)->loadImage();
}
BENCHMARK(BM_LoadCountryPictures)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ZUNO
