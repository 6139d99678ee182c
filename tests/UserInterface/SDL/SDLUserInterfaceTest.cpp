#include "UserInterface/SDL/SDLUserInterface.h"

#include "Config.h"
#include "Country.h"
#include "Missile.h"
#include "Transit.h"
#include "UserInterface/SDL/SDLCalendar.h"
#include "UserInterface/SDL/SDLColors.h"
#include "UserInterface/SDL/SDLCountry.h"
#include "UserInterface/SDL/SDLCountryPanel.h"
#include "UserInterface/SDL/SDLLabel.h"
#include "UserInterface/SDL/SDLMessageBox.h"
#include "UserInterface/SDL/SDLPixels.h"
#include "UserInterface/SDL/SDLSpeedBox.h"
#include "World.h"
#include "Zuno.h"
#include "support/CountryTestPeer.h"
#include "support/SDLFixture.h"
#include "support/StreamCapture.h"
#include "support/WorldTestPeer.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <set>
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
    frame();
    ui()->getCountryPanel()->show(country("EUR"));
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
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(rgbAt(c.x, c.y), pictureColor(c.what)) << c.what << " at " << c.x << ":" << c.y;
        EXPECT_NE(rgbAt(c.x - 1, c.y - 1), pictureColor(c.what))
            << c.what << " starts at " << c.x << ":" << c.y;
    }
    // The map is centred: black around it (away from CAN's code, which stands above y 115 from x 282).
    EXPECT_EQ(rgbAt(139, 300), 0u);
    EXPECT_EQ(rgbAt(1140, 300), 0u);
    EXPECT_EQ(rgbAt(1139, 300), pictureColor("map_black.png"));
    EXPECT_EQ(rgbAt(200, 109), 0u);
    EXPECT_EQ(rgbAt(200, 110), pictureColor("map_black.png"));
    EXPECT_EQ(rgbAt(300, 609), pictureColor("map_black.png"));

    // The calendar's text ends 10 pixels from the right edge, 10 from the top.
    const SDL_Rect date = ui()->getCalendar()->getTextRect();
    EXPECT_EQ(date.x + date.w, 1270);
    EXPECT_EQ(date.y, 10);
    EXPECT_EQ(ui()->getCalendar()->getText(), world()->getDate());
    // Status texts follow their icons at 12/10 of the icon's width.
    EXPECT_EQ(ui()->getITLabel()->getTextRect().x, 10 + 60);
    EXPECT_EQ(ui()->getITLabel()->getTextRect().y, 8 + 5);
    EXPECT_EQ(ui()->getNukeLabel()->getTextRect().x, 12 + 72);
    EXPECT_EQ(ui()->getPopulationLabel()->getTextRect().y, 168 + 8);
}

TEST_F(SDLUserInterfaceTest, StatusTexts)
{
    const struct
    {
        int level;
        int instances;
        const char* text;
    } it[] = {{12, 1, "12 (1 instance)"}, {12, 0, "12 (0 instances)"}, {30, 3, "30 (3 instances)"}};
    for (const auto& c : it)
        EXPECT_EQ(SDLUserInterface::formatITLabel(c.level, c.instances), c.text);

    const struct
    {
        long long population;
        const char* text;
    } people[] = {{1000000, "1000000"}, {1000001, "1 M"}, {0, "0"}, {7999999999LL, "7999 M"}};
    for (const auto& c : people)
        EXPECT_EQ(SDLUserInterface::formatPopulation(c.population), c.text);

    frame();
    EXPECT_EQ(ui()->getPopulationLabel()->getText(),
              SDLUserInterface::formatPopulation(world()->totalPopulation()));
    EXPECT_EQ(ui()->getITLabel()->getText(),
              SDLUserInterface::formatITLabel(world()->getZunoITLevel(), world()->getTotalInstances()));
    EXPECT_EQ(ui()->getNukeLabel()->getText(), std::to_string(world()->getZunoNukeLevel()));
    EXPECT_EQ(ui()->getWeaponLabel()->getText(), std::to_string(world()->getZunoWeaponLevel()));
}

