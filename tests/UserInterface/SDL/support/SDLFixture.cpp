/*
 * Builds throwaway data directories once per test program: solid-colour pictures written as BMP
 * under .png names, a colour mask with EUR and USA blocks, and a linked font. start moves the
 * working directory into one data set and boots the game through a probe initializer; stop tears
 * it down and restores the working directory, verbosity, tick hooks and speedup. Time is fake:
 * SDLTicks and the profiler read a static counter that delay advances, releasing scheduled events
 * as they fall due and pushing space to close waiting screens. Helpers push events, run frames,
 * drain queued commands and read pixels as 0xRRGGBB, while CommandLog collects parsed commands
 * from cout.
 */
#include "support/SDLFixture.h"

#include "Config.h"
#include "Country.h"
#include "IClock.h"
#include "Profiler.h"
#include "Random.h"
#include "UserInterface/SDL/SDLCountry.h"
#include "UserInterface/SDL/SDLData.h"
#include "UserInterface/SDL/SDLPixels.h"
#include "UserInterface/SDL/SDLTicks.h"
#include "World.h"
#include "Zuno.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ZUNO
{

// Each entry gives a file name, width, height and a colour unique in the table; the null entry
// ends the list and stops every loop over it.
const TestPicture TEST_PICTURES[] = {
    {"map_black.png", 1000, 500, 0x102030},   {"zuno-help.png", 1280, 720, 0x303030},
    {"nuke_small.png", 16, 16, 0xc0c000},     {"cloud.png", 16, 16, 0xa0a0a0},
    {"nuke_neon.png", 60, 40, 0x806000},      {"human.png", 70, 40, 0x008060},
    {"plane.png", 50, 40, 0x604080},          {"fullscreen.png", 48, 48, 0x4040c0},
    {"computer.png", 50, 40, 0x2080c0},       {"help.png", 48, 48, 0xc04040},
    {"history.png", 48, 48, 0x40c0a0},        {"messagebox.png", 400, 100, 0x202040},
    {"newsbox.png", 420, 100, 0x402020},      {"plane_small.png", 16, 16, 0x6060ff},
    {"computer_small.png", 16, 16, 0x60ff60}, {"infobox.png", 220, 264, 0x204020},
    {"countrypanel.png", 420, 580, 0x303060}, {"zuno_small.png", 20, 20, 0xff6060},
    {"speed_pause.png", 32, 32, 0xe00000},    {"speed_normal.png", 32, 32, 0x00e000},
    {"speed_fast.png", 48, 32, 0x0000e0},     {"speed_extrafast.png", 48, 32, 0xe0e000},
    {"slider_back.png", 360, 120, 0x305050},  {nullptr, 0, 0, 0},
};

// A linear search; an unknown name fails the test and returns 0, which is black.
Uint32 pictureColor(const char* file)
{
    for (const TestPicture* p = TEST_PICTURES; p->file; ++p)
        if (std::strcmp(p->file, file) == 0)
            return p->rgb;
    ADD_FAILURE() << "no test picture " << file;
    return 0;
}

// Only nonzero raw pixel values are kept, keyed by (x, y), so an all-black surface gives an empty
// map.
std::map<std::pair<int, int>, Uint32> writtenPixels(SDL_Surface* s)
{
    std::map<std::pair<int, int>, Uint32> out;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (Uint32 v = SDLPixels::getPixel(s, x, y))
                out[{x, y}] = v;
    return out;
}

Points keysOf(const std::map<std::pair<int, int>, Uint32>& pixels)
{
    Points out;
    for (const auto& p : pixels)
        out.insert(p.first);
    return out;
}

namespace
{

void fill(SDL_Surface* s, SDL_Rect* rect, Uint32 rgb)
{
    // Splits 0xRRGGBB into channels for the surface's own format: 0x102030 gives red 0x10, green
    // 0x20, blue 0x30.
    SDL_FillRect(s, rect, SDL_MapRGB(s->format, rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff));
}

// Pictures are written as BMP under their .png names: the image loader recognises them by content.
void saveSolid(const fs::path& file, int w, int h, Uint32 rgb)
{
    // A 24-bit surface with red in the high byte matches the 0xRRGGBB layout used by the table.
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xff0000, 0x00ff00, 0x0000ff, 0);
    fill(s, nullptr, rgb);
    SDL_SaveBMP(s, file.c_str());
    SDL_FreeSurface(s);
}

void saveMask(const fs::path& file, int w, int h, SDL_Rect eur, SDL_Rect usa)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xff0000, 0x00ff00, 0x0000ff, 0);
    fill(s, nullptr, 0x000000);
    // The mask is black except for the two blocks; where they overlap, USA's fill wins because it
    // comes last.
    fill(s, &eur, EUR_COLOR);
    fill(s, &usa, USA_COLOR);
    SDL_SaveBMP(s, file.c_str());
    SDL_FreeSurface(s);
}

