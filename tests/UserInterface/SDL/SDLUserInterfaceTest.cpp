/*
 * Tests drive the SDL interface through a fixture that pushes mouse, key and quit events onto
 * SDL's queue and then runs one frame, reading back screen pixels, widget texts, queued commands
 * and logged commands. Layout checks compare pixels with the single solid colour each fixture
 * picture was written in. Pointer and click checks rely on a test mask in which EUR and USA have
 * blocks of their own colours and the rest is sea. The resource tests start the fixture themselves
 * with other data sets, and several tests use the probe interface's switches to refuse video modes
 * or to let the end screens run.
 */
#include "UserInterface/SDL/SDLUserInterface.h"

#include "Config.h"
#include "Country.h"
#include "Random.h"
#include "UserInterface/SDL/SDLCalendar.h"
#include "UserInterface/SDL/SDLColors.h"
#include "UserInterface/SDL/SDLCountry.h"
#include "UserInterface/SDL/SDLCountryPanel.h"
#include "UserInterface/SDL/SDLLabel.h"
#include "UserInterface/SDL/SDLMessageBox.h"
#include "UserInterface/SDL/SDLSpeedBox.h"
#include "World.h"
#include "Zuno.h"
#include "support/SDLFixture.h"
#include "support/StreamCapture.h"

#include <cstdio>
#include <iostream>
#include <utility>