TEST_F(SDLUserInterfaceTest, MessagesGoToTheNewsBoxOnlyWithNewsAtPositionFour)
{
    const struct
    {
        const char* msg;
        bool news;
    } cases[] = {
        {"EUR NEWS: elections held", true}, {"AUS NEWS:", true}, {"NEWS: at the start", false},
        {"EUR WAR: war declared", false},   {"ab", false},       {"EUR  NEWS: one blank too many", false},
    };
    for (const auto& c : cases)
    {
        ui()->getMessageBox()->clear();
        ui()->getNewsBox()->clear();
        ui()->message(c.msg);
        EXPECT_EQ(ui()->getNewsBox()->getLineCount(), c.news ? 1u : 0u) << c.msg;
        EXPECT_EQ(ui()->getMessageBox()->getLineCount(), c.news ? 0u : 1u) << c.msg;
    }
}

TEST_F(SDLUserInterfaceTest, PointerHighlightsTheCountryUnderItByMaskColour)
{
    pushMotion(EURX, EURY);
    frame();
    EXPECT_EQ(ui()->getHighlight(), country("EUR"));

    // Off the map (and outside the window) the highlight stays.
    pushMotion(MAPX - 5, 300);
    pushMotion(60000, 60000);
    frame();
    EXPECT_EQ(ui()->getHighlight(), country("EUR"));
    // The map's own edge does not count (strictly inside).
    pushMotion(MAPX, MAPY);
    frame();
    EXPECT_EQ(ui()->getHighlight(), country("EUR"));

    // Sea removes the highlight; looking its colour up adds no entry, so the next frames run.
    pushMotion(SEAX, SEAY);
    frame();
    EXPECT_EQ(ui()->getHighlight(), nullptr);
    EXPECT_EQ(ui()->getCountries().size(), 18u);
    EXPECT_EQ(ui()->getCountryByColor(0x000000), nullptr);
    EXPECT_EQ(ui()->getCountries().size(), 18u);
    frame();

    pushMotion(USAX, USAY);
    frame();
    EXPECT_EQ(ui()->getHighlight(), country("USA"));
}

TEST_F(SDLUserInterfaceTest, MaskColoursAreReadThroughTheSurfaceFormat)
{
    // The same colour in masks of several byte orders reads as EUR's 0xRRGGBB every time.
    const struct
    {
        int bpp;
        Uint32 r, g, b, a;
    } formats[] = {
        {32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000},
        {32, 0x000000ff, 0x0000ff00, 0x00ff0000, 0xff000000},
        {32, 0xff000000, 0x00ff0000, 0x0000ff00, 0x000000ff},
        {24, 0xff0000, 0x00ff00, 0x0000ff, 0},
        {24, 0x0000ff, 0x00ff00, 0xff0000, 0},
        {16, 0xf800, 0x07e0, 0x001f, 0},
    };
    for (const auto& f : formats)
    {
        SDL_Surface* mask = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, f.bpp, f.r, f.g, f.b, f.a);
        SDL_FillRect(mask, nullptr, SDL_MapRGBA(mask->format, 0x36, 0xa4, 0xf7, 0xff));
        Uint8 r, g, b;
        SDL_GetRGB(SDL_MapRGB(mask->format, 0x36, 0xa4, 0xf7), mask->format, &r, &g, &b);
        const Uint32 expected = static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 | b;
        EXPECT_EQ(SDLUserInterface::maskColor(mask, 1, 1), expected) << f.bpp << " bits, red mask " << f.r;
        if (f.bpp != 16)
        {
            EXPECT_EQ(SDLUserInterface::maskColor(mask, 1, 1), EUR_COLOR)
                << f.bpp << " bits, red mask " << f.r;
        }
        SDL_FreeSurface(mask);
    }
}

