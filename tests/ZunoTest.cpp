/*
 * Drives the Zuno singleton the way a front end does: initialisation through the factory in init,
 * exec's frames with their command queue, parseCommand's answers, the end of a game, save and
 * load, a scripted whole game, and recording followed by replay. Each fixture reaches the driver,
 * world, clock and recording user interface through ZunoFixture's accessors. It moves the game
 * with step, or with clock advances made in the ui()->onendupdate hook that runs at the end of
 * each frame. Config::SPEEDUP_RATE, Config::TICKS_PER_HOUR, the Logger verbosity and the Random
 * seed are process-wide and shared by all tests. The replay tests need a fixed order: record,
 * exec, Zuno::destroy, initialize with the same init, read the recording, replay, exec again.
 */
#include "Zuno.h"

#include "Config.h"
#include "Country.h"
#include "Logger.h"
#include "Random.h"
#include "Recording.h"
#include "Transit.h"
#include "World.h"
#include "support/RecordingAudioManager.h"
#include "support/CountryTestPeer.h"
#include "support/StreamCapture.h"
#include "support/WorldTestPeer.h"
#include "support/ZunoFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ZUNO
{
namespace
{

// The driver: fixed initialisation and loop order, the command queue, the end of the game.
class ZunoTest : public ZunoFixture
{
};

// The fixture's setup has already run initialize with init, which logs every factory call in
// order. Three fixed calls come first, and the 18 createCountry calls fill indexes 3 to 20, so the
// audio manager and user interface start at index 21. A change in the number of countries moves
// both the loop bound and that index.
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
    // The base fixture sets no init.audio, so the driver holds no audio manager; ZunoAudioTest
    // below gives it one.
    EXPECT_EQ(driver()->getAudioManager(), nullptr);
    EXPECT_EQ(driver()->getUserInterface(), ui());
    EXPECT_NE(driver()->getWorld(), nullptr);
}

TEST_F(ZunoTest, VersionLineComesAfterTheFactoryIsInitialized)
{
    // The fixture's driver is dropped and a new one is initialised with a separate
    // TestInitializer, so the capture starts exactly at what initialize prints. DEBUG verbosity
    // lets the startup lines through to std::cout.
    Zuno::destroy();
    Logger::setVerbosity(DEBUG);
    TestInitializer other;
    StreamCapture out(std::cout);
    Zuno::instance()->initialize(&other);
    const std::string text = out.str();
    // rfind with start position 0 can only match at the very beginning, so this is a prefix test:
    // the version line must be the first text written.
    EXPECT_EQ(text.rfind("Z.U.N.O. version 0.0.7\nCreating World\n", 0), 0u) << text;
}

TEST_F(ZunoTest, ExecStartsInTheChosenCountryAndRunsFramesInOrder)
{
    // getStartingCountry answers with this code. The single empty scripted frame runs no command,
    // and the frame after it is the one that quits, since quitwhenidle is not cleared here as it
    // is in the scripted-game tests.
    ui()->startingcode = "WAF";
    ui()->scriptFrame({});
    EXPECT_EQ(driver()->exec(), 0);

    Country* waf = country("WAF");
    EXPECT_TRUE(waf->hasInstance());
    // The starting country begins with an instance and a zunoit of 1.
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
    // A clock far from zero before exec is not taken as elapsed time: the calendar stays on the
    // start date and the world time at 0.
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
    // first, second, third and "after quit" are the four unknown words; quit and pause are taken
    // silently. Two endUpdate calls show that the frame holding "never" did not run.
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
    // Each variant differs from a known word only by case, surrounding whitespace, an extra word
    // or emptiness. Each is refused with the same single message and no effect.
    const Case cases[] = {{"quit now", false}, {" quit", false},         {"quit ", false},
                          {"QUIT", false},     {"pause ", false},        {"Resume", false},
                          {"", false},         {"frobnicate EUR", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cmd);
        ui()->messages.clear();
        EXPECT_EQ(driver()->parseCommand(c.cmd), c.accepted);
        EXPECT_EQ(ui()->messages, (std::vector<std::string>{"ERROR: unknown command"}));
        EXPECT_FALSE(driver()->isQuitting());
        EXPECT_FALSE(world()->isPaused());
    }
    // The known words are tried last on the same driver, after the loop has shown that none of the
    // variants paused or quit it.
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
    // At WARNING verbosity the end line still reaches std::cout, so the capture holds exactly that
    // line with the world's current date.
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
        // win is still reported and counted after gameOver has already set quitting.
        driver()->win();
        EXPECT_EQ(out.str(), "WIN at Jan 24 00:00:00 2022\n");
    }
    EXPECT_EQ(ui()->wins, 1);
}