namespace ZUNO
{
namespace
{

using Commands = std::vector<std::string>;

// Screen points over the test mask: EUR's and USA's blocks, the sea, and a point off the map.
const int EURX = MAPX + EUR_BLOCK.x + 30;
const int EURY = MAPY + EUR_BLOCK.y + 25;
const int USAX = MAPX + USA_BLOCK.x + 30;
const int USAY = MAPY + USA_BLOCK.y + 25;
const int SEAX = MAPX + 300;
const int SEAY = MAPY + 300;

using SDLUserInterfaceTest = SDLFixture;

TEST_F(SDLUserInterfaceTest, LaysTheWindowOutByThePictureSizes)
{
    // The panel and the info box draw only when in use: open both.
    pushMotion(EURX, EURY);
    // The motion frame puts EUR under the pointer, which brings up the info box; the panel is then
    // shown and a second frame draws both.
    frame();
    Shell::countryPanel(*ui())->show(country("EUR"));
    frame();

    const struct
    {
        const char* what;
        int x;
        int y;
    } cases[] = {
        {"map_black.png", 140, 110},
        {"messagebox.png", 10, 610},
        {"newsbox.png", 850, 610},
        {"computer.png", 10, 8},
        {"plane.png", 10, 56},
        {"nuke_neon.png", 12, 104},
        {"human.png", 24, 168},
        {"infobox.png", 10, 336},
        {"countrypanel.png", 430, 70},
        {"speed_pause.png", 1088, 40},
        {"speed_normal.png", 1128, 40},
        {"speed_fast.png", 1168, 40},
        {"speed_extrafast.png", 1228, 40},
        {"fullscreen.png", 1232, 100},
        {"help.png", 1232, 160},
        {"history.png", 1232, 220},
    };
    // For each picture the pixel at its expected corner has its colour and the pixel one step up
    // and to the left does not, which pins the corner exactly rather than any point inside the
    // picture.
    for (const auto& c : cases)
    {
        EXPECT_EQ(rgbAt(c.x, c.y), pictureColor(c.what)) << c.what << " at " << c.x << ":" << c.y;
        EXPECT_NE(rgbAt(c.x - 1, c.y - 1), pictureColor(c.what))
            << c.what << " starts at " << c.x << ":" << c.y;
    }
    // The map is centred: black around it (away from CAN's code, which stands above y 115 from x 282).
    EXPECT_EQ(rgbAt(139, 300), 0u);
    // The test map is 1000 by 500 in a 1280 by 720 window, so centring puts it at (1280 - 1000) /
    // 2 = 140 and (720 - 500) / 2 = 110; its last column is 140 + 1000 - 1 = 1139 and 1140 is
    // black again.
    EXPECT_EQ(rgbAt(1140, 300), 0u);
    EXPECT_EQ(rgbAt(1139, 300), pictureColor("map_black.png"));
    EXPECT_EQ(rgbAt(200, 109), 0u);
    EXPECT_EQ(rgbAt(200, 110), pictureColor("map_black.png"));
    // The last map row is 110 + 500 - 1 = 609.
    EXPECT_EQ(rgbAt(300, 609), pictureColor("map_black.png"));

    // The calendar's text ends 10 pixels from the right edge, 10 from the top.
    const SDL_Rect date = Shell::calendar(*ui())->getTextRect();
    // The right edge of the date text is 1280 - 10 = 1270.
    EXPECT_EQ(date.x + date.w, 1270);
    EXPECT_EQ(date.y, 10);
    EXPECT_EQ(Shell::calendar(*ui())->getText(), world()->getDate());
    // Status texts follow their icons at 12/10 of the icon's width.
    EXPECT_EQ(Shell::itLabel(*ui())->getTextRect().x, 10 + 60);
    EXPECT_EQ(Shell::itLabel(*ui())->getTextRect().y, 8 + 5);
    EXPECT_EQ(Shell::nukeLabel(*ui())->getTextRect().x, 12 + 72);
    EXPECT_EQ(Shell::populationLabel(*ui())->getTextRect().y, 168 + 8);
}

TEST_F(SDLUserInterfaceTest, StatusTexts)
{
    // Only exactly one instance takes the singular; zero takes the plural like three.
    const struct
    {
        int level;
        int instances;
        const char* text;
    } it[] = {{12, 1, "12 (1 instance)"}, {12, 0, "12 (0 instances)"}, {30, 3, "30 (3 instances)"}};
    for (const auto& c : it)
        EXPECT_EQ(SDLUserInterface::formatITLabel(c.level, c.instances), c.text);

    // Up to one million the count is written in full; above it, whole millions with " M",
    // truncated: 1000001 gives "1 M" and 7999999999 gives "7999 M".
    const struct
    {
        long long population;
        const char* text;
    } people[] = {{1000000, "1000000"}, {1000001, "1 M"}, {0, "0"}, {7999999999LL, "7999 M"}};
    for (const auto& c : people)
        EXPECT_EQ(SDLUserInterface::formatPopulation(c.population), c.text);

    // After a frame each label holds the world's current figure, formatted by the same helpers
    // that were checked above.
    frame();
    EXPECT_EQ(Shell::populationLabel(*ui())->getText(),
              SDLUserInterface::formatPopulation(world()->totalPopulation()));
    EXPECT_EQ(Shell::itLabel(*ui())->getText(),
              SDLUserInterface::formatITLabel(world()->getZunoITLevel(), world()->getTotalInstances()));
    EXPECT_EQ(Shell::nukeLabel(*ui())->getText(), std::to_string(world()->getZunoNukeLevel()));
    EXPECT_EQ(Shell::weaponLabel(*ui())->getText(), std::to_string(world()->getZunoWeaponLevel()));
}

TEST_F(SDLUserInterfaceTest, MessagesGoToTheNewsBoxOnlyWithNewsAtPositionFour)
{
    // A message is news only when "NEWS" starts at index 4, right after a three-letter code and
    // one blank: "AUS NEWS:" counts with nothing after it, while "NEWS:" at the start, a second
    // blank or a two-character string go to the message box.
    const struct
    {
        const char* msg;
        bool news;
    } cases[] = {
        {"EUR NEWS: elections held", true}, {"AUS NEWS:", true}, {"NEWS: at the start", false},
        {"EUR WAR: war declared", false},   {"ab", false},       {"EUR  NEWS: one blank too many", false},
    };
    // Both boxes are cleared first, so the counts show that each message lands in exactly one box.
    for (const auto& c : cases)
    {
        Shell::messageBox(*ui())->clear();
        Shell::newsBox(*ui())->clear();
        ui()->message(c.msg);
        EXPECT_EQ(Shell::newsBox(*ui())->getLineCount(), c.news ? 1u : 0u) << c.msg;
        EXPECT_EQ(Shell::messageBox(*ui())->getLineCount(), c.news ? 0u : 1u) << c.msg;
    }
}

TEST_F(SDLUserInterfaceTest, PointerHighlightsTheCountryUnderItByMaskColour)
{
    pushMotion(EURX, EURY);
    frame();
    EXPECT_EQ(Shell::map(*ui()).pointedCountry(), country("EUR"));

    // Off the map (and outside the window) the highlight stays.
    pushMotion(MAPX - 5, 300);
    pushMotion(60000, 60000);
    frame();
    EXPECT_EQ(Shell::map(*ui()).pointedCountry(), country("EUR"));
    // The map's own edge does not count (strictly inside).
    pushMotion(MAPX, MAPY);
    frame();
    EXPECT_EQ(Shell::map(*ui()).pointedCountry(), country("EUR"));

    // Sea removes the highlight; looking its colour up adds no entry, so the next frames run.
    pushMotion(SEAX, SEAY);
    frame();
    EXPECT_EQ(Shell::map(*ui()).pointedCountry(), nullptr);
    EXPECT_EQ(Shell::map(*ui()).getCountries().size(), 18u);
    EXPECT_EQ(Shell::map(*ui()).getCountryByColor(0x000000), nullptr);
    EXPECT_EQ(Shell::map(*ui()).getCountries().size(), 18u);
    frame();

    pushMotion(USAX, USAY);
    frame();
    EXPECT_EQ(Shell::map(*ui()).pointedCountry(), country("USA"));
}

TEST_F(SDLUserInterfaceTest, ClickOnAHighlightedCountryOpensThePanelAndAClickOutsideClosesIt)
{
    // The motion must come first: a click opens the panel for the country already highlighted, and
    // with nothing highlighted a click opens nothing, as the end of the test shows.
    pushMotion(EURX, EURY);
    pushClick(EURX, EURY);
    frame();
    SDLCountryPanel* panel = Shell::countryPanel(*ui());
    ASSERT_TRUE(panel->isActive());
    EXPECT_EQ(panel->getCountry(), country("EUR"));

    // While the panel is open the highlight stays on its country.
    pushMotion(USAX, USAY);
    frame();
    EXPECT_EQ(Shell::map(*ui()).pointedCountry(), country("EUR"));

    // A press outside the panel (the panel covers x 430..850, y 70..650) closes it and opens no other.
    pushClick(USAX, USAY);
    frame();
    EXPECT_FALSE(panel->isActive());

    // With nothing highlighted a click opens nothing.
    pushMotion(SEAX, SEAY);
    pushClick(SEAX, SEAY);
    frame();
    EXPECT_FALSE(panel->isActive());
}

TEST_F(SDLUserInterfaceTest, AMapPickIsAnsweredByTheNextClickOnACountry)
{
    pushMotion(EURX, EURY);
    pushClick(EURX, EURY);
    frame();
    // With the panel open on EUR a pick is requested; no country is selected until a later click
    // lands on one.
    ui()->selectCountry("Select country to move TO");
    EXPECT_EQ(ui()->selectedCountry(), nullptr);

    // A click over the sea keeps the pick pending and the prompt up.
    pushMotion(SEAX, SEAY);
    pushClick(SEAX, SEAY);
    frame();
    EXPECT_EQ(ui()->selectedCountry(), nullptr);
    EXPECT_EQ(Shell::selectLabel(*ui())->getText(), "Select country to move TO");

    pushMotion(USAX, USAY);
    pushClick(USAX, USAY);
    frame();
    EXPECT_EQ(ui()->selectedCountry(), country("USA"));
    // The highlight goes back to the panel's country.
    EXPECT_EQ(Shell::map(*ui()).pointedCountry(), country("EUR"));
}

TEST_F(SDLUserInterfaceTest, ClicksOnTheControlsActOnlyThere)
{
    // A pick is pending over USA: pressing pause must not answer it with USA.
    pushMotion(EURX, EURY);
    // Opening the panel on EUR and then moving over USA sets up the pending pick with USA under
    // the pointer.
    pushClick(EURX, EURY);
    frame();
    ui()->selectCountry("Select country to dump on");
    pushMotion(USAX, USAY);
    frame();

    const struct
    {
        const char* what;
        int x;
        int y;
    } controls[] = {
        {"pause button", 1090, 45}, {"help button", 1240, 170}, {"full-screen button", 1240, 110}};
    // The pause button lies in speed_pause.png (1088..1119, 40..71), the help button in help.png
    // (1232..1279, 160..207) and the full-screen button in fullscreen.png (1232..1279, 100..147);
    // each press must neither answer the pick nor move the highlight off USA.
    for (const auto& c : controls)
    {
        pushClick(c.x, c.y);
        frame();
        EXPECT_EQ(ui()->selectedCountry(), nullptr) << c.what;
        EXPECT_EQ(Shell::map(*ui()).pointedCountry(), country("USA")) << c.what;
    }
    EXPECT_TRUE(world()->isPaused()) << "the pause button still pauses";
    ASSERT_FALSE(ui()->modesasked.empty());
    EXPECT_TRUE(ui()->modesasked.back() & SDL_FULLSCREEN) << "the full-screen button still toggles";

    // With the panel closed, a press on pause opens no panel on the highlighted country.
    pushClick(USAX, USAY);
    frame();
    Shell::countryPanel(*ui())->hide();
    pushClick(1090, 45);
    frame();
    EXPECT_FALSE(Shell::countryPanel(*ui())->isActive());
    // The second press on the pause button ends the pause the first one set.
    EXPECT_FALSE(world()->isPaused());
}

TEST_F(SDLUserInterfaceTest, KeysDriveSpeedSaveAndLoad)
{
    const struct
    {
        SDLKey key;
        SDLMod mod;
        Commands commands;
    } cases[] = {
        {SDLK_p, KMOD_NONE, {"pause"}},
        {SDLK_0, KMOD_NONE, {"resume"}},
        {SDLK_p, KMOD_LSHIFT, {"pause"}},
        {SDLK_1, KMOD_NONE, {"resume", "speed 4000"}},
        {SDLK_2, KMOD_NONE, {"resume", "speed 8000"}},
        {SDLK_3, KMOD_NONE, {"resume", "speed 16000"}},
        {SDLK_1, KMOD_LSHIFT, {"resume", "speed 32000"}},
        {SDLK_2, KMOD_RSHIFT, {"resume", "speed 48000"}},
        {SDLK_3, KMOD_LSHIFT, {"resume", "speed 64000"}},
        {SDLK_s, KMOD_NONE, {"save"}},
        {SDLK_l, KMOD_NONE, {"load"}},
        {SDLK_x, KMOD_NONE, {}},
    };
    // The log is made after the key is pushed and before the frame, so it holds only the commands
    // parsed in that frame; each digit key also resumes before setting its speed, shift picks the
    // faster row, and an unbound key such as x parses nothing.
    for (const auto& c : cases)
    {
        pushKey(c.key, c.mod);
        CommandLog log;
        frame();
        EXPECT_EQ(log.commands(), c.commands) << "key " << c.key << " mod " << c.mod;
    }
}

TEST_F(SDLUserInterfaceTest, AFailedLoadKeepsTheMessages)
{
    // With savegame.dat removed from the working directory the load fails, and both boxes keep
    // what they had, the message box possibly gaining an error line.
    std::remove("savegame.dat");
    ui()->message("EUR NEWS: before the load");
    ui()->message("INFO: before the load");
    pushKey(SDLK_l);
    frame();
    EXPECT_GE(Shell::messageBox(*ui())->getLineCount(), 1u);
    EXPECT_EQ(Shell::newsBox(*ui())->getLineCount(), 1u);
}

// A load clears both boxes for the loaded game, but the line that tells where the replaced game went
// stays in view.
TEST_F(SDLUserInterfaceTest, ALoadClearsTheBoxesButForWhereTheReplacedGameWent)
{
    for (const bool autosave : {false, true})
    {
        SCOPED_TRACE(autosave ? "autosave" : "no autosave");
        // Each pass saves first so that the load that follows has a game to load.
        Zuno::instance()->setAutosaveFile(autosave ? Config::AUTOSAVEFILE : "");
        ASSERT_TRUE(Zuno::instance()->parseCommand("save"));
        ui()->message("EUR NEWS: before the load");
        ui()->message("INFO: before the load");
        pushKey(SDLK_l);
        frame();
        // Only with an autosave file does one line stay in the message box, the one that tells
        // where the replaced game went; the news box is always emptied.
        EXPECT_EQ(Shell::messageBox(*ui())->getLineCount(), autosave ? 1u : 0u);
        EXPECT_EQ(Shell::newsBox(*ui())->getLineCount(), 0u);
        EXPECT_EQ(Zuno::instance()->getAutosaveNotice().empty(), !autosave);
    }
    // Both files are written into the fixture's data directory by the saves above and are removed
    // so later tests start without them.
    std::remove(Config::SAVEFILE);
    std::remove(Config::AUTOSAVEFILE);
}

TEST_F(SDLUserInterfaceTest, EscapeClosesThePanelAndFTogglesFullScreen)
{
    Shell::countryPanel(*ui())->show(country("EUR"));
    pushKey(SDLK_ESCAPE);
    frame();
    EXPECT_FALSE(Shell::countryPanel(*ui())->isActive());

    pushKey(SDLK_f);
    frame();
    // modesasked holds the flags of every video mode request, refused or not, so the two presses
    // of f show one full-screen request followed by one windowed request.
    ASSERT_EQ(ui()->modesasked.size(), 1u);
    EXPECT_TRUE(ui()->modesasked[0] & SDL_FULLSCREEN);
    pushKey(SDLK_f);
    frame();
    ASSERT_EQ(ui()->modesasked.size(), 2u);
    EXPECT_FALSE(ui()->modesasked[1] & SDL_FULLSCREEN);
}

TEST_F(SDLUserInterfaceTest, OpeningThePanelClicksAndTheSoundKeysFlipTheSwitches)
{
    RecordingAudioManager& audio = init->audio;
    audio.clear();
    pushMotion(EURX, EURY);
    pushClick(EURX, EURY);
    frame();
    // Opening the panel plays the click sound once; the press over the sea that only closes the
    // panel must leave the count at one.
    EXPECT_EQ(audio.count("playSound click.wav 1"), 1);
    // A press that only closes the panel makes no sound.
    pushClick(SEAX, SEAY);
    frame();
    EXPECT_EQ(audio.count("playSound click.wav 1"), 1);

    // e switches sound off and shift-e switches it back on; m toggles music, and only switching it
    // on starts playback.
    pushKey(SDLK_e);
    frame();
    EXPECT_FALSE(audio.isSoundEnabled());
    pushKey(SDLK_e, KMOD_LSHIFT);
    frame();
    EXPECT_TRUE(audio.isSoundEnabled());

    pushKey(SDLK_m);
    frame();
    EXPECT_FALSE(audio.isMusicEnabled());
    EXPECT_EQ(audio.count("play"), 0) << "switching music off starts nothing";
    pushKey(SDLK_m);
    frame();
    EXPECT_TRUE(audio.isMusicEnabled());
    EXPECT_EQ(audio.count("play"), 1) << "switching it back on starts the playlist";
}

TEST_F(SDLUserInterfaceTest, ClosingTheWindowQueuesQuitAndFinishesTheFrame)
{
    // The quit event is queued before the key, so the frame must go on to handle the key after
    // queueing quit.
    pushQuit();
    pushKey(SDLK_p);
    frame();
    EXPECT_EQ(queuedCommands(), Commands{"quit"});
    EXPECT_TRUE(world()->isPaused()) << "events after the close request are still handled";
}

TEST_F(SDLUserInterfaceTest, TextThatDoesNotFitAboveTheBottomIsDroppedWithAWarning)
{
    StreamCapture out(std::cout);
    SDL_FillRect(screen(), nullptr, 0);
    // At y 710 in a 720-pixel window the text would cross the bottom, so it is dropped with a
    // warning on stdout and the blacked-out area stays black.
    ui()->writeText(100, 710, "too low", SDLColors::white, nullptr, nullptr);
    EXPECT_NE(out.str().find("Warning: text doesn't fit into target area: too low"), std::string::npos);
    for (int y = 710; y < 720; ++y)
        for (int x = 100; x < 160; ++x)
            ASSERT_EQ(rgbAt(x, y), 0u);
    ui()->writeText(100, 600, "fits", SDLColors::white, nullptr, nullptr);
    // Text that fits writes no warning, so its words never reach stdout.
    EXPECT_EQ(out.str().find("fits"), std::string::npos);
}

TEST_F(SDLUserInterfaceTest, StartingCountryIsDrawnAtRandomInCodeOrder)
{
    const CountryList& list = world()->getCountryList();
    for (unsigned seed : {1u, 2u, 77u})
    {
        Random::seed(seed);
        // The starting country is the first draw after seeding modulo 18, used as an index into
        // the country list's iteration order; seeding again with the same value reproduces that
        // draw for the interface.
        const int index = Random::draw() % 18;
        Random::seed(seed);
        Country* start = ui()->getStartingCountry();
        auto it = list.begin();
        std::advance(it, index);
        EXPECT_EQ(start, it->second) << "seed " << seed;
    }
}

TEST_F(SDLUserInterfaceTest, RefusedFullScreenRestoresTheWindowAndEveryWidgetDrawsOnIt)
{
    // The probe refuses any request carrying SDL_FULLSCREEN, so the switch has to fall back to a
    // windowed mode and report the failure on stderr.
    ui()->refusefullscreen = true;
    StreamCapture errors(std::cerr);
    ui()->switchFullscreen();

    SDL_Surface* now = ui()->getScreen();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now, SDL_GetVideoSurface());
    EXPECT_FALSE(now->flags & SDL_FULLSCREEN);
    EXPECT_NE(errors.str().find("ERROR: Can't switch to full screen mode 1280x720/32"), std::string::npos)
        << errors.str();
    // Every widget keeps its own screen pointer, and each must have been moved to the surface the
    // fallback returned.
    for (SDLLabel* label :
         {Shell::itLabel(*ui()), Shell::weaponLabel(*ui()), Shell::nukeLabel(*ui()),
          Shell::populationLabel(*ui()), Shell::helpButton(*ui()), Shell::fullscreenButton(*ui()),
          Shell::selectLabel(*ui()), static_cast<SDLLabel*>(Shell::calendar(*ui())),
          Shell::speedBox(*ui())->getPauseButton(), Shell::speedBox(*ui())->getExtraFastButton()})
        EXPECT_EQ(label->getScreen(), now);