TEST_F(SDLUserInterfaceTest, ClickOnAHighlightedCountryOpensThePanelAndAClickOutsideClosesIt)
{
    pushMotion(EURX, EURY);
    pushClick(EURX, EURY);
    frame();
    SDLCountryPanel* panel = ui()->getCountryPanel();
    ASSERT_TRUE(panel->isActive());
    EXPECT_EQ(panel->getCountry(), country("EUR"));

    // While the panel is open the highlight stays on its country.
    pushMotion(USAX, USAY);
    frame();
    EXPECT_EQ(ui()->getHighlight(), country("EUR"));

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
    ui()->selectCountry("Select country to move TO");
    EXPECT_EQ(ui()->selectedCountry(), nullptr);

    // A click over the sea keeps the pick pending and the prompt up.
    pushMotion(SEAX, SEAY);
    pushClick(SEAX, SEAY);
    frame();
    EXPECT_EQ(ui()->selectedCountry(), nullptr);
    EXPECT_EQ(ui()->getSelectLabel()->getText(), "Select country to move TO");

    pushMotion(USAX, USAY);
    pushClick(USAX, USAY);
    frame();
    EXPECT_EQ(ui()->selectedCountry(), country("USA"));
    // The highlight goes back to the panel's country.
    EXPECT_EQ(ui()->getHighlight(), country("EUR"));
}

TEST_F(SDLUserInterfaceTest, ClicksOnTheControlsActOnlyThere)
{
    // A pick is pending over USA: pressing pause must not answer it with USA.
    pushMotion(EURX, EURY);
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
    for (const auto& c : controls)
    {
        pushClick(c.x, c.y);
        frame();
        EXPECT_EQ(ui()->selectedCountry(), nullptr) << c.what;
        EXPECT_EQ(ui()->getHighlight(), country("USA")) << c.what;
    }
    EXPECT_TRUE(world()->isPaused()) << "the pause button still pauses";
    ASSERT_FALSE(ui()->modesasked.empty());
    EXPECT_TRUE(ui()->modesasked.back() & SDL_FULLSCREEN) << "the full-screen button still toggles";

    // With the panel closed, a press on pause opens no panel on the highlighted country.
    pushClick(USAX, USAY);
    frame();
    ui()->getCountryPanel()->hide();
    pushClick(1090, 45);
    frame();
    EXPECT_FALSE(ui()->getCountryPanel()->isActive());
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
    std::remove("savegame.dat");
    ui()->message("EUR NEWS: before the load");
    ui()->message("INFO: before the load");
    pushKey(SDLK_l);
    frame();
    EXPECT_GE(ui()->getMessageBox()->getLineCount(), 1u);
    EXPECT_EQ(ui()->getNewsBox()->getLineCount(), 1u);
}

TEST_F(SDLUserInterfaceTest, EscapeClosesThePanelAndFTogglesFullScreen)
{
    ui()->getCountryPanel()->show(country("EUR"));
    pushKey(SDLK_ESCAPE);
    frame();
    EXPECT_FALSE(ui()->getCountryPanel()->isActive());

    pushKey(SDLK_f);
    frame();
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
    EXPECT_EQ(audio.count("playSound click.wav 1"), 1);
    // A press that only closes the panel makes no sound.
    pushClick(SEAX, SEAY);
    frame();
    EXPECT_EQ(audio.count("playSound click.wav 1"), 1);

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
    ui()->writeText(100, 710, "too low", SDLColors::white, nullptr, nullptr);
    EXPECT_NE(out.str().find("Warning: text doesn't fit into target area: too low"), std::string::npos);
    for (int y = 710; y < 720; ++y)
        for (int x = 100; x < 160; ++x)
            ASSERT_EQ(rgbAt(x, y), 0u);
    ui()->writeText(100, 600, "fits", SDLColors::white, nullptr, nullptr);
    EXPECT_EQ(out.str().find("fits"), std::string::npos);
}

TEST_F(SDLUserInterfaceTest, StartingCountryIsDrawnAtRandomInCodeOrder)
{
    const CountryList& list = world()->getCountryList();
    for (unsigned seed : {1u, 2u, 77u})
    {
        srand(seed);
        const int index = rand() % 18;
        srand(seed);
        Country* start = ui()->getStartingCountry();
        auto it = list.begin();
        std::advance(it, index);
        EXPECT_EQ(start, it->second) << "seed " << seed;
    }
}