// The update after the last instance went ends the game; the updates that pause, resume or save run later
// find it still over, and nobody is told again. The log names where and why the instance went.
TEST_F(ZunoTest, TheEndIsToldOnceWithTheCauseOfTheLastLoss)
{
    startGame("EUR");
    step(10);
    // With no zunoit left, the instance has nothing to run on. The next update takes the instance
    // away, and the update after that finds zero instances in its totals and tells the end.
    CountryTestPeer::zunoit(*country("EUR")) = 0;
    Logger::setVerbosity(WARNING);
    StreamCapture out(std::cout);
    step(10);
    EXPECT_FALSE(country("EUR")->hasInstance());
    EXPECT_EQ(ui()->gameovers, 0);
    step(10);
    EXPECT_EQ(ui()->gameovers, 1);
    const std::string ended = world()->getDate();
    EXPECT_TRUE(driver()->parseCommand("pause"));
    EXPECT_TRUE(driver()->parseCommand("resume"));
    step(10);
    // A direct call after the end, like the pause, resume and later update before it, tells the
    // user interface nothing more and prints no second GAME OVER line, as the two-line capture
    // below shows.
    driver()->gameOver();
    EXPECT_EQ(ui()->gameovers, 1);
    // The country's warning reaches the user interface once, and the driver's log repeats its
    // cause after the end line.
    EXPECT_EQ(ui()->countMessage("EUR WARNING: Your instance is lost: no backdoor left to run on"), 1);
    EXPECT_EQ(out.str(),
              "GAME OVER at " + ended + "\nThe last instance was lost in EUR: no backdoor left to run on\n");
    EXPECT_TRUE(driver()->isQuitting());
}

// Each test gets its own driver: destroy() deletes the world and user interface, instance() starts anew.
TEST_F(ZunoTest, DestroyGivesAFreshDriver)
{
    // Quitting first shows that the new driver does not inherit the quitting state. Until
    // initialize runs, it has no world and no user interface.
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
        // The manager is a fixture member, so it outlives any driver built in the test.
        init.audio = &audio;
        ZunoFixture::SetUp();
    }
    RecordingAudioManager audio;
};

TEST_F(ZunoAudioTest, DriverSetsTheDirectoriesAndStartsTheMusicOnce)
{
    EXPECT_EQ(driver()->getAudioManager(), &audio);
    // Both directories are set during initialize without a recorded call; only exec starts the
    // music, and only once.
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
    // Each playSound appears as one recorded string naming the sound's file; the manager receives
    // no other call.
    CountryTestPeer::playSound(*country("EUR"), IAudioManager::SoundAttacked);
    CountryTestPeer::playSound(*country("USA"), IAudioManager::SoundNuclearLaunch);
    EXPECT_EQ(audio.calls,
              (std::vector<std::string>{"playSound underattack.wav 1", "playSound longalarm.wav 1"}));
    const std::vector<std::string> before = audio.calls;
    // destroy leaves the manager alone: the recording is unchanged, and the manager still takes
    // calls afterwards.
    Zuno::destroy();
    EXPECT_EQ(audio.calls, before) << "tearing the driver down neither stops nor frees the manager";
    audio.playSound(IAudioManager::SoundClick, 1);
    EXPECT_EQ(audio.calls.back(), "playSound click.wav 1");
}

// Without an audio manager (the console program) a sound is simply not played.
TEST_F(ZunoTest, CountrySoundWithoutAudioManagerDoesNothing)
{
    ASSERT_EQ(driver()->getAudioManager(), nullptr);
    const std::vector<std::string> before = ui()->messages;
    // Both standard streams are captured to show that the missing manager is skipped silently, not
    // reported.
    StreamCapture out(std::cout);
    StreamCapture err(std::cerr);
    CountryTestPeer::playSound(*country("EUR"), IAudioManager::SoundAttacked);
    CountryTestPeer::playSound(*country("EUR"), IAudioManager::SoundNuclearLaunch);
    EXPECT_EQ(ui()->messages, before);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "");
}

// The command interpreter: every word, check and message, and the operations the words reach.

const char* const UNKNOWN = "ERROR: unknown command";
const char* const INVALID_CODE = "ERROR: invalid country code";
// hijack, hijacknuke and fraud report a bad code with a capital I, the other commands with a
// lowercase one. The cases below match the exact text.
const char* const INVALID_CODE_CAPITAL = "ERROR: Invalid country code";
const char* const HIJACK_SYNTAX = "ERROR: invalid syntax, use: HIJACK  <fromcode>  <targetcode>";
const char* const HIJACKNUKE_SYNTAX =
    "ERROR: invalid syntax, use: HIJACKNUKE  <fromcode>  <targetcode> <amount>";
const char* const FRAUD_SYNTAX = "ERROR: invalid syntax, use: FRAUD  <targetcode>  <aboutcode>";
const char* const NUKE_SYNTAX = "ERROR: invalid syntax, use: NUKE  <fromcode>  <targetcode>  <amount>";
const char* const MOVE_SYNTAX = "ERROR: invalid syntax, use: MOVE  <fromcode>  <tocode>  <amount>";
// The accepted range is 1 to 3600000; values outside it and arguments with no leading number get
// this message.
const char* const SPEED_LIMITS = "ERROR: invalid speed, use a value from 1 to 3600000";

// A game started in EUR with some of everything, so that a command that slipped through would show.
class ZunoCommandTest : public ZunoFixture
{
protected:
    void SetUp() override
    {
        // A started game with a second on the clock, then 8 zunoit and 5 zuno weapons and nukes in
        // every country. A command that slipped past its check would therefore have the means to
        // change something the snapshot sees.
        ZunoFixture::SetUp();
        startGame("EUR");
        step(1000);
        for (const auto& entry : world()->getCountryList())
        {
            CountryTestPeer::zunoit(*entry.second) = 8;
            CountryTestPeer::zunoweaponlevel(*entry.second) = 5;
            CountryTestPeer::zunonuclearlevel(*entry.second) = 5;
        }
        // Setup messages are cleared so that each test compares only what its own commands
        // answered.
        ui()->messages.clear();
    }

