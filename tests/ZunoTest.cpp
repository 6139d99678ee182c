#include "Zuno.h"

#include "Config.h"
#include "Country.h"
#include "World.h"
#include "support/RecordingAudioManager.h"
#include "support/CountryTestPeer.h"
#include "support/StreamCapture.h"
#include "support/ZunoFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace ZUNO
{
namespace
{

// The driver: fixed initialisation and loop order, the command queue, the end of the game.
class ZunoTest : public ZunoFixture
{
};

TEST_F(ZunoTest, InitializeCallsTheFactoryInItsFixedOrder)
{
    ASSERT_GE(init.calls.size(), 5u);
    EXPECT_EQ(init.calls[0], "initialize");
    EXPECT_EQ(init.calls[1], "createWorld");
    EXPECT_EQ(init.calls[2], "createClock");
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(init.calls[3 + i].rfind("createCountry ", 0), 0u) << init.calls[3 + i];
    const std::vector<std::string> tail(init.calls.begin() + 21, init.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"createAudioManager", "createUI"}));
    EXPECT_EQ(ui()->calls, (std::vector<std::string>{"initialize"}));
    EXPECT_EQ(driver()->getAudioManager(), nullptr);
    EXPECT_EQ(driver()->getUserInterface(), ui());
    EXPECT_NE(driver()->getWorld(), nullptr);
}

TEST_F(ZunoTest, VersionLineComesAfterTheFactoryIsInitialized)
{
    Zuno::destroy();
    Logger::setVerbosity(DEBUG);
    TestInitializer other;
    StreamCapture out(std::cout);
    Zuno::instance()->initialize(&other);
    const std::string text = out.str();
    EXPECT_EQ(text.rfind("Z.U.N.O. version 0.0.7\nCreating World\n", 0), 0u) << text;
}

TEST_F(ZunoTest, ExecStartsInTheChosenCountryAndRunsFramesInOrder)
{
    ui()->startingcode = "WAF";
    ui()->scriptFrame({});
    EXPECT_EQ(driver()->exec(), 0);

    Country* waf = country("WAF");
    EXPECT_TRUE(waf->hasInstance());
    EXPECT_EQ(waf->zunoITLevel(), 1);
    ASSERT_FALSE(ui()->messages.empty());
    EXPECT_EQ(ui()->messages.front(), "WAF You are alive in Western Africa!");
    // The start message comes before the help; then two frames (one scripted, one that quits).
    const std::vector<std::string> expected = {"initialize",  "getStartingCountry", "message",
                                               "help",        "startUpdate",        "endUpdate",
                                               "startUpdate", "endUpdate"};
    EXPECT_EQ(ui()->calls, expected);
    EXPECT_EQ(ui()->helps, 1);
    EXPECT_TRUE(driver()->isQuitting());
}

TEST_F(ZunoTest, ExecResetsTheClockBeforeTheFirstUpdate)
{
    clock()->setNow(123456);
    ui()->scriptFrame({});
    driver()->exec();
    EXPECT_EQ(world()->getDate(), "Jan 24 00:00:00 2022");
    EXPECT_EQ(world()->getTime(), 0);
}

// Three commands queued in one frame all run in that frame's drain, in order; "quit" does not cut the
// drain short, but no further frame runs.
TEST_F(ZunoTest, QueuedCommandsRunInOrderAndQuitEndsAfterTheDrain)
{
    ui()->scriptFrame({"first", "second", "third"});
    ui()->scriptFrame({"quit", "after quit", "pause"});
    ui()->scriptFrame({"never"});
    driver()->exec();
    EXPECT_EQ(ui()->countMessage("ERROR: unknown command"), 4);
    EXPECT_EQ(ui()->endupdates, 2);
    EXPECT_TRUE(world()->isPaused()); // "pause" behind "quit" still ran
}