TEST_F(SDLUserInterfaceTest, RefusedFullScreenRestoresTheWindowAndEveryWidgetDrawsOnIt)
{
    ui()->refusefullscreen = true;
    StreamCapture errors(std::cerr);
    ui()->switchFullscreen();

    SDL_Surface* now = ui()->getScreen();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now, SDL_GetVideoSurface());
    EXPECT_FALSE(now->flags & SDL_FULLSCREEN);
    EXPECT_NE(errors.str().find("ERROR: Can't switch to full screen mode 1280x720/32"), std::string::npos)
        << errors.str();
    for (SDLLabel* label : {ui()->getITLabel(), ui()->getWeaponLabel(), ui()->getNukeLabel(),
                            ui()->getPopulationLabel(), ui()->getHelpButton(), ui()->getFullscreenButton(),
                            ui()->getSelectLabel(), static_cast<SDLLabel*>(ui()->getCalendar()),
                            ui()->getSpeedBox()->getPauseButton(), ui()->getSpeedBox()->getExtraFastButton()})
        EXPECT_EQ(label->getScreen(), now);

    frame();
    EXPECT_EQ(rgbAt(1088, 40), pictureColor("speed_pause.png"));
    EXPECT_TRUE(queuedCommands().empty());
}

TEST_F(SDLUserInterfaceTest, WithNoModeLeftTheGameEndsWithoutDrawing)
{
    ui()->refuseall = true;
    StreamCapture errors(std::cerr);
    ui()->switchFullscreen();
    EXPECT_EQ(ui()->getScreen(), nullptr);
    EXPECT_NE(errors.str().find("ERROR: Can't restore video mode 1280x720/32"), std::string::npos);
    pushMotion(EURX, EURY);
    pushClick(EURX, EURY);
    pushKey(SDLK_f);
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

    ui()->endscreens = true;
    autodismiss = false;
    ui()->armageddon();
    ui()->gameOver();
    ui()->win();
    EXPECT_EQ(queuedCommands(), Commands{"quit"});
}

class SDLUserInterfaceResourceTest : public SDLFixture
{
protected:
    void SetUp() override {}
};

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
    size_t at = 0;
    for (const std::string& line : wanted)
    {
        at = log.find(line + "\n", at);
        if (at == std::string::npos)
            return false;
        at += line.size();
    }
    return true;
}

TEST_F(SDLUserInterfaceResourceTest, LoadsFontsThenPicturesInOrderAndLogsEach)
{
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
    EXPECT_EQ(ui()->getHighlight(), nullptr);
    stop();
}

TEST_F(SDLUserInterfaceResourceTest, PicturesOfOddSizesDrawClippedAndThePointerOnlyReadsTheMask)
{
    start(ODD_SIZES);
    // The mask is read only where it exists: EUR's block lies at (40..90, 10..40) on the screen.
    EXPECT_EQ(ui()->maskColorAt(60, 25), long(EUR_COLOR));
    pushMotion(60, 25);
    frame();
    EXPECT_EQ(ui()->getHighlight(), country("EUR"));
    for (auto p : {std::pair<int, int>{600, 400}, {1279, 719}, {400, 10}, {65535, 65535}})
    {
        pushMotion(p.first, p.second);
        pushClick(p.first, p.second);
        frame();
    }
    EXPECT_EQ(ui()->getHighlight(), country("EUR")) << "points beyond the mask leave the highlight";
    // The map picture is larger than the window: drawn centred and clipped.
    EXPECT_EQ(rgbAt(0, 300), 0x102030u);
    EXPECT_EQ(rgbAt(1279, 605), 0x102030u);
    stop();
}