    // Everything a command could change: every country's fields, the world's, the speed, the driver.
    std::string snapshot()
    {
        // Built as one string so that a single equality covers every field. It holds the
        // process-wide speed settings, the pause and quit state, the transit and missile counts,
        // the world's two clocks and its unveil count, then each country in map order.
        std::string s = std::to_string(Config::SPEEDUP_RATE) + "/" + std::to_string(Config::TICKS_PER_HOUR) +
                        "/" + std::to_string(world()->isPaused()) + "/" +
                        std::to_string(driver()->isQuitting()) + "/" +
                        std::to_string(world()->getTransits().size()) + "/" +
                        std::to_string(world()->getMissiles().size()) + "/" +
                        std::to_string(WorldTestPeer::lasttime(*world())) + "/" +
                        std::to_string(WorldTestPeer::worldtime(*world())) + "/" +
                        std::to_string(world()->getUnveilCount());
        for (const auto& entry : world()->getCountryList())
        {
            Country& c = *entry.second;
            s += "|" + entry.first;
            // Ints and bools are widened to long long so that all fields share one initializer
            // list.
            for (long long v : {CountryTestPeer::population(c),
                                (long long)CountryTestPeer::itlevel(c),
                                (long long)CountryTestPeer::weaponlevel(c),
                                (long long)CountryTestPeer::nuclearlevel(c),
                                (long long)CountryTestPeer::zunoit(c),
                                (long long)CountryTestPeer::zunoweaponlevel(c),
                                (long long)CountryTestPeer::zunonuclearlevel(c),
                                (long long)CountryTestPeer::zunomaxweaponlevel(c),
                                (long long)CountryTestPeer::zunomaxnukelevel(c),
                                (long long)CountryTestPeer::zunomaxitlevel(c),
                                (long long)CountryTestPeer::warcount(c),
                                CountryTestPeer::zunowarstarted(c),
                                CountryTestPeer::hackcounter(c),
                                CountryTestPeer::makecounter(c),
                                CountryTestPeer::buildcounter(c),
                                CountryTestPeer::makenukecounter(c),
                                CountryTestPeer::clonestarted(c),
                                (long long)CountryTestPeer::instance(c),
                                (long long)CountryTestPeer::ishunting(c),
                                (long long)CountryTestPeer::unveiled(c),
                                (long long)CountryTestPeer::war(c).size()})
                s += "," + std::to_string(v);
            // Each diplomacy entry is written as code=value, so a changed relation or an added
            // entry changes the string.
            for (const auto& d : CountryTestPeer::diplomacy(c))
                s += "," + d.first + "=" + std::to_string(d.second);
        }
        return s;
    }
};

struct RejectCase
{
    const char* command;
    const char* message;
};

// Every refusal answers with exactly its one message, returns false and changes nothing.
TEST_F(ZunoCommandTest, RejectedCommandsAnswerOnceAndChangeNothing)
{
    // For speed, 2147483647 and 3600001 lie above the limit. An unknown nuke source gets the
    // syntax message, while an unknown target is refused by the country itself. An oversized nuke
    // amount is clamped to 2147483647 before EUR compares it with its 5 nukes.
    const RejectCase cases[] = {
        {"", UNKNOWN},
        {"   \t ", UNKNOWN},
        {"frobnicate EUR", UNKNOWN},
        {"HACK EUR", UNKNOWN},
        {"Hack EUR", UNKNOWN},
        {"quit now", UNKNOWN},
        {" quit", UNKNOWN},
        {"quit ", UNKNOWN},
        {"pause now", UNKNOWN},
        {"resume\n", UNKNOWN},
        {"speed 0", SPEED_LIMITS},
        {"speed -5", SPEED_LIMITS},
        {"speed fast", SPEED_LIMITS},
        {"speed 4294967296", SPEED_LIMITS},
        {"speed 3600001", SPEED_LIMITS},
        {"speed 2147483647", SPEED_LIMITS},
        {"speed 99999999999999999999", SPEED_LIMITS},
        {"speed -99999999999999999999", SPEED_LIMITS},
        {"hack", INVALID_CODE},
        {"hack eur", INVALID_CODE},
        {"hack XXX", INVALID_CODE},
        {"make", INVALID_CODE},
        {"make XXX 40", INVALID_CODE},
        {"build EU", INVALID_CODE},
        {"makenuke EURO 3", INVALID_CODE},
        {"clone", INVALID_CODE},
        {"clone XXX", INVALID_CODE},
        {"clone EUR WAF", INVALID_CODE},
        {"hunt", INVALID_CODE},
        {"hunt XXX", INVALID_CODE},
        {"cancel", INVALID_CODE},
        {"cancel XXX", INVALID_CODE},
        {"attack", INVALID_CODE},
        {"attack XXX", INVALID_CODE},
        {"hijack", HIJACK_SYNTAX},
        {"hijack EUR", HIJACK_SYNTAX},
        {"hijack EUR WAF NEA", HIJACK_SYNTAX},
        {"hijack XXX WAF", INVALID_CODE_CAPITAL},
        {"hijacknuke EUR WAF", HIJACKNUKE_SYNTAX},
        {"hijacknuke EUR WAF 1 2", HIJACKNUKE_SYNTAX},
        {"hijacknuke XXX WAF 1", INVALID_CODE_CAPITAL},
        {"fraud EUR", FRAUD_SYNTAX},
        {"fraud EUR WAF NEA", FRAUD_SYNTAX},
        {"fraud XXX WAF", INVALID_CODE_CAPITAL},
        {"nuke EUR WAF", NUKE_SYNTAX},
        {"nuke EUR WAF 1 2", NUKE_SYNTAX},
        {"nuke XXX WAF 3", NUKE_SYNTAX},
        // Amounts below 1: a negative one would raise the hijack chance.
        {"hijacknuke EUR WAF -100", HIJACKNUKE_SYNTAX},
        {"hijacknuke EUR WAF 0", HIJACKNUKE_SYNTAX},
        {"hijacknuke EUR WAF many", HIJACKNUKE_SYNTAX},
        {"hijacknuke EUR WAF -99999999999999999999", HIJACKNUKE_SYNTAX},
        {"nuke EUR WAF 0", NUKE_SYNTAX},
        {"nuke EUR WAF -3", NUKE_SYNTAX},
        {"nuke EUR WAF -99999999999999999999", NUKE_SYNTAX},
        // A launch the country refuses is told and fails the command.
        {"nuke EUR WAF 6", "EUR ERROR: Can't launch 6 nukes to WAF, only 5 here"},
        {"nuke EUR WAF 99999999999999999999", "EUR ERROR: Can't launch 2147483647 nukes to WAF, only 5 here"},
        {"nuke EUR XXX 1", "EUR ERROR: Invalid country code to attack"},
        {"move EUR WAF", MOVE_SYNTAX},
        {"move EUR WAF 1 2", MOVE_SYNTAX},
        {"move", MOVE_SYNTAX},
    };
    // One snapshot is taken before all cases, so every refusal is compared with the untouched
    // start. A change left by any earlier case also fails every later one.
    const std::string before = snapshot();
    for (const RejectCase& c : cases)
    {
        SCOPED_TRACE(std::string("\"") + c.command + "\"");
        ui()->messages.clear();
        EXPECT_FALSE(driver()->parseCommand(c.command));
        // Exactly one message: a refusal that wrote a second line, or none, fails.
        EXPECT_EQ(ui()->messages, std::vector<std::string>{c.message});
        EXPECT_EQ(snapshot(), before);
    }
}