// The two working directories, made once per test program and removed when it ends.
struct Directories
{
    fs::path base;

    Directories()
    {
        // mkdtemp rewrites the XXXXXX in place, so it needs a writable copy of the pattern.
        std::string pattern = (fs::temp_directory_path() / "zuno-sdl-tests-XXXXXX").string();
        base = mkdtemp(pattern.data());
        fs::path data = base / "pictures" / "data";
        fs::create_directories(data);
        fs::create_directories(base / "empty");
        for (const TestPicture* p = TEST_PICTURES; p->file; ++p)
            saveSolid(data / p->file, p->w, p->h, p->rgb);
        saveMask(data / "map-mask.png", 1000, 500, EUR_BLOCK, USA_BLOCK);
        // Each country's highlight and overlay pictures, as single black pixels.
        for (int row = 0; SDLData[row][CCODE][0] != '\0'; ++row)
        {
            saveSolid(data / (std::string(SDLData[row][CCODE]) + ".png"), 1, 1, 0x000000);
            saveSolid(data / (std::string(SDLData[row][CCODE]) + "_lava.png"), 1, 1, 0x000000);
        }
        // The font is linked rather than copied so tests use the real file from the source tree.
        fs::create_symlink(fs::path(ZUNO_SOURCE_DIR) / "data" / "FreeSans.ttf", data / "FreeSans.ttf");

        fs::path odd = base / "odd" / "data";
        fs::create_directories(odd);
        for (const TestPicture* p = TEST_PICTURES; p->file; ++p)
        {
            // newsbox.png and infobox.png are made 2000 by 900, larger than the window, while
            // every other odd picture is a single pixel.
            const bool huge =
                std::strcmp(p->file, "newsbox.png") == 0 || std::strcmp(p->file, "infobox.png") == 0;
            saveSolid(odd / p->file, huge ? 2000 : 1, huge ? 900 : 1, p->rgb);
        }
        saveSolid(odd / "map_black.png", ODD_MAP_W, ODD_MAP_H, 0x102030);
        saveMask(odd / "map-mask.png", 300, 200, ODD_EUR_BLOCK, {200, 150, 20, 20});
        fs::create_symlink(fs::path(ZUNO_SOURCE_DIR) / "data" / "FreeSans.ttf", odd / "FreeSans.ttf");
        fs::path logo = base / "logo" / "data";
        fs::create_directories(logo);
        // The logo set links every file of the picture set, the font link included, and adds two
        // pictures of its own.
        for (const auto& entry : fs::directory_iterator(data))
            fs::create_symlink(entry.path(), logo / entry.path().filename());
        saveSolid(logo / "logo.png", LOGO_SIZE.w, LOGO_SIZE.h, LOGO_COLOR);
        saveSolid(logo / "qxlogo.png", MARK_SIZE.w, MARK_SIZE.h, MARK_COLOR);
    }
    ~Directories()
    {
        std::error_code ignored;
        // The error_code overload keeps removal failures from throwing during static destruction.
        fs::remove_all(base, ignored);
    }
};

} // namespace

// Flags are recorded before the decision, so refused requests appear in modesasked too.
SDL_Surface* ProbeUserInterface::setVideoMode(int width, int height, int bpp, Uint32 flags)
{
    modesasked.push_back(flags);
    if (refuseall || (refusefullscreen && (flags & SDL_FULLSCREEN)))
    {
        SDL_SetError("mode refused by the test");
        return nullptr;
    }
    return SDLUserInterface::setVideoMode(width, height, bpp, flags);
}

// Calls are always counted; the real end screen runs only when endscreens is set.
void ProbeUserInterface::gameOver()
{
    ++gameovers;
    if (endscreens)
        SDLUserInterface::gameOver();
}

void ProbeUserInterface::win()
{
    ++wins;
    if (endscreens)
        SDLUserInterface::win();
}

IUserInterface* ProbeInitializer::createUI()
{
    // The fixture reaches the probe through this pointer.
    ui = new ProbeUserInterface(getScreen());
    return ui;
}

