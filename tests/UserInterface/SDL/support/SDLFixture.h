#pragma once

#include "Logger.h"
#include "support/RecordingAudioManager.h"
#include "support/SDLUserInterfaceTestPeer.h"
#include "UserInterface/SDL/SDLInitializer.h"
#include "UserInterface/SDL/SDLUserInterface.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ZUNO
{

class Country;
class SDLCountry;
class World;

// A graphical user interface whose video mode changes can be refused, to try the full-screen toggle.
class ProbeUserInterface final : public SDLUserInterface
{
public:
    explicit ProbeUserInterface(SDL_Surface* screen) : SDLUserInterface(screen) {}

    // The fixture's world has no ZUNO instance, so every update ends the game: the blocking end
    // screens run only when a test asks for them; otherwise the calls are counted.
    void gameOver() override;
    void win() override;
    bool endscreens = false;
    int gameovers = 0;
    int wins = 0;

    // Refuse the next mode that asks for full screen / every mode change.
    bool refusefullscreen = false;
    bool refuseall = false;
    std::vector<Uint32> modesasked;

protected:
    SDL_Surface* setVideoMode(int width, int height, int bpp, Uint32 flags) override;
};

// The real graphical factory on SDL's dummy video driver, handing out a ProbeUserInterface.
class ProbeInitializer final : public SDLInitializer
{
public:
    ProbeInitializer() : SDLInitializer(1280, 720, 32) {}
    IUserInterface* createUI() override;
    // A recording double instead of the mixer: the mixer's singleton would outlive each test's SDL.
    IAudioManager* createAudioManager() override { return &audio; }
    ProbeUserInterface* ui = nullptr;
    RecordingAudioManager audio;
};

// The pictures written into the test data directory: solid colours of known sizes, so that every
// position on the screen can be checked by its colour.
struct TestPicture
{
    const char* file;
    int w;
    int h;
    Uint32 rgb;
};
// Ends with a null file name.
extern const TestPicture TEST_PICTURES[];
// The colour of a test picture by file name.
Uint32 pictureColor(const char* file);

// The map picture is 1000x500, centred on the screen at (MAPX, MAPY).
const int MAPX = 140;
const int MAPY = 110;
// Mask rectangles (map coordinates) painted in EUR's and USA's colours; the rest of the mask is sea.
const SDL_Rect EUR_BLOCK = {500, 100, 60, 50};
const SDL_Rect USA_BLOCK = {100, 100, 60, 50};
const Uint32 EUR_COLOR = 0x36a4f7;
// The odd-sized set: a 1400x800 map (centred at (-60, -40)) over a 300x200 mask.
const int ODD_MAP_W = 1400;
const int ODD_MAP_H = 800;
const SDL_Rect ODD_EUR_BLOCK = {100, 50, 50, 30};
const Uint32 USA_COLOR = 0x1b2998;

// The splash pictures of the WITH_LOGO data set.
const SDL_Rect LOGO_SIZE = {0, 0, 840, 480};
const Uint32 LOGO_COLOR = 0x2040a0;
const SDL_Rect MARK_SIZE = {0, 0, 224, 64};
const Uint32 MARK_COLOR = 0xa02040;

// Every pixel of a surface that is not 0, with its value, and the points of such a map.
using Points = std::set<std::pair<int, int>>;
std::map<std::pair<int, int>, Uint32> writtenPixels(SDL_Surface* s);
Points keysOf(const std::map<std::pair<int, int>, Uint32>& pixels);

// Each test gets a fresh driver built by the real graphical factory (dummy video driver, 1280x720),
// started in a data directory of test pictures (or in another data set), ZUNO alive in EUR, the ticks
// of SDL, the clock and the profiler under the test's control, Random::seed(1) and quiet logging.
class SDLFixture : public ::testing::Test
{
protected:
    using Shell = SDLUserInterfaceTestPeer;

    enum DataSet
    {
        PICTURES,
        NO_DATA,
        // A map larger than the window, a mask smaller than the map, odd label and box sizes.
        ODD_SIZES,
        // The test pictures plus a splash logo (LOGO_SIZE, LOGO_COLOR) and the maker's mark.
        WITH_LOGO
    };

    void SetUp() override;
    void TearDown() override;

    // Builds the driver in a data directory; SetUp starts with the test pictures.
    void start(DataSet set);
    void stop();

    ProbeUserInterface* ui() const;
    World* world() const;
    SDLCountry* country(const std::string& code) const;
    SDL_Surface* screen() const;

    // One ordinary frame: the two halves around the world update.
    void frame();
    // Events as SDL delivers them, handled in the next endUpdate.
    static void pushMotion(int x, int y);
    static void pushClick(int x, int y);
    static void pushKey(SDLKey key, SDLMod mod = KMOD_NONE);
    static void pushQuit();
    // The commands the interface queued for the driver, oldest first (drains the queue).
    std::vector<std::string> queuedCommands();

    // The colour the player sees at a screen point, as 0xRRGGBB.
    Uint32 rgbAt(int x, int y) const;
    static Uint32 rgbOf(SDL_Surface* surface, int x, int y);

    // The fake millisecond tick count read by SDLTicks and the profiler.
    static void setTicks(Uint32 t);
    static Uint32 ticks();
    // Stands in for SDL_Delay: moves the fake ticks on, then pushes the input due by then.
    static void delay(Uint32 msecs);

    // Input for the blocking screens (splash, help, story, end screens), which wait with delays:
    // the event is pushed once the fake ticks reach `at`.
    static void pushKeyAt(Uint32 at, SDLKey key);
    static void pushClickAt(Uint32 at, int x, int y);
    static void pushQuitAt(Uint32 at);
    // While true (the default), a wait with no scheduled input left and nothing pending gets a
    // space key, so that a test that opens the help by the way is not stuck in it.
    static bool autodismiss;
    // Called after every delay, while a screen waits: tests look at the screen from here.
    static std::function<void()> whileWaiting;

    ProbeInitializer* init = nullptr;
    // The log level while the driver is started and the test runs.
    LogDebugLevel verbosity = WARNING;

private:
    static std::string dataDirectory(DataSet set);

    std::string savedcwd;
    LogDebugLevel savedverbosity = VERBOSE;
    static Uint32 s_ticks;
    static std::vector<std::pair<Uint32, SDL_Event>> s_scheduled;
    // Fake milliseconds spent in delays since start().
    static Uint32 s_waited;
};

// Runs the commands through the driver's interpreter and records the lines it was asked to parse.
class CommandLog final
{
public:
    CommandLog();
    ~CommandLog();
    CommandLog(const CommandLog&) = delete;
    CommandLog& operator=(const CommandLog&) = delete;

    // The commands parsed since construction, in order.
    std::vector<std::string> commands() const;

private:
    std::ostringstream* buffer;
    std::streambuf* saved;
    LogDebugLevel savedverbosity;
};

} // namespace ZUNO