struct SpeedCase
{
    const char* command;
    int rate;
};

TEST_F(ZunoCommandTest, SpeedAnswersWithTheRateNowInForce)
{
    // Order matters, because a bare "speed" reports the rate left by the case before it, starting
    // from 4000. Digits are read up to the first other character, a leading + is taken, and extra
    // words are ignored. 4294971296 is 2^32 + 4000 and ends as 4000.
    const SpeedCase cases[] = {
        {"speed", 4000},
        {"speed 8000", 8000},
        {"speed", 8000},
        {"speed  16000abc", 16000},
        {"speed +1500", 1500},
        {"speed 1", 1},
        {"speed 3600000", 3600000},
        {"speed 4294971296", 4000},
        {"speed 64000 32000", 64000},
    };
    for (const SpeedCase& c : cases)
    {
        SCOPED_TRACE(c.command);
        ui()->messages.clear();
        EXPECT_TRUE(driver()->parseCommand(c.command));
        EXPECT_EQ(Config::SPEEDUP_RATE, c.rate);
        EXPECT_EQ(ui()->messages,
                  std::vector<std::string>{"INFO: Current speed: " + std::to_string(c.rate) + "x"});
    }
}

TEST_F(ZunoCommandTest, HighestSpeedStillHasATickPerGameHour)
{
    // At the top of the range a game hour still gets one tick. A refused speed leaves both the
    // rate and the ticks as they were.
    ASSERT_TRUE(driver()->parseCommand("speed 3600000"));
    EXPECT_EQ(Config::TICKS_PER_HOUR, 1);
    EXPECT_FALSE(driver()->parseCommand("speed 3600001"));
    EXPECT_EQ(Config::SPEEDUP_RATE, 3600000);
    EXPECT_EQ(Config::TICKS_PER_HOUR, 1);
}

struct AcceptCase
{
    const char* command;
    // Whether the operation ran; null where its outcome is a random draw.
    std::function<bool(Country& eur, Country& waf, World& world)> reached;
};

