#include "World.h"

#include "Config.h"
#include "Country.h"
#include "IAudioManager.h"
#include "Missile.h"
#include "Transit.h"
#include "Zuno.h"
#include "support/CountryTestPeer.h"
#include "support/RecordingAudioManager.h"
#include "support/WorldTestPeer.h"
#include "support/ZunoFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace ZUNO
{
namespace
{

// A country that records the ticks of every update and can run a test's action inside its update.
class TickRecordingCountry final : public Country
{
public:
    explicit TickRecordingCountry(const std::string& code) : Country(code) {}
    void update(int ticks) override
    {
        received.push_back(ticks);
        if (during)
            during(*this);
        Country::update(ticks);
    }

    std::vector<int> received;
    std::function<void(Country&)> during;
};

class WorldUpdateTest : public ZunoFixture
{
protected:
    void SetUp() override
    {
        init.countryfactory = [](const std::string& code) { return new TickRecordingCountry(code); };
        init.audio = &audio;
        ZunoFixture::SetUp();
        startGame("EUR");
        step(1000);
    }

    TickRecordingCountry& recorder(const std::string& code)
    {
        return static_cast<TickRecordingCountry&>(*country(code));
    }
    int lastTicks(const std::string& code) { return recorder(code).received.back(); }
    long long worldtime() { return WorldTestPeer::worldtime(*world()); }

    RecordingAudioManager audio;
};

struct CalendarCase
{
    int speed;
    long long step;
    long long seconds;
};

// The calendar advances by speed x elapsed / 1000 at every update, the remainder dropped each time.
TEST_F(WorldUpdateTest, CalendarAndTicksFollowTheSpeed)
{
    const CalendarCase cases[] = {{4000, 50, 200}, {1500, 33, 49}, {1000, 999, 999}, {64000, 1000, 64000}};
    for (const CalendarCase& c : cases)
    {
        SCOPED_TRACE(c.speed);
        ASSERT_TRUE(Config::UpdateSpeedup(c.speed));
        const long long before = worldtime();
        const long long time = world()->getTime();
        step(c.step);
        EXPECT_EQ(worldtime() - before, c.seconds);
        EXPECT_EQ(world()->getTime() - time, c.step);
        for (const auto& entry : world()->getCountryList())
            EXPECT_EQ(static_cast<TickRecordingCountry*>(entry.second)->received.back(), c.step) << entry.first;
    }
    // Truncated at every update: two 33 ms steps at 1500 give 2 x 49, not 99.
    ASSERT_TRUE(Config::UpdateSpeedup(1500));
    const long long before = worldtime();
    step(33);
    step(33);
    EXPECT_EQ(worldtime() - before, 98);
}

// The reset clock read 0, so the first reading above 0 (1000 ms in SetUp) fixed the calendar at the start
// date plus the whole seconds the clock showed, and booked no running time.
TEST_F(WorldUpdateTest, FirstNonZeroClockReadingFixesTheCalendar)
{
    EXPECT_EQ(worldtime(), Config::START_DATE + 1);
    EXPECT_EQ(world()->getTime(), 1000);
    EXPECT_EQ(lastTicks("EUR"), 0);
}

TEST_F(WorldUpdateTest, PausedWorldStandsStillAndResumeBooksThePauseAsPaused)
{
    step(500);
    const long long date = worldtime();
    const long long time = world()->getTime();
    world()->pause();
    step(50);
    EXPECT_EQ(worldtime(), date);
    EXPECT_EQ(world()->getTime(), time);
    EXPECT_EQ(lastTicks("EUR"), 0);
    EXPECT_TRUE(world()->isPaused());

    // An hour at the prompt before "resume": none of it becomes running time.
    clock()->advance(3600000);
    world()->resume();
    EXPECT_FALSE(world()->isPaused());
    EXPECT_EQ(lastTicks("EUR"), 0);
    EXPECT_EQ(worldtime(), date);
    EXPECT_EQ(world()->getTime(), time);

    step(50);
    EXPECT_EQ(lastTicks("EUR"), 50);
    EXPECT_EQ(world()->getTime(), time + 50);
    EXPECT_EQ(worldtime(), date + 200);
}

TEST_F(WorldUpdateTest, PauseBooksTheTimeUpToTheSwitchAsRunning)
{
    const long long time = world()->getTime();
    clock()->advance(70);
    world()->pause();
    EXPECT_EQ(lastTicks("EUR"), 70);
    EXPECT_EQ(world()->getTime(), time + 70);
}

// A clock that steps back (a wall clock adjusted, a save loaded with a rounded clock) books no time and
// never moves lasttime back; time runs again once the clock passes its old reading.
TEST_F(WorldUpdateTest, ClockSteppingBackCountsAsNoTime)
{
    const long long date = worldtime();
    const long long time = world()->getTime();
    const long long last = WorldTestPeer::lasttime(*world());
    step(-600);
    EXPECT_EQ(lastTicks("EUR"), 0);
    EXPECT_EQ(worldtime(), date);
    EXPECT_EQ(world()->getTime(), time);
    EXPECT_EQ(WorldTestPeer::lasttime(*world()), last);
    step(700);
    EXPECT_EQ(lastTicks("EUR"), 100);
    EXPECT_EQ(world()->getTime(), time + 100);
}

// Weeks without an update hand the countries the largest int, never a wrapped negative value.
TEST_F(WorldUpdateTest, LongIdleIsClampedToTheLargestTickCount)
{
    step(5000000000LL);
    EXPECT_EQ(lastTicks("EUR"), INT_MAX);
    EXPECT_EQ(world()->getTime(), 1000 + 5000000000LL);
}

TEST_F(WorldUpdateTest, TotalsAreTakenBeforeTheCountriesMove)
{
    CountryTestPeer::zunoit(*country("WAF")) = 3;
    CountryTestPeer::zunoweaponlevel(*country("WAF")) = 4;
    CountryTestPeer::zunonuclearlevel(*country("WAF")) = 2;
    CountryTestPeer::hackcounter(*country("WAF")) = 100;
    CountryTestPeer::warcount(*country("CAN")) = 5;
    // Changed during this update's country steps: not seen before the next update.
    recorder("AUS").during = [](Country& c) { CountryTestPeer::population(c) = 0; };
    const long long population = world()->totalPopulation();
    step(10);
    EXPECT_EQ(world()->getZunoITLevel(), 1 + 3);
    EXPECT_EQ(world()->getZunoWeaponLevel(), 4);
    EXPECT_EQ(world()->getZunoNukeLevel(), 2);
    EXPECT_EQ(world()->getHackingCount(), 1);
    EXPECT_EQ(world()->getWarCount(), 5);
    EXPECT_EQ(world()->getTotalInstances(), 1);
    EXPECT_EQ(world()->totalPopulation(), population);
    recorder("AUS").during = nullptr;
    step(10);
    EXPECT_EQ(world()->totalPopulation(), population - 40000000);
}

// No flag remembers the notice: every update at or past the date repeats it.
TEST_F(WorldUpdateTest, ArmageddonIsNoticedFromTheDateOnAtEveryUpdate)
{
    WorldTestPeer::worldtime(*world()) = Config::ARMAGEDDON_DATE - 1;
    world()->update();
    EXPECT_EQ(ui()->armageddons, 0);
    WorldTestPeer::worldtime(*world()) = Config::ARMAGEDDON_DATE;
    world()->update();
    EXPECT_EQ(ui()->armageddons, 1);
    world()->pause();
    EXPECT_EQ(ui()->armageddons, 2);
}

TEST_F(WorldUpdateTest, LossOfTheLastInstanceEndsTheGameOnTheNextUpdate)
{
    recorder("EUR").during = [](Country& c) { CountryTestPeer::instance(c) = false; };
    step(10);
    EXPECT_EQ(ui()->gameovers, 0);
    EXPECT_FALSE(driver()->isQuitting());
    recorder("EUR").during = nullptr;
    step(10);
    EXPECT_EQ(ui()->gameovers, 1);
    EXPECT_EQ(ui()->wins, 0);
    EXPECT_TRUE(driver()->isQuitting());
}

TEST_F(WorldUpdateTest, LastHumanGoneIsAWinAndBothEndsReportTheLossFirst)
{
    for (const auto& entry : world()->getCountryList())
        CountryTestPeer::population(*entry.second) = 0;
    step(10);
    EXPECT_EQ(ui()->wins, 1);
    EXPECT_EQ(ui()->gameovers, 0);

    ui()->calls.clear();
    CountryTestPeer::instance(*country("EUR")) = false;
    step(10);
    const std::vector<std::string> ends(ui()->calls.begin(), ui()->calls.end());
    EXPECT_EQ(ends, (std::vector<std::string>{"gameOver", "win"}));
}

TEST_F(WorldUpdateTest, WarSoundRepeatsWhileAnyWarRunsAndStopsAfterTheLast)
{
    audio.clear();
    step(10);
    EXPECT_TRUE(audio.calls.empty());

    CountryTestPeer::war(*country("WAF")).push_back(country("NEA"));
    step(10);
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"playSound war.wav 0"}));
    step(10);
    EXPECT_EQ(audio.count("playSound war.wav 0"), 1) << "started once, kept playing";

    CountryTestPeer::war(*country("WAF")).clear();
    step(10);
    EXPECT_EQ(audio.count("stopSound war.wav"), 1);
    step(10);
    EXPECT_EQ(audio.count("stopSound war.wav"), 1);
}