// The tick and delay hooks are plain static functions, so the fake clock, the schedule and the
// switches they read are static too.
Uint32 SDLFixture::s_ticks = 0;
std::vector<std::pair<Uint32, SDL_Event>> SDLFixture::s_scheduled;
Uint32 SDLFixture::s_waited = 0;
bool SDLFixture::autodismiss = true;
std::function<void()> SDLFixture::whileWaiting;

void SDLFixture::SetUp()
{
    start(PICTURES);
}

void SDLFixture::TearDown()
{
    stop();
}

std::string SDLFixture::dataDirectory(DataSet set)
{
    // Built on first use and destroyed at program exit, which removes the whole tree once for all
    // tests.
    static Directories directories;
    // DataSet values index this array, so the enum and the names must keep the same order.
    const char* names[] = {"pictures", "empty", "odd", "logo"};
    return (directories.base / names[set]).string();
}

void SDLFixture::start(DataSet set)
{
    // Stopping first lets a test call start again with another data set while one is running.
    stop();
    savedcwd = fs::current_path().string();
    // The game loads its files through paths relative to the working directory, such as
    // data/FreeSans.ttf.
    fs::current_path(dataDirectory(set));
    savedverbosity = Logger::getVerbosity();
    Logger::setVerbosity(verbosity);
    setTicks(0);
    SDLTicks::setSource(&SDLFixture::ticks);
    SDLTicks::setDelay(&SDLFixture::delay);
    s_waited = 0;
    Profiler::setTickSource(&SDLFixture::ticks);
    // The speedup goes back to the same value stop restores, so each test begins at one speed.
    Config::UpdateSpeedup(4000);
    // Any earlier game instance is destroyed so initialize builds a fresh one around the new
    // initializer.
    Zuno::destroy();
    init = new ProbeInitializer();
    Zuno::instance()->initialize(init);
    // Whatever reached the splash (which ignores input) is not the test's.
    for (SDL_Event ev; SDL_PollEvent(&ev);)
    {
    }
    // As the game starts: ZUNO alive in EUR, the clock at 0, the world updated once.
    Country* eur = world()->getCountry("EUR");
    eur->setStarting();
    eur->zunoBirth();
    world()->getClock()->reset();
    world()->update();
    // Seeding after start-up makes the tests' draws independent of whatever start-up consumed.
    Random::seed(1);
}

void SDLFixture::stop()
{
    // Without an initializer nothing is running, so a repeated stop returns here.
    if (!init)
        return;
    // The interface frees its pictures while SDL is still up; the initializer then shuts SDL down.
    Zuno::destroy();
    delete init;
    init = nullptr;
    SDLTicks::setSource(nullptr);
    SDLTicks::setDelay(nullptr);
    s_scheduled.clear();
    autodismiss = true;
    whileWaiting = nullptr;
    Profiler::setTickSource(nullptr);
    Config::UpdateSpeedup(4000);
    Logger::setVerbosity(savedverbosity);
    fs::current_path(savedcwd);
}

ProbeUserInterface* SDLFixture::ui() const
{
    // Null while stopped, so callers must only use it between start and stop.
    return init ? init->ui : nullptr;
}

World* SDLFixture::world() const
{
    return Zuno::instance()->getWorld();
}

SDLCountry* SDLFixture::country(const std::string& code) const
{
    // A country that isn't an SDLCountry gives null and records a failure instead of aborting the
    // test.
    SDLCountry* c = dynamic_cast<SDLCountry*>(world()->getCountry(code));
    EXPECT_NE(c, nullptr) << "no graphical country " << code;
    return c;
}

SDL_Surface* SDLFixture::screen() const
{
    return ui()->getScreen();
}

void SDLFixture::frame()
{
    // A frame mirrors the game loop: the interface's start, one world update, then the interface's
    // end.
    ui()->startUpdate();
    world()->update();
    ui()->endUpdate();
}

void SDLFixture::pushMotion(int x, int y)
{
    SDL_Event ev = {};
    ev.type = SDL_MOUSEMOTION;
    // SDL's event coordinates are 16-bit unsigned, so values up to 65535 pass unchanged.
    ev.motion.x = static_cast<Uint16>(x);
    ev.motion.y = static_cast<Uint16>(y);
    SDL_PushEvent(&ev);
}

void SDLFixture::pushClick(int x, int y)
{
    SDL_Event ev = {};
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.state = SDL_PRESSED;
    ev.button.x = static_cast<Uint16>(x);
    ev.button.y = static_cast<Uint16>(y);
    SDL_PushEvent(&ev);
}