TEST_F(SDLUserInterfaceTest, WarLinesJoinTheCentresFromBothEndsAndBlinkTogether)
{
    SDLCountry* eur = country("EUR");
    SDLCountry* usa = country("USA");
    SDLCountry* waf = country("WAF");
    // EUR is at war with two countries, each of which is at war with EUR.
    CountryTestPeer::war(*eur) = {usa, waf};
    CountryTestPeer::war(*usa) = {eur};
    CountryTestPeer::war(*waf) = {eur};

    // The four lines, each of which stops short of its end, drawn on a blank surface of the same kind.
    const Uint32 red = SDLColors::Color2Uint(SDLColors::red);
    SDL_Surface* lines =
        SDL_CreateRGBSurface(SDL_SWSURFACE, screen()->w, screen()->h, 32, screen()->format->Rmask,
                             screen()->format->Gmask, screen()->format->Bmask, 0);
    const SDLCountry* pairs[][2] = {{eur, usa}, {eur, waf}, {usa, eur}, {waf, eur}};
    for (const auto& p : pairs)
        SDLPixels::drawLine(lines, p[0]->getCenterX(), p[0]->getCenterY(), p[1]->getCenterX(),
                            p[1]->getCenterY(), red);
    const Points expected = keysOf(writtenPixels(lines));
    SDL_FreeSurface(lines);

    auto drawn = [&](Uint32 ticks)
    {
        setTicks(ticks);
        SDL_FillRect(screen(), nullptr, 0);
        ui()->drawWars();
        return writtenPixels(screen());
    };
    auto shown = drawn(100);
    EXPECT_EQ(keysOf(shown), expected);
    for (const auto& p : shown)
        ASSERT_EQ(p.second, red);
    // Both ends of each war are on screen, and a point half-way between EUR and USA.
    EXPECT_TRUE(shown.count({630, 160}) && shown.count({260, 190}) && shown.count({605, 275}));
    EXPECT_TRUE(shown.count({445, 175}));
    // All of them vanish together in the next half-second.
    EXPECT_TRUE(drawn(600).empty());
    EXPECT_EQ(keysOf(drawn(1000)), expected);

    // Nothing is drawn toward a country that is not there or has no place on the map.
    SDLCountry stray("XXX");
    CountryTestPeer::war(*eur).push_back(nullptr);
    CountryTestPeer::war(*eur).push_back(&stray);
    CountryTestPeer::war(stray) = {eur};
    EXPECT_EQ(keysOf(drawn(100)), expected);
    CountryTestPeer::war(*eur) = {usa, waf};
}

TEST_F(SDLUserInterfaceTest, ArmiesAndMissilesMoveAlongTheWayBetweenTheCentres)
{
    WorldTestPeer::lasttime(*world()) = 3000;
    WorldTestPeer::pausedtime(*world()) = 0;
    ASSERT_EQ(world()->getTime(), 3000);
    const Uint32 nuke = pictureColor("nuke_small.png");
    // EUR's centre is (630, 160), USA's (260, 190), WAF's (605, 275).
    const struct
    {
        const char* what;
        bool missile;
        const char* from;
        const char* to;
        Transit::Owner owner;
        long long start, end;
        int amount;
        int x, y; // -1: nothing drawn
        Uint32 color;
    } cases[] = {
        {"ZUNO's army half-way", false, "EUR", "USA", Transit::ZUNO, 1000, 5000, 10, 445, 175, 0xc8c8c8},
        {"a human army a third of the way, truncated toward the start", false, "EUR", "USA", Transit::HUMAN,
         2000, 5000, 3, 507, 170, 0xc80000},
        {"the same the other way", false, "USA", "EUR", Transit::HUMAN, 2000, 5000, 3, 383, 180, 0xc80000},
        {"ZUNO's missile half-way", true, "EUR", "WAF", Transit::ZUNO, 2000, 4000, 2, 618, 217, 0xc8c800},
        {"a human missile just started", true, "WAF", "EUR", Transit::HUMAN, 3000, 4000, 1, 605, 275,
         0x00c800},
        {"start and end at the same time: already there", false, "EUR", "USA", Transit::ZUNO, 3000, 3000, 5,
         260, 190, 0xc8c8c8},
        {"no destination", false, "EUR", "XXX", Transit::ZUNO, 1000, 5000, 10, -1, -1, 0},
        {"no source", true, "XXX", "EUR", Transit::HUMAN, 1000, 5000, 10, -1, -1, 0},
    };
    for (const auto& c : cases)
    {
        Transit* t = c.missile ? new Missile() : new Transit();
        t->from = world()->getCountry(c.from);
        t->to = world()->getCountry(c.to);
        t->owner = c.owner;
        t->starttimestamp = c.start;
        t->endtimestamp = c.end;
        t->amount = c.amount;
        if (c.missile)
            WorldTestPeer::missiles(*world()).push_back(static_cast<Missile*>(t));
        else
            WorldTestPeer::transits(*world()).push_back(t);

        SDL_FillRect(screen(), nullptr, 0);
        ui()->drawTransits();
        const auto drawn = writtenPixels(screen());
        if (c.x < 0)
        {
            EXPECT_TRUE(drawn.empty()) << c.what;
        }
        else
        {
            // A box 4 pixels high, as wide as the forces; a missile's warhead up and left of it.
            EXPECT_EQ(rgbAt(c.x, c.y), c.color) << c.what;
            EXPECT_EQ(rgbAt(c.x + c.amount - 1, c.y + 3), c.color) << c.what;
            EXPECT_NE(rgbAt(c.x + c.amount, c.y), c.color) << c.what;
            EXPECT_NE(rgbAt(c.x, c.y + 4), c.color) << c.what;
            EXPECT_EQ(drawn.size(), static_cast<size_t>(4 * c.amount + (c.missile ? 16 * 16 : 0))) << c.what;
            if (c.missile)
            {
                EXPECT_EQ(rgbAt(c.x - 16, c.y - 16), nuke) << c.what;
                EXPECT_EQ(rgbAt(c.x - 1, c.y - 1), nuke) << c.what;
            }
        }
        delete t;
        WorldTestPeer::transits(*world()).clear();
        WorldTestPeer::missiles(*world()).clear();
    }
}