    // A frame on the restored window draws the speed box at its place and queues no commands.
    frame();
    EXPECT_EQ(rgbAt(1088, 40), pictureColor("speed_pause.png"));
    EXPECT_TRUE(queuedCommands().empty());
}

TEST_F(SDLUserInterfaceTest, WithNoModeLeftTheGameEndsWithoutDrawing)
{
    // With every mode refused, the switch cannot restore a window either and leaves the interface
    // with no screen.
    ui()->refuseall = true;
    StreamCapture errors(std::cerr);
    ui()->switchFullscreen();
    EXPECT_EQ(ui()->getScreen(), nullptr);
    EXPECT_NE(errors.str().find("ERROR: Can't restore video mode 1280x720/32"), std::string::npos);
    pushMotion(EURX, EURY);
    pushClick(EURX, EURY);
    pushKey(SDLK_f);
    // Whatever input arrives, a frame without a screen only queues quit.
    frame();
    EXPECT_EQ(queuedCommands(), Commands{"quit"});
}

TEST_F(SDLUserInterfaceTest, WithNoModeLeftTheScreensThatWouldDrawReturnAtOnce)
{
    // The help and the end screens draw on the screen and wait: with no screen left the game ends
    // this frame, so they have nothing to show. The help is still unread (the story comes first).
    ui()->refuseall = true;
    StreamCapture errors(std::cerr);
    pushKey(SDLK_f);
    pushKey(SDLK_h);
    pushKey(SDLK_F1);
    pushClick(1240, 170);
    const bool paused = world()->isPaused();
    frame();
    EXPECT_EQ(ui()->getScreen(), nullptr);
    EXPECT_EQ(queuedCommands(), Commands{"quit"});
    EXPECT_EQ(world()->isPaused(), paused);

    // endscreens lets the probe's gameOver and win reach the real screens, and autodismiss off
    // stops the fake delay from pushing space; with no screen they must return at once and add
    // nothing to the queue.
    ui()->endscreens = true;
    autodismiss = false;
    ui()->armageddon();
    ui()->gameOver();
    ui()->win();
    EXPECT_EQ(queuedCommands(), Commands{"quit"});
}

// SetUp is emptied so each resource test starts the data set it needs; the inherited TearDown
// still stops whatever was started.
class SDLUserInterfaceResourceTest : public SDLFixture
{
protected:
    void SetUp() override {}
};

// Pictures in the order the interface loads them, as paths relative to the working directory.
const char* const IMAGES_IN_ORDER[] = {
    "data/map_black.png",    "data/zuno-help.png",   "data/map-mask.png",       "data/nuke_small.png",
    "data/cloud.png",        "data/nuke_neon.png",   "data/human.png",          "data/plane.png",
    "data/fullscreen.png",   "data/computer.png",    "data/help.png",           "data/messagebox.png",
    "data/newsbox.png",      "data/plane_small.png", "data/computer_small.png", "data/infobox.png",
    "data/countrypanel.png", "data/zuno_small.png",
};

// The lines of a log in order, and whether `wanted` appear in it in that order.
bool appearInOrder(const std::string& log, const std::vector<std::string>& wanted)
{
    // Each search starts past the previous match, so the wanted lines must appear in the given
    // order and not merely somewhere.
    size_t at = 0;
    for (const std::string& line : wanted)
    {
        // Appending the newline requires each wanted text to end a line.
        at = log.find(line + "\n", at);
        if (at == std::string::npos)
            return false;
        at += line.size();
    }
    return true;
}

TEST_F(SDLUserInterfaceResourceTest, LoadsFontsThenPicturesInOrderAndLogsEach)
{
    // Verbose logging makes each successful load print its line on stdout; failures go to stderr
    // as errors.
    verbosity = VERBOSE;
    std::vector<std::string> loaded = {"Font loaded from data/FreeSans.ttf small",
                                       "Font loaded from data/FreeSans.ttf large"};
    std::vector<std::string> failed = {"ERROR: Can't load font from data/FreeSans.ttf small",
                                       "ERROR: Can't load font from data/FreeSans.ttf large"};
    for (const char* image : IMAGES_IN_ORDER)
    {
        loaded.push_back(std::string(image) + " loaded");
        failed.push_back(std::string("ERROR: Can't load image: ") + image);
    }
    {
        StreamCapture out(std::cout);
        start(PICTURES);
        EXPECT_TRUE(appearInOrder(out.str(), loaded)) << out.str();
        stop();
    }
    {
        StreamCapture errors(std::cerr);
        start(NO_DATA);
        EXPECT_TRUE(appearInOrder(errors.str(), failed)) << errors.str();
        stop();
    }
}

TEST_F(SDLUserInterfaceResourceTest, WithoutAnyDataFileTheGameStillRunsAndQuits)
{
    StreamCapture errors(std::cerr);
    start(NO_DATA);
    // In the empty directory no font loads, and writing text, messages and three frames of clicks,
    // keys and help must still run without one.
    EXPECT_EQ(ui()->getFont(SDLUserInterface::FONTSMALL), nullptr);
    ui()->writeText(10, 10, "no font", SDLColors::white, nullptr, nullptr);
    ui()->message("INFO: nothing to write it with");
    for (int i = 0; i < 3; ++i)
    {
        pushMotion(640, 360);
        pushClick(640, 360);
        pushClick(1090, 45);
        pushKey(SDLK_1, KMOD_LSHIFT);
        pushKey(SDLK_h);
        frame();
    }
    pushQuit();
    frame();
    EXPECT_EQ(queuedCommands(), Commands{"quit"});
    // The only mask is missing, so nothing is ever highlighted.
    EXPECT_EQ(Shell::map(*ui()).pointedCountry(), nullptr);
    stop();
}

TEST_F(SDLUserInterfaceResourceTest, PicturesOfOddSizesDrawClippedAndThePointerOnlyReadsTheMask)
{
    start(ODD_SIZES);
    // The mask is read only where it exists: EUR's block lies at (40..90, 10..40) on the screen.
    EXPECT_EQ(Shell::map(*ui()).maskColorAt(60, 25), long(EUR_COLOR));
    pushMotion(60, 25);
    frame();
    EXPECT_EQ(Shell::map(*ui()).pointedCountry(), country("EUR"));
    // The points lie beyond the 300 by 200 mask, at the window's last pixel and at 65535, the
    // largest Uint16 coordinate.
    for (auto p : {std::pair<int, int>{600, 400}, {1279, 719}, {400, 10}, {65535, 65535}})
    {
        pushMotion(p.first, p.second);
        pushClick(p.first, p.second);
        frame();
    }
    EXPECT_EQ(Shell::map(*ui()).pointedCountry(), country("EUR"))
        << "points beyond the mask leave the highlight";
    // The map picture is larger than the window: drawn centred and clipped.
    EXPECT_EQ(rgbAt(0, 300), 0x102030u);
    EXPECT_EQ(rgbAt(1279, 605), 0x102030u);
    stop();
}

} // namespace
} // namespace ZUNO