void SDLFixture::pushKey(SDLKey key, SDLMod mod)
{
    SDL_Event ev = {};
    ev.type = SDL_KEYDOWN;
    ev.key.state = SDL_PRESSED;
    ev.key.keysym.sym = key;
    ev.key.keysym.mod = mod;
    SDL_PushEvent(&ev);
}

void SDLFixture::pushQuit()
{
    SDL_Event ev = {};
    ev.type = SDL_QUIT;
    SDL_PushEvent(&ev);
}

std::vector<std::string> SDLFixture::queuedCommands()
{
    std::vector<std::string> out;
    // An empty command means the queue is drained.
    for (std::string cmd = ui()->nextCommand(); !cmd.empty(); cmd = ui()->nextCommand())
        out.push_back(cmd);
    return out;
}

Uint32 SDLFixture::rgbAt(int x, int y) const
{
    return rgbOf(screen(), x, y);
}

Uint32 SDLFixture::rgbOf(SDL_Surface* surface, int x, int y)
{
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(SDLPixels::getPixel(surface, x, y), surface->format, &r, &g, &b);
    // Packs the channels as 0xRRGGBB whatever the surface's format, so results compare directly
    // with the table colours.
    return static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 | b;
}

void SDLFixture::setTicks(Uint32 t)
{
    s_ticks = t;
}

Uint32 SDLFixture::ticks()
{
    return s_ticks;
}

void SDLFixture::delay(Uint32 msecs)
{
    // Both counters advance: s_ticks drives the clock and s_waited, reset by start, bounds how
    // long screens may wait.
    s_ticks += msecs;
    s_waited += msecs;
    for (auto it = s_scheduled.begin(); it != s_scheduled.end();)
    {
        // Events whose time has come move onto SDL's queue; erase returns the next element, so
        // none is skipped.
        if (it->first <= s_ticks)
        {
            SDL_PushEvent(&it->second);
            it = s_scheduled.erase(it);
        }
        else
            ++it;
    }
    SDL_Event pending;
    // Peeking leaves the queue untouched; space is pushed only when nothing is scheduled or
    // queued, so scripted input is never overtaken.
    if (autodismiss && s_scheduled.empty() && SDL_PeepEvents(&pending, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) == 0)
        pushKey(SDLK_SPACE);
    // A screen that never ends would hang the test: after a game hour of fake waiting, close it.
    if (s_waited > 3600000)
    {
        ADD_FAILURE() << "a screen is still waiting after an hour";
        pushQuit();
    }
    // Lets a test act on every fake wait, after due events have been released.
    if (whileWaiting)
        whileWaiting();
}

void SDLFixture::pushKeyAt(Uint32 at, SDLKey key)
{
    // Unlike pushKey no modifier is set, and the event waits in the schedule until delay reaches
    // its time.
    SDL_Event ev = {};
    ev.type = SDL_KEYDOWN;
    ev.key.state = SDL_PRESSED;
    ev.key.keysym.sym = key;
    s_scheduled.emplace_back(at, ev);
}

void SDLFixture::pushClickAt(Uint32 at, int x, int y)
{
    SDL_Event ev = {};
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.state = SDL_PRESSED;
    ev.button.x = static_cast<Uint16>(x);
    ev.button.y = static_cast<Uint16>(y);
    s_scheduled.emplace_back(at, ev);
}

void SDLFixture::pushQuitAt(Uint32 at)
{
    SDL_Event ev = {};
    ev.type = SDL_QUIT;
    s_scheduled.emplace_back(at, ev);
}

// buffer must be built before cout's buffer is swapped for it, and the old buffer and verbosity
// are kept for the destructor.
CommandLog::CommandLog()
    : buffer(new std::ostringstream()), saved(std::cout.rdbuf(buffer->rdbuf())),
      savedverbosity(Logger::getVerbosity())
{
    // Debug verbosity makes the parser's lines reach the buffer, where commands looks for them.
    Logger::setVerbosity(DEBUG);
}

CommandLog::~CommandLog()
{
    // cout gets its old buffer back before the capture buffer is deleted, so no output goes to
    // freed memory.
    Logger::setVerbosity(savedverbosity);
    std::cout.rdbuf(saved);
    delete buffer;
}

std::vector<std::string> CommandLog::commands() const
{
    const std::string prefix = "Parsing command: ";
    std::vector<std::string> out;
    std::istringstream lines(buffer->str());
    // Only lines starting with the prefix count, and the prefix is cut off, leaving the bare
    // command.
    for (std::string line; std::getline(lines, line);)
        if (line.compare(0, prefix.size(), prefix) == 0)
            out.push_back(line.substr(prefix.size()));
    return out;
}

} // namespace ZUNO