// The full-screen moments: splash, help, story and end screens. They wait with SDLTicks::delay,
// which the fixture turns into fake time; input arrives through pushKeyAt and its kin.
class SDLScreensTest : public SDLFixture
{
protected:
    static const Uint32 YELLOW = 0xc8c800;
    static const Uint32 GREEN = 0x00c800;

    // Whether a colour shows anywhere in a rectangle of the screen.
    bool shows(Uint32 rgb, int x, int y, int w, int h) const
    {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                if (rgbAt(i, j) == rgb)
                    return true;
        return false;
    }
    // The last story line (1 to 23) typed on the veil so far, 0 for none.
    int lastStoryRow() const
    {
        int last = 0;
        for (int row = 1; row <= 23; ++row)
            if (shows(YELLOW, 233, 120 + row * 20, 640, 16))
                last = row;
        return last;
    }
    bool helpPictureShows() const { return rgbAt(640, 360) == pictureColor("zuno-help.png"); }

    // What the waits saw, in order, each kind once per stretch: "story" or "help".
    void watchScreens()
    {
        auto seen = std::make_shared<std::vector<std::string>>();
        whileWaiting = [this, seen]
        {
            std::string now = helpPictureShows() ? "help" : lastStoryRow() > 0 ? "story" : "other";
            if (seen->empty() || seen->back() != now)
                seen->push_back(now);
        };
        watched = seen;
    }
    std::vector<std::string> screensSeen()
    {
        std::vector<std::string> out = *watched;
        watched->clear();
        return out;
    }

    std::shared_ptr<std::vector<std::string>> watched;
};

TEST_F(SDLScreensTest, FirstHelpShowsTheStoryThenThePictureLaterOnlyThePicture)
{
    watchScreens();
    {
        CommandLog log;
        ui()->help();
        EXPECT_EQ(screensSeen(), (std::vector<std::string>{"story", "help"}));
        EXPECT_EQ(log.commands(), (Commands{"pause", "resume", "pause", "resume"}));
    }
    for (int again = 0; again < 2; ++again)
    {
        CommandLog log;
        ui()->help();
        EXPECT_EQ(screensSeen(), std::vector<std::string>{"help"});
        EXPECT_EQ(log.commands(), (Commands{"pause", "resume"}));
    }
    EXPECT_FALSE(world()->isPaused());
}

TEST_F(SDLScreensTest, AnHPressedAsTheHelpOpensOpensNoSecondHelp)
{
    watchScreens();
    CommandLog log;
    pushKey(SDLK_h);
    ui()->help();
    EXPECT_EQ(screensSeen(), (std::vector<std::string>{"story", "help"}));
    EXPECT_EQ(log.commands(), (Commands{"pause", "resume", "pause", "resume"}));
}