// Each accepted command reaches its operation on the right country and answers nothing itself; extra
// arguments are ignored where no exact count is asked.
TEST_F(ZunoCommandTest, AcceptedCommandsReachTheirOperations)
{
    using P = CountryTestPeer;
    // Without a usable amount, make and build set their maximum to 150 and makenuke to 99; "make
    // EUR ten" falls back the same way. The nuke case starts from 5 nuclear levels, so launching 2
    // leaves 3 and one missile in the world. hijack, hijacknuke and fraud are checked only for
    // being accepted.
    const AcceptCase cases[] = {
        {"hack EUR USA", [](Country& e, Country&, World&) { return P::hackcounter(e) == 2500000; }},
        {"make EUR", [](Country& e, Country&, World&) { return P::zunomaxweaponlevel(e) == 150; }},
        {"make EUR 40", [](Country& e, Country&, World&) { return P::zunomaxweaponlevel(e) == 40; }},
        {"make EUR ten", [](Country& e, Country&, World&) { return P::zunomaxweaponlevel(e) == 150; }},
        {"make EUR 60 70", [](Country& e, Country&, World&) { return P::zunomaxweaponlevel(e) == 60; }},
        {"build EUR", [](Country& e, Country&, World&) { return P::zunomaxitlevel(e) == 150; }},
        {"build EUR 60", [](Country& e, Country&, World&) { return P::zunomaxitlevel(e) == 60; }},
        {"makenuke EUR 40", [](Country& e, Country&, World&) { return P::zunomaxnukelevel(e) == 40; }},
        {"makenuke EUR", [](Country& e, Country&, World&) { return P::zunomaxnukelevel(e) == 99; }},
        {"clone WAF",
         [](Country&, Country& w, World& world) { return P::clonestarted(w) == world.getTime(); }},
        {"hunt WAF", [](Country&, Country& w, World&) { return P::ishunting(w); }},
        {"cancel EUR", [](Country& e, Country&, World&) { return P::hackcounter(e) == 0; }},
        {"attack WAF", [](Country&, Country& w, World&) { return P::zunowarstarted(w) != 0; }},
        {"nuke EUR WAF 2", [](Country& e, Country&, World& world)
         { return world.getMissiles().size() == 1 && P::zunonuclearlevel(e) == 3; }},
        {"hijack EUR WAF", nullptr},
        {"hijacknuke EUR WAF 1", nullptr},
        {"fraud EUR WAF", nullptr},
    };
    for (const AcceptCase& c : cases)
    {
        SCOPED_TRACE(c.command);
        // Each case resets the fields its check reads. 30 zunoit gives the operations their means,
        // zeroed counters show which operation ran, and a WAF weapon level of 0 lets the attack
        // start. Other state, such as the hunt or the missile, carries into later cases.
        Country& eur = *country("EUR");
        Country& waf = *country("WAF");
        P::zunoit(eur) = 30;
        P::makecounter(eur) = 0;
        P::buildcounter(eur) = 0;
        P::makenukecounter(eur) = 0;
        P::hackcounter(eur) = 0;
        P::weaponlevel(waf) = 0;
        // cancel is shown by its effect: a hack counter of 1234 must drop to 0.
        if (c.command == std::string("cancel EUR"))
            P::hackcounter(eur) = 1234;
        ui()->messages.clear();
        EXPECT_TRUE(driver()->parseCommand(c.command));
        if (c.reached)
        {
            EXPECT_TRUE(c.reached(eur, waf, *world()));
            // The streamed front() is only evaluated when the check fails, that is, when messages
            // is non-empty.
            EXPECT_TRUE(ui()->messages.empty()) << ui()->messages.front();
        }
    }
}

// Refused amounts are refused before the hijack draws its chance.
TEST_F(ZunoCommandTest, RefusedMissileAmountsDrawNothing)
{
    for (const char* command : {"hijacknuke EUR WAF -100", "nuke EUR WAF 0"})
    {
        SCOPED_TRACE(command);
        // The first draw after seed 11 is kept as a reference, then the seed is set again. Had the
        // refused command drawn, the next draw would be a later value in the sequence.
        Random::seed(11);
        const int next = Random::draw();
        Random::seed(11);
        EXPECT_FALSE(driver()->parseCommand(command));
        EXPECT_EQ(Random::draw(), next);
    }
}

TEST_F(ZunoCommandTest, MoveReachesTheWorldWhichReportsItsOwnRefusals)
{
    // The move takes 3 of EUR's 5 zuno weapons into a single transit and answers nothing.
    EXPECT_TRUE(driver()->parseCommand("move EUR WAF 3"));
    ASSERT_EQ(world()->getTransits().size(), 1u);
    EXPECT_EQ(world()->getTransits().front()->amount, 3);
    EXPECT_EQ(CountryTestPeer::zunoweaponlevel(*country("EUR")), 2);
    EXPECT_TRUE(ui()->messages.empty());

    // Each of these still returns true from parseCommand, since the command itself parsed; the
    // world reports its own refusal, naming 0 armies in every case whatever was asked.
    const char* const refused[][2] = {
        {"move XXX WAF 3", "ERROR: Can't move 0 armies from XXX to WAF"},
        {"move EUR WAF 0", "ERROR: Can't move 0 armies from EUR to WAF"},
        {"move EUR WAF -2", "ERROR: Can't move 0 armies from EUR to WAF"},
        {"move EUR WAF three", "ERROR: Can't move 0 armies from EUR to WAF"},
        // Far beyond int: clamped, then refused for want of forces, never wrapped to a small number.
        {"move EUR WAF 4294967298", "ERROR: Can't move 0 armies from EUR to WAF"},
        {"move EUR WAF 99999999999999999999999", "ERROR: Can't move 0 armies from EUR to WAF"},
    };
    for (const auto& c : refused)
    {
        SCOPED_TRACE(c[0]);
        ui()->messages.clear();
        EXPECT_TRUE(driver()->parseCommand(c[0]));
        EXPECT_EQ(ui()->messages, std::vector<std::string>{c[1]});
        // The first transit and EUR's remaining 2 weapons stay untouched through every refusal.
        EXPECT_EQ(world()->getTransits().size(), 1u);
        EXPECT_EQ(CountryTestPeer::zunoweaponlevel(*country("EUR")), 2);
    }
}

TEST_F(ZunoCommandTest, EveryCommandIsLoggedFirst)
{
    Logger::setVerbosity(DEBUG);
    StreamCapture out(std::cout);
    driver()->parseCommand("hack XXX");
    // The log line is the first output of parseCommand, written even for a command that is then
    // refused.
    EXPECT_EQ(out.str().rfind("Parsing command: hack XXX\n", 0), 0u) << out.str();
}