TEST_F(WorldUpdateTest, LaunchAlarmStopsOnceNoMissileIsInFlight)
{
    CountryTestPeer::distance(*country("EUR"))["WAF"] = 30;
    CountryTestPeer::zunonuclearlevel(*country("EUR")) = 2;
    Missile* m = new Missile("EUR", "WAF", 1, Transit::ZUNO);
    m->initialize();
    world()->addMissile(m);
    audio.playing.push_back(IAudioManager::SoundNuclearLaunch);
    audio.clear();
    step(540);
    EXPECT_EQ(audio.count("stopSound longalarm.wav"), 0);
    step(1);
    EXPECT_TRUE(world()->getMissiles().empty());
    EXPECT_EQ(audio.count("stopSound longalarm.wav"), 1);
}

TEST_F(WorldUpdateTest, SwitchedOffSoundsAreNotTouched)
{
    audio.disableSounds();
    CountryTestPeer::war(*country("WAF")).push_back(country("NEA"));
    audio.clear();
    step(10);
    EXPECT_TRUE(audio.calls.empty());
    EXPECT_EQ(audio.queries, 0);
}

// An arrival may start another move (warfare relieves, a strike retaliates): the walk stays valid, and
// the newcomer waits for its own arrival time.
TEST_F(WorldUpdateTest, ArrivalThatStartsAnotherMoveKeepsTheWalkValid)
{
    class RelayTransit final : public Transit
    {
    public:
        explicit RelayTransit(World* world) : world(world) {}
        bool hasArrived() override
        {
            if (!arrived)
            {
                arrived = true;
                world->moveArmy("EUR", "WAF", 1);
            }
            return true;
        }
        World* world;
    };
    WorldTestPeer::transits(*world()).push_back(new RelayTransit(world()));
    WorldTestPeer::transits(*world()).push_back(new RelayTransit(world()));
    const int weapons = CountryTestPeer::weaponlevel(*country("EUR"));
    step(1);
    ASSERT_EQ(world()->getTransits().size(), 2u);
    for (const Transit* t : world()->getTransits())
        EXPECT_EQ(t->amount, 1);
    EXPECT_EQ(CountryTestPeer::weaponlevel(*country("EUR")), weapons - 2);
}