TEST_F(SDLScreensTest, HelpAndStoryLeaveAPausedGamePaused)
{
    Zuno::instance()->parseCommand("pause");
    CommandLog log;
    ui()->help();
    ui()->help();
    EXPECT_TRUE(world()->isPaused());
    EXPECT_EQ(log.commands(), Commands{});
}

TEST_F(SDLScreensTest, StoryIsTypedOneLineEveryFiftyMillisecondsUntilAPress)
{
    autodismiss = false;
    const Uint32 start = ticks();
    // Typed out in full: 23 lines, one per 50 ms step, then it waits for the press at 3 s.
    std::vector<std::pair<Uint32, int>> rows;
    whileWaiting = [&] { rows.emplace_back(ticks() - start, lastStoryRow()); };
    pushKeyAt(start + 3000, SDLK_SPACE);
    ui()->showDescription();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], std::make_pair(50u, 1));
    // Line 5 is empty, line 6 starts the story proper.
    EXPECT_EQ(rows[5], std::make_pair(300u, 6));
    EXPECT_EQ(rows.back().second, 23);
    EXPECT_GE(ticks() - start, 3000u);
    EXPECT_LT(ticks() - start, 3100u);

    // A press early on stops the typing: the rest stays unwritten.
    rows.clear();
    const Uint32 again = ticks();
    pushClickAt(again + 120, 640, 360);
    ui()->showDescription();
    ASSERT_FALSE(rows.empty());
    EXPECT_LE(rows.back().second, 4);
    EXPECT_LT(ticks() - again, 200u);
}

TEST_F(SDLScreensTest, ClosingTheWindowDuringHelpClosesOnlyTheHelp)
{
    ui()->help(); // the first one, with the story, out of the way
    autodismiss = false;
    pushQuitAt(ticks() + 500);
    ui()->help();
    EXPECT_EQ(queuedCommands(), Commands{});
    EXPECT_FALSE(world()->isPaused());
    SDL_Event left;
    EXPECT_EQ(SDL_PeepEvents(&left, 1, SDL_PEEKEVENT, SDL_ALLEVENTS), 0) << "the close request was consumed";
}

TEST_F(SDLScreensTest, EndScreenShowsTheFiguresAndWaitsTwoSecondsWithoutLosingAKey)
{
    world()->update();
    ui()->endscreens = true;
    autodismiss = false;
    WorldTestPeer::worldtime(*world()) = Config::START_DATE + 3 * 86400 + 5 * 3600 + 59 * 60;
    // Pending before the screen shows: dropped. Pressed during the first two seconds: kept.
    pushKey(SDLK_SPACE);
    const Uint32 start = ticks();
    pushKeyAt(start + 300, SDLK_a);
    std::vector<std::string> texts;
    whileWaiting = [&]
    {
        if (texts.empty())
            texts.push_back(shows(YELLOW, 100, 80, 500, 30) ? "headline" : "no headline");
    };
    init->audio.playSound(IAudioManager::SoundWar, 0);
    ui()->gameOver();
    EXPECT_GE(ticks() - start, 2000u);
    EXPECT_LE(ticks() - start, 2050u);
    EXPECT_EQ(texts, std::vector<std::string>{"headline"});
    for (int row = 1; row <= 4; ++row)
        EXPECT_TRUE(shows(GREEN, 100, 120 + 30 * row, 200, 18)) << "figures line " << row;
    EXPECT_EQ(init->audio.count("stopSounds"), 1);
    EXPECT_TRUE(init->audio.playing.empty());
}

TEST_F(SDLScreensTest, EndFiguresTakeTheElapsedTimeFromTheCalendar)
{
    world()->update();
    WorldTestPeer::worldtime(*world()) = Config::START_DATE + 3 * 86400 + 5 * 3600 + 59 * 60;
    std::vector<std::string> lines = SDLUserInterface::endStatistics(world());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], world()->getDate());
    EXPECT_EQ(lines[1], "Elapsed time: 3 days, 5 hours");
    EXPECT_EQ(lines[2].compare(0, 18, "Total population: "), 0);
    EXPECT_EQ(lines[3], "Extinction: 0 %");

    // Ten real hours at 4000 and a switch to 64000: the ticks counted at the new speed would
    // say about 26,800 days; the calendar says 1,666.
    WorldTestPeer::worldtime(*world()) = Config::START_DATE + 36000LL * 4000;
    WorldTestPeer::lasttime(*world()) = 36000LL * 1000;
    Config::UpdateSpeedup(64000);
    EXPECT_EQ(SDLUserInterface::endStatistics(world())[1], "Elapsed time: 1666 days, 16 hours");
}