// Save and load work on "savegame.dat" in the working directory; each case runs in a directory of its own.
class ZunoSaveCommandTest : public ZunoCommandTest
{
protected:
    void SetUp() override
    {
        ZunoCommandTest::SetUp();
        // mkdtemp replaces the six X characters in place, so afterwards pattern holds the new
        // directory's name.
        char pattern[] = "/tmp/zunocommandXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        // The working directory is kept so that TearDown can return to it before removing the
        // temporary one.
        ASSERT_NE(getcwd(saved, sizeof(saved)), nullptr);
        ASSERT_EQ(chdir(directory.c_str()), 0);
    }
    void TearDown() override
    {
        // Leave the directory first, then try both remove and rmdir on savegame.dat, because the
        // failed-save test leaves a directory of that name instead of a file.
        EXPECT_EQ(chdir(saved), 0);
        std::remove((directory + "/savegame.dat").c_str());
        rmdir((directory + "/savegame.dat").c_str());
        rmdir(directory.c_str());
        ZunoCommandTest::TearDown();
    }

    std::string directory;
    char saved[4096] = {};
};

TEST_F(ZunoSaveCommandTest, SaveAndLoadAnswerWithTheirResults)
{
    EXPECT_TRUE(driver()->parseCommand("save"));
    // load takes an extra word without complaint and leaves the world running.
    EXPECT_TRUE(driver()->parseCommand("load EUR"));
    EXPECT_EQ(ui()->messages, (std::vector<std::string>{"INFO: Game saved", "INFO: Game loaded"}));
    EXPECT_FALSE(world()->isPaused());
}

TEST_F(ZunoSaveCommandTest, FailedSaveAndLoadAnswerWithTheirErrors)
{
    StreamCapture errors(std::cerr);
    // No save exists yet in the fresh directory, so the load fails; the capture keeps its error
    // output out of the test log.
    EXPECT_FALSE(driver()->parseCommand("load"));
    EXPECT_EQ(ui()->messages, std::vector<std::string>{"ERROR: Load failed"});
    // A directory where the file should go: the save cannot be written.
    ASSERT_EQ(mkdir("savegame.dat", 0700), 0);
    ui()->messages.clear();
    EXPECT_FALSE(driver()->parseCommand("save now"));
    EXPECT_EQ(ui()->messages, std::vector<std::string>{"ERROR: Save failed"});
}

// A whole game played headless through the driver, like a player at the console: the clock moves one
// second per frame and, about once a game day, a simple strategy types its commands from what the status
// table shows.
class ScriptedGameTest : public ZunoFixture
{
protected:
    // Hack one country at a time (the home first), clone into every hacked country, build, arm and make
    // missiles where an instance lives, attack weaker armies, hunt where none is left, and fire missiles
    // at the most populous country ZUNO does not live in.
    static std::vector<std::string> playRound(World* w)
    {
        // The first pass picks the hack target and the missile target. A country is a hack
        // candidate while its zunoit is below its IT level; the first candidate in map order is
        // kept unless a later one has an instance and the kept one does not. The target is the
        // most populous country without an instance, the earlier one on ties.
        std::vector<std::string> cmds;
        const Country* hack = nullptr;
        const Country* target = nullptr;
        bool hacking = false;
        for (const auto& entry : w->getCountryList())
        {
            const Country* c = entry.second;
            hacking = hacking || c->isBeingHacked();
            if (c->zunoITLevel() < c->getITLevel() && (!hack || (c->hasInstance() && !hack->hasInstance())))
                hack = c;
            if (!c->hasInstance() && (!target || c->getPopulation() > target->getPopulation()))
                target = c;
        }
        // Only one hack runs at a time: nothing is queued while any country is being hacked.
        if (!hacking && hack)
            cmds.push_back("hack " + hack->getCode());
        for (const auto& entry : w->getCountryList())
        {
            const Country* c = entry.second;
            const std::string& code = entry.first;
            // Cloning starts where ZUNO has some IT but no instance and no clone under way;
            // everything after this needs an instance.
            if (c->zunoITLevel() > 0 && !c->hasInstance() && c->getCloningProgress() == 0)
                cmds.push_back("clone " + code);
            if (!c->hasInstance())
                continue;
            if (c->canStartBuilding())
                cmds.push_back("build " + code);
            if (c->canStartMaking())
                cmds.push_back("make " + code + " 60");
            if (c->canStartMakingNuke())
                cmds.push_back("makenuke " + code + " 20");
            if (c->canZunoAttack() && c->zunoWeaponLevel() > c->getWeaponLevel() + 5)
                cmds.push_back("attack " + code);
            if (c->zunoWeaponLevel() > 0 && c->getWeaponLevel() < 1 && !c->isHunting())
                cmds.push_back("hunt " + code);
            // Every country with an instance and at least 5 nukes fires 5 at the same target, the
            // one found above.
            if (target && c->zunoNuclearLevel() >= 5)
                cmds.push_back("nuke " + code + " " + target->getCode() + " 5");
        }
        return cmds;
    }
};