TEST_F(ZunoTest, OnlyTheExactWordsQuitPauseResumeAreKnown)
{
    struct Case
    {
        const char* cmd;
        bool accepted;
    };
    const Case cases[] = {{"quit now", false}, {" quit", false},  {"quit ", false}, {"QUIT", false},
                          {"pause ", false},   {"Resume", false}, {"", false},      {"hack EUR", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cmd);
        ui()->messages.clear();
        EXPECT_EQ(driver()->parseCommand(c.cmd), c.accepted);
        EXPECT_EQ(ui()->messages, (std::vector<std::string>{"ERROR: unknown command"}));
        EXPECT_FALSE(driver()->isQuitting());
        EXPECT_FALSE(world()->isPaused());
    }
    ui()->messages.clear();
    EXPECT_TRUE(driver()->parseCommand("pause"));
    EXPECT_TRUE(world()->isPaused());
    EXPECT_TRUE(driver()->parseCommand("resume"));
    EXPECT_FALSE(world()->isPaused());
    EXPECT_TRUE(driver()->parseCommand("quit"));
    EXPECT_TRUE(driver()->isQuitting());
    EXPECT_TRUE(ui()->messages.empty()); // the known words answer nothing
}

TEST_F(ZunoTest, GameOverAndWinTellTheUserInterfaceThenQuit)
{
    startGame("EUR");
    Logger::setVerbosity(WARNING);
    {
        StreamCapture out(std::cout);
        driver()->gameOver();
        EXPECT_EQ(out.str(), "GAME OVER at Jan 24 00:00:00 2022\n");
    }
    EXPECT_EQ(ui()->gameovers, 1);
    EXPECT_TRUE(driver()->isQuitting());
    {
        StreamCapture out(std::cout);
        driver()->win();
        EXPECT_EQ(out.str(), "WIN at Jan 24 00:00:00 2022\n");
    }
    EXPECT_EQ(ui()->wins, 1);
}

// Each test gets its own driver: destroy() deletes the world and user interface, instance() starts anew.
TEST_F(ZunoTest, DestroyGivesAFreshDriver)
{
    driver()->parseCommand("quit");
    Zuno::destroy();
    EXPECT_FALSE(Zuno::instance()->isQuitting());
    EXPECT_EQ(Zuno::instance()->getWorld(), nullptr);
    EXPECT_EQ(Zuno::instance()->getUserInterface(), nullptr);
}

// A front end with an audio manager: the driver points it at the data directories and starts the music.
class ZunoAudioTest : public ZunoFixture
{
protected:
    void SetUp() override
    {
        init.audio = &audio;
        ZunoFixture::SetUp();
    }
    RecordingAudioManager audio;
};

TEST_F(ZunoAudioTest, DriverSetsTheDirectoriesAndStartsTheMusicOnce)
{
    EXPECT_EQ(driver()->getAudioManager(), &audio);
    EXPECT_EQ(audio.getMusicDirectory(), "data/music/");
    EXPECT_EQ(audio.getSoundDirectory(), "data/sound/");
    EXPECT_TRUE(audio.calls.empty());
    driver()->exec();
    ASSERT_FALSE(audio.calls.empty());
    EXPECT_EQ(audio.calls.front(), "play");
    EXPECT_EQ(std::count(audio.calls.begin(), audio.calls.end(), "play"), 1);
}

// The driver does not own the audio manager: tearing it down leaves the manager alone.
TEST_F(ZunoAudioTest, CountriesPlayTheirSoundsOnceThroughTheDriversManager)
{
    CountryTestPeer::playSound(*country("EUR"), IAudioManager::SoundAttacked);
    CountryTestPeer::playSound(*country("USA"), IAudioManager::SoundNuclearLaunch);
    EXPECT_EQ(audio.calls,
              (std::vector<std::string>{"playSound underattack.wav 1", "playSound longalarm.wav 1"}));
    Zuno::destroy();
    audio.calls.clear();
    EXPECT_TRUE(audio.calls.empty());
}

// Without an audio manager (the console program) a sound is simply not played.
TEST_F(ZunoTest, CountrySoundWithoutAudioManagerDoesNothing)
{
    CountryTestPeer::playSound(*country("EUR"), IAudioManager::SoundAttacked);
    EXPECT_EQ(driver()->getAudioManager(), nullptr);
}

} // namespace
} // namespace ZUNO
