// Prints a digest of every whole frame the graphical game draws in a few scripted scenes on SDL's dummy
// video driver: the pointer over a country and over the sea, the action panel open, messages scrolling,
// armies and missiles on their way, the war and radioactivity overlays in both halves of the blink. Two
// builds that print the same lines showed the player the same pixels. Run from the source tree.
#include "Country.h"
#include "IClock.h"
#include "Logger.h"
#include "MapScenes.h"
#include "Missile.h"
#include "UserInterface/SDL/SDLInitializer.h"
#include "UserInterface/SDL/SDLTicks.h"
#include "UserInterface/SDL/SDLUserInterface.h"
#include "World.h"
#include "Zuno.h"
#include "support/CountryTestPeer.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
using namespace ZUNO;

Uint32 s_ticks = 0;
Uint32 fakeTicks()
{
    return s_ticks;
}
void fakeDelay(Uint32 msecs)
{
    s_ticks += msecs;
}

class DumpInitializer final : public SDLInitializer
{
public:
    DumpInitializer() : SDLInitializer(1280, 720, 32) {}
    IAudioManager* createAudioManager() override { return nullptr; }
};

// FNV-1a over the visible bytes of each row.
std::uint64_t digest(SDL_Surface* s)
{
    std::uint64_t h = 1469598103934665603ULL;
    const int rowbytes = s->w * s->format->BytesPerPixel;
    for (int y = 0; y < s->h; ++y)
    {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int i = 0; i < rowbytes; ++i)
            h = (h ^ row[i]) * 1099511628211ULL;
    }
    return h;
}

void push(Uint8 type, int x, int y)
{
    SDL_Event ev = {};
    ev.type = type;
    if (type == SDL_MOUSEMOTION)
    {
        ev.motion.x = static_cast<Uint16>(x);
        ev.motion.y = static_cast<Uint16>(y);
    }
    else
    {
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.x = static_cast<Uint16>(x);
        ev.button.y = static_cast<Uint16>(y);
    }
    SDL_PushEvent(&ev);
}

void pushKey(SDLKey sym)
{
    SDL_Event ev = {};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = sym;
    SDL_PushEvent(&ev);
}

// One scene: a fresh seeded game, frames at step ms apart, script(frame) run before each.
template <typename Script>
void scene(const char* name, bool worst, bool paused, int frames, Uint32 step, Script script)
{
    s_ticks = 0;
    Zuno::destroy();
    Zuno::instance()->setSeed(12345);
    DumpInitializer init;
    Zuno::instance()->initialize(&init);
    World* world = Zuno::instance()->getWorld();
    SDLUserInterface* ui = dynamic_cast<SDLUserInterface*>(Zuno::instance()->getUserInterface());
    Country* start = world->getCountry("EUR");
    start->setStarting();
    start->zunoBirth();
    world->getClock()->reset();
    world->update();
    if (worst)
        makeWorstCaseMap(*world);
    if (paused)
        world->pause();
    s_ticks = (s_ticks / 1000 + 1) * 1000;
    for (int frame = 0; frame < frames; ++frame)
    {
        script(frame, *world, *ui);
        ui->startUpdate();
        world->update();
        ui->endUpdate();
        std::printf("%s %d %016llx\n", name, frame, static_cast<unsigned long long>(digest(ui->getScreen())));
        // ZUNO_FRAME_DIR=<dir> keeps every 20th frame as a picture, to look at what a digest stands for.
        if (const char* dir = std::getenv("ZUNO_FRAME_DIR"); dir && frame % 20 == 0)
            SDL_SaveBMP(ui->getScreen(),
                        (std::string(dir) + "/" + name + std::to_string(frame) + ".bmp").c_str());
        s_ticks += step;
    }
    Zuno::destroy();
}

void busy(int frame, World& world, SDLUserInterface& ui)
{
    const int points[][2] = {{630, 160}, {300, 200}, {1000, 450}, {5, 5}, {700, 400}, {200, 600}};
    if (frame % 25 == 0)
    {
        const int* p = points[(frame / 25) % 6];
        push(SDL_MOUSEMOTION, p[0], p[1]);
    }
    if (frame % 7 == 0)
        ui.message("EUR message number " + std::to_string(frame) + (frame % 3 ? " WAR: x" : " WARNING: y"));
    if (frame % 11 == 0)
        ui.message("USA NEWS: headline " + std::to_string(frame));
    if (frame == 40 || frame == 90)
    {
        // Forces for the moves, and a war between two countries for its line.
        Country* eur = world.getCountry("EUR");
        Country* usa = world.getCountry("USA");
        Country* rus = world.getCountry("RRU");
        CountryTestPeer::zunoweaponlevel(*eur) += 20;
        CountryTestPeer::weaponlevel(*usa) += 20;
        CountryTestPeer::nuclearlevel(*rus) += 10;
        CountryTestPeer::war(*usa).push_back(rus);
        CountryTestPeer::war(*rus).push_back(usa);
        world.moveZunoArmy("EUR", "NEA", 5);
        world.moveArmy("USA", "EUR", 3);
        Missile* m = new Missile("RRU", "EUR", 2, Transit::HUMAN);
        m->initialize();
        world.addMissile(m);
    }
    if (frame == 120)
        push(SDL_MOUSEBUTTONDOWN, 630, 160);
    if (frame == 160)
        push(SDL_MOUSEMOTION, 700, 420);
    if (frame == 200)
        pushKey(SDLK_ESCAPE);
}

} // namespace

int main()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Logger::setVerbosity(ERROR);
    SDLTicks::setSource(&fakeTicks);
    SDLTicks::setDelay(&fakeDelay);
    auto still = [](int frame, World&, SDLUserInterface&)
    {
        if (frame == 0)
            push(SDL_MOUSEMOTION, 630, 160);
    };
    scene("quiet", false, true, 8, 125, still);
    scene("worst", true, true, 8, 125, still);
    scene("busy", false, false, 260, 40, busy);
    scene("busyworst", true, false, 260, 40, busy);
    return 0;
}