TEST_F(ScriptedGameTest, WholeGameEndsByARule)
{
    ui()->startingcode = "IND";
    // The game runs until a quit is queued, not until the scripted frames run out.
    ui()->quitwhenidle = false;
    long long frames = 0;
    bool sound = true;
    ui()->onendupdate = [&](RecordingUserInterface& rec)
    {
        ++frames;
        // Each frame moves the clock one second of real time, so the world advances by the speed
        // setting in force.
        clock()->advance(1000);
        // The console's user interface quits after the Armageddon notice; this one is told to.
        if (rec.armageddons > 0)
            rec.queueCommand(Config::COMMAND_QUIT);
        // frames % 22 == 1 picks frames 1, 23, 45 and so on. No commands follow once any end has
        // been told.
        if (frames % 22 != 1 || rec.wins + rec.gameovers + rec.armageddons > 0)
            return;
        for (const auto& entry : world()->getCountryList())
        {
            const Country* c = entry.second;
            // sound stays true only while every value read stays non-negative and every relation
            // stays within MAX_ATTITUDE at each check.
            sound = sound && c->getPopulation() >= 0 && c->getWeaponLevel() >= 0 &&
                    c->zunoWeaponLevel() >= 0 && c->zunoNuclearLevel() >= 0 && c->zunoITLevel() >= 0;
            for (const auto& other : world()->getCountryList())
                sound = sound && std::abs(c->getRelation(other.first)) <= Country::MAX_ATTITUDE;
        }
        for (const std::string& cmd : playRound(world()))
            rec.queueCommand(cmd);
    };
    // exec returns 0 here whether the game ends in a win, a loss or the quit after Armageddon.
    EXPECT_EQ(driver()->exec(), 0);

    EXPECT_TRUE(sound) << "a value went out of its range after an update";
    const RecordingUserInterface* rec = ui();
    // frames is printed on failure to show how long the loop ran before it stopped without any end
    // being told.
    ASSERT_GE(rec->wins + rec->gameovers + rec->armageddons, 1) << "frames: " << frames;
    // Each end is told on the update after its cause, from the totals of that update.
    if (rec->wins)
    {
        EXPECT_EQ(world()->totalPopulation(), 0);
    }
    if (rec->gameovers)
    {
        EXPECT_EQ(world()->getTotalInstances(), 0);
    }
    if (rec->armageddons)
    {
        EXPECT_GE(WorldTestPeer::worldtime(*world()), Config::ARMAGEDDON_DATE);
    }
}

// The window's full-screen moments (help, story, history) pause a running game, wait for the player,
// update the world once and resume it. That update goes through the driver, so the recording holds it
// where it happened and a replay, whose window shows the same moments, arrives at the same state.
TEST_F(ZunoTest, AWorldUpdateBetweenFramesReplaysWhereItHappened)
{
    // The pid keeps the file name apart from other runs at the same time.
    const std::string path = "/tmp/zuno-moment-test-" + std::to_string(getpid()) + ".zrec";
    // Frame -> the command the player gives then, or a full-screen moment ("") that lasts 700 ms.
    const std::vector<std::pair<int, std::string>> plan = {
        {2, "speed 200000"}, {4, ""},  {6, "hack USA"}, {9, ""},       {12, "pause"}, {13, ""},
        {15, "resume"},      {18, ""}, {19, ""},        {22, "pause"}, {24, ""},      {25, "build USA"}};
    const int lastframe = 26;
    // Called at the end of each frame. A command is queued for the next drain. A moment pauses a
    // running world, waits 700 ms, updates once through the driver and resumes. Every frame but
    // the last advances the clock 40 ms, and the last queues the quit.
    auto play = [&](RecordingUserInterface& rec, int frame)
    {
        for (const auto& step : plan)
        {
            if (step.first != frame)
                continue;
            if (!step.second.empty())
            {
                rec.queueCommand(step.second);
                continue;
            }
            // What SDLScreens::overPausedGame does around the moment.
            const bool wasrunning = !world()->isPaused();
            // A world already paused by the player gets no pause or resume, so that pause stands.
            // Frames 13 and 24 follow the pauses at 12 and 22.
            if (wasrunning)
                driver()->parseCommand(Config::COMMAND_PAUSE);
            clock()->advance(700);
            driver()->updateWorld();
            if (wasrunning)
                driver()->parseCommand(Config::COMMAND_RESUME);
        }
        if (frame == lastframe)
            rec.queueCommand(Config::COMMAND_QUIT);
        else
            clock()->advance(40);
    };
    auto state = [&]()
    {
        // The world's save record, followed by every country's in map order, is the state the
        // replay must reach.
        std::string records = world()->getSaveString();
        for (const auto& entry : world()->getCountryList())
            records += "\n" + entry.second->getSaveString();
        return records;
    };

    // A fixed seed and a recording started before exec; from here on, the file is the only link to
    // the replay.
    driver()->setSeed(5);
    ASSERT_TRUE(driver()->record(path));
    ui()->quitwhenidle = false;
    int frames = 0;
    ui()->onendupdate = [&](RecordingUserInterface& rec) { play(rec, ++frames); };
    driver()->exec();
    const std::string recorded = state();
    const long long recordedupdates = driver()->getUpdates();

    // A new driver built with the same init reads the recording, and the file is removed once
    // read.
    Zuno::destroy();
    Zuno::instance()->initialize(&init);
    Recording recording;
    ASSERT_TRUE(recording.read(path));
    std::remove(path.c_str());
    // The replay's window shows the same moments; they leave the replayed world alone.
    driver()->replay(&recording, 0, false, true);
    ui()->quitwhenidle = false;
    frames = 0;
    // The same hook runs again, so the window shows the same moments at the same frames during the
    // replay.
    ui()->onendupdate = [&](RecordingUserInterface& rec) { play(rec, ++frames); };
    driver()->exec();
    // The same number of updates and the same saved state mean the moment updates were replayed
    // where they were recorded.
    EXPECT_EQ(driver()->getUpdates(), recordedupdates);
    EXPECT_EQ(state(), recorded);
    // The world ends paused because the plan's last pause, at frame 22, is never followed by a
    // resume.
    EXPECT_TRUE(world()->isPaused());
}