TEST_F(WorldUpdateTest, MoveOfZeroArmiesIsRefusedWithOneLine)
{
    EXPECT_FALSE(world()->moveZunoArmy("EUR", "WAF", 0));
    EXPECT_EQ(ui()->messages.back(), "ERROR: Can't move 0 armies from EUR to WAF");
    EXPECT_TRUE(world()->getTransits().empty());
}

TEST_F(WorldUpdateTest, ExtinctionRateFollowsTheTotalOfTheLastUpdate)
{
    EXPECT_EQ(world()->calcExtinctionRate(), 0);
    for (const auto& entry : world()->getCountryList())
        CountryTestPeer::population(*entry.second) = CountryTestPeer::origpopulation(*entry.second) / 2;
    EXPECT_EQ(world()->calcExtinctionRate(), 0) << "the rate lags until the next update";
    step(10);
    EXPECT_EQ(world()->calcExtinctionRate(), 50);
    for (const auto& entry : world()->getCountryList())
        CountryTestPeer::population(*entry.second) = 0;
    step(10);
    EXPECT_EQ(world()->calcExtinctionRate(), 100);
}

// A world without any audio manager (the console program) updates without touching sound.
class WorldWithoutAudioTest : public ZunoFixture
{
};

TEST_F(WorldWithoutAudioTest, UpdatesWithoutAnAudioManager)
{
    startGame("EUR");
    CountryTestPeer::war(*country("WAF")).push_back(country("NEA"));
    step(1000);
    step(10);
    EXPECT_EQ(ui()->gameovers, 0);
}

} // namespace
} // namespace ZUNO