TEST_F(SDLScreensTest, ArmageddonQueuesQuitAfterItsScreen)
{
    autodismiss = false;
    pushKeyAt(ticks() + 2500, SDLK_SPACE);
    ui()->armageddon();
    EXPECT_EQ(queuedCommands(), Commands{"quit"});
}

TEST_F(SDLScreensTest, SplashFadesTheLogoInShowsProgressAndTheMarkThenFadesOutAfterSixSeconds)
{
    stop();
    // Keys pressed all through the splash do not shorten it.
    for (Uint32 t = 100; t < 7000; t += 250)
        pushKeyAt(t, SDLK_SPACE);
    autodismiss = false;
    const int lx = (1280 - LOGO_SIZE.w) / 2;
    const int ly = (720 - LOGO_SIZE.h) / 2;
    std::vector<std::pair<Uint32, Uint32>> centre;
    bool progress = false;
    bool mark = false;
    whileWaiting = [&]
    {
        SDL_Surface* s = SDL_GetVideoSurface();
        centre.emplace_back(ticks(), rgbOf(s, lx + 600, ly + 300));
        // Held: the 22 progress lines on the logo, the last at y 441, and the mark in its corner.
        if (ticks() > 3000 && ticks() < 4000)
        {
            progress = rgbOf(s, lx + 5, ly + 5) == LOGO_COLOR;
            for (int y = ly + 441; y < ly + 458; ++y)
                for (int x = lx + 10; x < lx + 100; ++x)
                    progress = progress || rgbOf(s, x, y) == GREEN;
            mark = rgbOf(s, lx + LOGO_SIZE.w - 5, ly + 5) == MARK_COLOR &&
                   rgbOf(s, lx + LOGO_SIZE.w - MARK_SIZE.w - 5, ly + 5) == LOGO_COLOR;
        }
    };
    start(WITH_LOGO);
    EXPECT_GE(ticks(), 6000u);
    EXPECT_LT(ticks(), 6050u);
    EXPECT_TRUE(progress);
    EXPECT_TRUE(mark);
    // Dark, brighter and brighter to the full logo, then darker again.
    auto blue = [](Uint32 rgb) { return static_cast<int>(rgb & 0xff); };
    ASSERT_GT(centre.size(), 500u);
    EXPECT_LT(blue(centre.front().second), 10);
    int peak = 0;
    Uint32 peakat = 0;
    for (const auto& c : centre)
        if (blue(c.second) > peak)
        {
            peak = blue(c.second);
            peakat = c.first;
        }
    EXPECT_GE(peak, 0x9c);
    EXPECT_GE(peakat, 1900u);
    EXPECT_LE(peakat, 4100u);
    EXPECT_LT(blue(centre.back().second), 10);
    EXPECT_EQ(rgbAt(lx + 600, ly + 300), 0u) << "faded out to black";
}

TEST_F(SDLScreensTest, SplashWithoutLogoWritesTheProgressOnTheScreenAndHoldsFourSeconds)
{
    stop();
    StreamCapture errors(std::cerr);
    start(PICTURES);
    EXPECT_NE(errors.str().find("ERROR: Can't load logo image: data/logo.png\n"), std::string::npos);
    EXPECT_GE(ticks(), 4000u);
    EXPECT_LT(ticks(), 4100u);
    // Nothing drawn since: the 22 lines from the top-left corner, 21 pixels apart.
    EXPECT_TRUE(shows(GREEN, 10, 0, 200, 16)) << "ERROR: Can't load data/logo.png";
    EXPECT_TRUE(shows(GREEN, 10, 21 * 21, 200, 16)) << "resources loaded";
    EXPECT_FALSE(shows(GREEN, 10, 21 * 22, 200, 16));
}

} // namespace
} // namespace ZUNO