// A replay shown in a window goes at a factor of the recorded pace, read from the front end's clock.
class ZunoReplayPaceTest : public ZunoFixture
{
};

TEST_F(ZunoReplayPaceTest, RunsTheUpdatesItsPaceHasReachedAndNoneWhilePaused)
{
    const std::string path = "/tmp/zuno-pace-test-" + std::to_string(getpid()) + ".zrec";
    // The recorded game: 60 frames of 10 ms.
    ASSERT_TRUE(driver()->record(path));
    ui()->quitwhenidle = false;
    int frames = 0;
    ui()->onendupdate = [&](RecordingUserInterface& rec)
    {
        // 60 frames of 10 ms give the recording a fixed pace to replay against.
        clock()->advance(10);
        if (++frames == 60)
            rec.queueCommand(Config::COMMAND_QUIT);
    };
    driver()->exec();
    const long long recordedtime = world()->getWorldTime();
    const long long recordedupdates = driver()->getUpdates();

    Zuno::destroy();
    Zuno::instance()->initialize(&init);
    Recording recording;
    ASSERT_TRUE(recording.read(path));
    std::remove(path.c_str());
    driver()->replay(&recording, 0, false, true);
    // At pace 1 the replay keeps the recorded 10 ms per update.
    driver()->setReplayPace(1);
    // The window's frames take 10 ms each; the pace changes between frames as the speed box would.
    struct Phase
    {
        int frames;
        int pace;
        bool paused;
        long long updatesperframe;
    };
    // Frames at pace 1 run one update each, since the window's 10 ms frame equals a recorded one.
    // The 4 paused frames run none, pace 2 runs 2 per frame and pace 10 runs 10.
    const Phase phases[] = {{5, 1, false, 1}, {4, 1, true, 0}, {3, 2, false, 2}, {2, 10, false, 10}};
    std::vector<long long> updatesat;
    ui()->quitwhenidle = false;
    ui()->onendupdate = [&](RecordingUserInterface&)
    {
        updatesat.push_back(driver()->getUpdates());
        // frame counts from 1 after the push, and subtracting each phase's length finds the phase
        // it falls in. Past the last phase nothing matches, so pace 10, unpaused, stays in force
        // until the recording ends.
        size_t frame = updatesat.size();
        for (const Phase& phase : phases)
        {
            if (frame <= static_cast<size_t>(phase.frames))
            {
                driver()->setReplayPace(phase.pace);
                driver()->setReplayPaused(phase.paused);
                break;
            }
            frame -= phase.frames;
        }
        clock()->advance(10);
    };
    driver()->exec();

    ASSERT_GT(updatesat.size(), 14u) << "the replay ended before its phases";
    // Frame 1 starts the pace; each later frame runs what the phase set by the frame before allows.
    size_t frame = 1;
    // The difference at index frame counts the updates of the frame after the hook that set the
    // phase. The check therefore starts at 1 and pairs each difference with the phase set one
    // frame earlier.
    for (const Phase& phase : phases)
        for (int i = 0; i < phase.frames && frame < updatesat.size(); ++i, ++frame)
            EXPECT_EQ(updatesat[frame] - updatesat[frame - 1], phase.updatesperframe)
                << "frame " << frame << " at pace " << phase.pace << (phase.paused ? " paused" : "");
    // Then it goes to the recording's end, arriving where the recorded game was.
    EXPECT_EQ(world()->getWorldTime(), recordedtime);
    EXPECT_EQ(driver()->getUpdates(), recordedupdates);
    // Reaching the end of the recording ends the replay.
    EXPECT_FALSE(driver()->isReplaying());
}

TEST_F(ZunoReplayPaceTest, APacedReplayStoppedAtADateGoesOnLiveAndTakesInputAgain)
{
    const std::string path = "/tmp/zuno-pace-until-test-" + std::to_string(getpid()) + ".zrec";
    ASSERT_TRUE(driver()->record(path));
    ui()->quitwhenidle = false;
    int frames = 0;
    // until becomes the world time after 20 of the 40 recorded frames, so the replay stops about
    // halfway.
    long long until = 0;
    ui()->onendupdate = [&](RecordingUserInterface& rec)
    {
        clock()->advance(100);
        if (++frames == 20)
            until = world()->getWorldTime();
        if (frames == 40)
            rec.queueCommand(Config::COMMAND_QUIT);
    };
    driver()->exec();
    ASSERT_GT(until, 0);

    Zuno::destroy();
    Zuno::instance()->initialize(&init);
    Recording recording;
    ASSERT_TRUE(recording.read(path));
    std::remove(path.c_str());
    // Replays up to until with the going-live option set, at pace 10.
    driver()->replay(&recording, until, true, true);
    driver()->setReplayPace(10);
    long long wentlive = -1;
    frames = 0;
    ui()->onendupdate = [&](RecordingUserInterface& rec)
    {
        clock()->advance(100);
        ++frames;
        // The first frame after the replay stops records the world time and queues a pause, and
        // the next frame quits. The paused world therefore shows that the queue took a live
        // command again.
        if (wentlive < 0 && !driver()->isReplaying())
        {
            wentlive = world()->getWorldTime();
            rec.queueCommand(Config::COMMAND_PAUSE);
        }
        else if (wentlive >= 0)
            rec.queueCommand(Config::COMMAND_QUIT);
    };
    driver()->exec();
    EXPECT_GE(wentlive, until);
    EXPECT_TRUE(world()->isPaused()) << "the player's pause after the replay is taken";
}

} // namespace
} // namespace ZUNO
