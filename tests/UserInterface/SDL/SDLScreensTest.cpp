#include "UserInterface/SDL/SDLScreens.h"

#include "Config.h"
#include "IAudioManager.h"
#include "World.h"
#include "Zuno.h"
#include "support/SDLFixture.h"
#include "support/StreamCapture.h"
#include "support/WorldTestPeer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ZUNO
{
namespace
{

using Commands = std::vector<std::string>;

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

// The history's page colour in its top-left corner tells that it shows.
const Uint32 HISTORY_PAGE = 0x0c121a;

TEST_F(SDLScreensTest, GAndTheHistoryButtonOpenTheHistoryAndResumeTheGame)
{
    const struct
    {
        const char* name;
        std::function<void()> open;
    } ways[] = {{"key G", [] { pushKey(SDLK_g); }}, {"history button", [] { pushClick(1240, 235); }}};
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.name);
        bool shown = false;
        whileWaiting = [&] { shown = shown || rgbAt(2, 2) == HISTORY_PAGE; };
        CommandLog log;
        way.open();
        frame();
        EXPECT_TRUE(shown);
        EXPECT_EQ(log.commands(), (Commands{"pause", "resume"}));
        EXPECT_FALSE(world()->isPaused());
    }
}

TEST_F(SDLScreensTest, HistoryLeavesAPausedGamePausedAndClosesOnAClick)
{
    Zuno::instance()->parseCommand("pause");
    autodismiss = false;
    CommandLog log;
    const Uint32 start = ticks();
    pushClickAt(start + 400, 640, 360);
    pushKey(SDLK_g);
    frame();
    EXPECT_GE(ticks() - start, 400u);
    EXPECT_LT(ticks() - start, 500u);
    EXPECT_TRUE(world()->isPaused());
    EXPECT_EQ(log.commands(), Commands{});
    EXPECT_EQ(queuedCommands(), Commands{});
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
    Shell::screens(*ui()).showDescription();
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
    Shell::screens(*ui()).showDescription();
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
    // The graphs of the game below the figures, on their own page colour.
    EXPECT_EQ(rgbAt(2, 272), HISTORY_PAGE);
    EXPECT_EQ(rgbAt(2, 268), 0u);
    EXPECT_EQ(init->audio.count("stopSounds"), 1);
    EXPECT_TRUE(init->audio.playing.empty());
}

TEST_F(SDLScreensTest, EndFiguresTakeTheElapsedTimeFromTheCalendar)
{
    world()->update();
    WorldTestPeer::worldtime(*world()) = Config::START_DATE + 3 * 86400 + 5 * 3600 + 59 * 60;
    std::vector<std::string> lines = SDLScreens::endStatistics(world());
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
    EXPECT_EQ(SDLScreens::endStatistics(world())[1], "Elapsed time: 1666 days, 16 hours");
}

TEST_F(SDLScreensTest, EndFiguresNeverShowANegativeShareKilled)
{
    world()->update();
    struct Case
    {
        double share; // of the starting population left
        const char* line;
    };
    const Case cases[] = {{1.0, "Extinction: 0 %"},
                          {0.25, "Extinction: 75 %"},
                          {1.125, "Extinction: 0 % (mankind grew by 12 %)"}};
    const long long start = world()->totalPopulation();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        WorldTestPeer::population(*world()) = static_cast<long long>(start * c.share);
        EXPECT_EQ(SDLScreens::endStatistics(world())[3], c.line);
    }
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
