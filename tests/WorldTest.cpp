/*
 * Checks the world that the fixture builds: its eighteen countries with their table values,
 * distances and attitudes, and the clock-driven update that moves the calendar, hands ticks to
 * countries, lands transits, plays sounds and detects the game's end. Each fixture swaps in a
 * country subclass through the initializer's factory before the base SetUp builds the world, so
 * tests can see what each update hands a country or can run an action inside it. Time is driven by
 * the fixture's controllable clock through step and advance. Peers reach private world and country
 * state, both to read it and to set it up directly. Save records are checked by writing them and
 * reading them back.
 */
#include "World.h"

#include "Config.h"
#include "Country.h"
#include "IAudioManager.h"
#include "Missile.h"
#include "Transit.h"
#include "Zuno.h"
#include "support/CountryTestPeer.h"
#include "support/RecordingAudioManager.h"
#include "support/StreamCapture.h"
#include "support/WorldTestPeer.h"
#include "support/ZunoFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace ZUNO
{
namespace
{

// Alphabetical, the order in which the world's country list iterates; index i here is column i of
// the distance grid below.
const char* const CODES[] = {"AUS", "BRA", "CAF", "CAN", "EUR", "GRN", "IND", "LAM", "NEA",
                             "NMR", "OCE", "RRU", "SAF", "SAS", "SNR", "UEA", "USA", "WAF"};

// A country that records the ticks each update hands it.
class TickRecordingCountry : public Country
{
public:
    explicit TickRecordingCountry(const std::string& code) : Country(code) {}
    // Only records the ticks and never calls Country::update, so populations, levels and wars stay
    // where the table or the test put them.
    void update(int ticks) override { received.push_back(ticks); }
    std::vector<int> received;
};

// Setting the factory before ZunoFixture::SetUp means the world built there holds only
// TickRecordingCountry objects.
class WorldTest : public ZunoFixture
{
protected:
    void SetUp() override
    {
        init.countryfactory = [](const std::string& code) { return new TickRecordingCountry(code); };
        ZunoFixture::SetUp();
    }

    std::vector<int>& ticksOf(const std::string& code)
    {
        // The static_cast holds only because this fixture's factory created every country; a test
        // that rebuilds the world with another factory must not call this.
        return static_cast<TickRecordingCountry*>(country(code))->received;
    }
    // The calendar in game seconds, read through the peer rather than through the formatted date.
    long long worldtime() { return WorldTestPeer::worldtime(*world()); }
};

// Besides the order, this checks that each map key equals the country's own code and that lookup
// is exact and case-sensitive: an unknown code, a lower-case code and the empty string all give
// null.
TEST_F(WorldTest, HoldsTheEighteenCountriesInCodeOrder)
{
    std::vector<std::string> codes;
    for (const auto& entry : world()->getCountryList())
    {
        codes.push_back(entry.first);
        EXPECT_EQ(entry.second->getCode(), entry.first);
    }
    EXPECT_EQ(codes, std::vector<std::string>(std::begin(CODES), std::end(CODES)));
    EXPECT_EQ(world()->getCountry("XXX"), nullptr);
    EXPECT_EQ(world()->getCountry("eur"), nullptr);
    EXPECT_EQ(world()->getCountry(""), nullptr);
}

TEST_F(WorldTest, CountriesAreCreatedInTableOrder)
{
    std::vector<std::string> created;
    // Each creation call is logged as "createCountry CODE"; the prefix is 14 characters long, so
    // substr(14) leaves the code.
    for (const std::string& call : init.calls)
        if (call.rfind("createCountry ", 0) == 0)
            created.push_back(call.substr(14));
    // This creation order differs from the alphabetical order in which the list is later iterated.
    EXPECT_EQ(created,
              (std::vector<std::string>{"EUR", "WAF", "SAF", "NEA", "NMR", "RRU", "SNR", "CAF", "IND", "UEA",
                                        "OCE", "AUS", "GRN", "CAN", "USA", "LAM", "BRA", "SAS"}));
}

// One expected table row; it is compared against both the current and the original population,
// because nothing has run yet.
struct CountryRow
{
    const char* code;
    const char* name;
    long long population;
    int it;
    int weapon;
    int nuclear;
    float growth;
};

// Every country must start exactly as its row says, with no instance and zero IT level of its own.
TEST_F(WorldTest, EveryCountryGetsItsTableValues)
{
    const CountryRow rows[] = {
        {"EUR", "European Union", 700000000, 50, 50, 30, 0.3f},
        {"WAF", "Western Africa", 400000000, 15, 10, 0, 2.8f},
        {"SAF", "South Africa", 400000000, 25, 25, 10, 1.2f},
        {"NEA", "New Eastern Africa", 400000000, 12, 10, 0, 2.0f},
        {"NMR", "New Moslim Realm", 580000000, 35, 25, 0, 1.5f},
        {"RRU", "Red Russia", 120000000, 60, 60, 60, -0.4f},
        {"SNR", "Siberia-New Russia", 100000000, 42, 40, 0, -0.8f},
        {"CAF", "Central Asian Federation", 100000000, 30, 25, 0, 1.0f},
        {"IND", "India", 1400000000, 40, 50, 40, 1.3f},
        {"UEA", "United Eastern Asia", 1800000000, 55, 50, 45, 0.5f},
        {"OCE", "Oceania", 310000000, 45, 10, 0, 1.4f},
        {"AUS", "Australia", 40000000, 48, 20, 0, 1.0f},
        {"GRN", "Greenland", 1000000, 10, 2, 0, 0.6f},
        {"CAN", "Canada", 50000000, 42, 20, 0, 0.8f},
        {"USA", "United States of America", 400000000, 50, 65, 60, 0.9f},
        {"LAM", "Latin America", 200000000, 30, 15, 0, 1.1f},
        {"BRA", "Brazil", 250000000, 42, 15, 0, 1.2f},
        {"SAS", "South American States", 120000000, 35, 15, 0, 1.1f},
    };
    long long total = 0;
    for (const CountryRow& row : rows)
    {
        SCOPED_TRACE(row.code);
        Country* c = country(row.code);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->getName(), row.name);
        EXPECT_EQ(c->getPopulation(), row.population);
        EXPECT_EQ(CountryTestPeer::origpopulation(*c), row.population);
        EXPECT_EQ(c->getITLevel(), row.it);
        EXPECT_EQ(c->getWeaponLevel(), row.weapon);
        EXPECT_EQ(c->getNuclearLevel(), row.nuclear);
        // Knowing the nuke follows from the nuclear level alone: it is set exactly where that
        // level is above zero, as for EUR, SAF, RRU, IND, UEA and USA.
        EXPECT_EQ(CountryTestPeer::knowsnuke(*c), row.nuclear > 0);
        EXPECT_FLOAT_EQ(CountryTestPeer::growth(*c), row.growth);
        EXPECT_FALSE(c->hasInstance());
        EXPECT_EQ(c->zunoITLevel(), 0);
        total += row.population;
    }
    // The sum of the eighteen rows; the totals test below expects the same 7371000000 from the
    // world.
    EXPECT_EQ(total, 7371000000LL);
}

// The whole distance grid, row by row in the order AUS ... WAF.
// What is known of the countries before any world is built is what a built world holds.
TEST_F(WorldTest, StartingCountriesAreTheBuiltWorlds)
{
    // Compared by size and then by each code's population, so no extra country can hide in either
    // list.
    const auto starting = World::startingCountries();
    ASSERT_EQ(starting.size(), world()->getCountryList().size());
    for (const auto& entry : starting)
    {
        ASSERT_NE(country(entry.first), nullptr) << entry.first;
        EXPECT_EQ(country(entry.first)->getPopulation(), entry.second) << entry.first;
    }
}

// Rows are keyed by code and columns follow CODES, so row.second[i] is the distance to CODES[i].
TEST_F(WorldTest, DistancesAreTheGridAndSymmetric)
{
    const std::map<std::string, std::vector<int>> grid = {
        // AUS  BRA  CAF  CAN  EUR  GRN  IND  LAM  NEA  NMR  OCE  RRU  SAF  SAS  SNR  UEA  USA  WAF
        {"AUS", {0, 420, 374, 500, 520, 670, 268, 340, 371, 400, 130, 453, 387, 280, 370, 290, 400, 488}},
        {"BRA", {420, 0, 450, 306, 320, 340, 460, 158, 314, 366, 410, 470, 275, 99, 570, 500, 250, 230}},
        {"CAF", {374, 450, 0, 560, 183, 326, 105, 530, 167, 84, 242, 88, 278, 520, 129, 133, 540, 230}},
        {"CAN", {500, 306, 560, 0, 357, 200, 530, 180, 470, 478, 440, 400, 506, 380, 430, 420, 78, 362}},
        {"EUR", {520, 320, 183, 357, 0, 157, 262, 371, 180, 133, 408, 166, 266, 408, 295, 312, 350, 117}},
        {"GRN", {670, 340, 326, 200, 157, 0, 420, 314, 324, 289, 560, 280, 395, 430, 420, 450, 260, 226}},
        {"IND", {268, 460, 105, 530, 262, 420, 0, 450, 164, 135, 145, 188, 250, 470, 160, 100, 500, 266}},
        {"LAM", {340, 158, 530, 180, 371, 314, 450, 0, 436, 460, 360, 530, 417, 217, 500, 410, 106, 320}},
        {"NEA", {371, 314, 167, 470, 180, 324, 164, 436, 0, 87, 285, 228, 116, 374, 293, 255, 476, 118}},
        {"NMR", {400, 366, 84, 478, 133, 289, 135, 460, 87, 0, 282, 136, 202, 434, 214, 207, 482, 145}},
        {"OCE", {130, 410, 242, 440, 408, 560, 145, 360, 285, 282, 0, 320, 336, 410, 240, 150, 380, 400}},
        {"RRU", {453, 470, 88, 400, 166, 280, 188, 530, 228, 136, 320, 0, 336, 550, 139, 190, 500, 248}},
        {"SAF", {387, 275, 278, 506, 266, 395, 250, 417, 116, 202, 336, 336, 0, 306, 390, 345, 470, 168}},
        {"SAS", {280, 99, 520, 380, 408, 430, 470, 217, 374, 434, 410, 550, 306, 0, 600, 520, 314, 304}},
        {"SNR", {370, 570, 129, 430, 295, 420, 160, 500, 293, 214, 240, 139, 390, 600, 0, 88, 440, 360}},
        {"UEA", {290, 500, 133, 420, 312, 450, 100, 410, 255, 207, 150, 190, 345, 520, 88, 0, 460, 345}},
        {"USA", {400, 250, 540, 78, 350, 260, 500, 106, 476, 482, 380, 500, 470, 314, 440, 460, 0, 355}},
        {"WAF", {488, 230, 230, 362, 117, 226, 266, 320, 118, 145, 400, 248, 168, 304, 360, 345, 355, 0}},
    };
    for (const auto& row : grid)
    {
        Country* from = country(row.first);
        ASSERT_NE(from, nullptr);
        // Each country holds a distance to all 18 codes, itself included, at 0.
        EXPECT_EQ(CountryTestPeer::distance(*from).size(), 18u) << row.first;
        for (int i = 0; i < 18; ++i)
        {
            EXPECT_EQ(world()->getDistance(row.first, CODES[i]), row.second[i])
                << row.first << " -> " << CODES[i];
            // Symmetry is checked in both directions for every pair, so a single asymmetric entry
            // in the world's data fails here even when the row above matches.
            EXPECT_EQ(world()->getDistance(row.first, CODES[i]), world()->getDistance(CODES[i], row.first));
        }
    }
}

// An unknown first code gives -1; an unknown second code reads 0 and is not added to the country's map.
TEST_F(WorldTest, DistanceWithUnknownCodes)
{
    // Both unknown-first cases return -1, including the empty pair, whereas an unknown second code
    // returns 0.
    EXPECT_EQ(world()->getDistance("XXX", "EUR"), -1);
    EXPECT_EQ(world()->getDistance("", ""), -1);
    EXPECT_EQ(world()->getDistance("EUR", "XXX"), 0);
    EXPECT_EQ(world()->getDistance("EUR", "a,b!#\n"), 0);
    // Still 18 after the lookups above, so looking up unknown destinations must not insert map
    // entries.
    EXPECT_EQ(CountryTestPeer::distance(*country("EUR")).size(), 18u);
}

TEST_F(WorldTest, RelationsAndDefaultAttitudes)
{
    using Attitudes = CodeTable;
    // Later rows win (CAN toward USA ends at 20); relations are not symmetric.
    EXPECT_EQ(country("CAN")->getRelation("USA"), 20);
    // Relations are directional: CAN gives USA 20, but USA gives CAN 40.
    EXPECT_EQ(country("USA")->getRelation("CAN"), 40);
    EXPECT_EQ(CountryTestPeer::diplomacy(*country("WAF")), (Attitudes{{"NEA", 10}, {"SAF", 10}}));
    EXPECT_EQ(CountryTestPeer::diplomacy(*country("USA")),
              (Attitudes{{"CAN", 40}, {"EUR", 20}, {"NMR", -60}, {"UEA", -35}, {"WAF", 0}}));
    // clang-format off
    EXPECT_EQ(CountryTestPeer::diplomacy(*country("EUR")),
              (Attitudes{{"GRN", 0},
                         {"IND", 0},
                         {"LAM", 0},
                         {"NEA", 0},
                         {"NMR", 0},
                         {"OCE", 0},
                         {"RRU", 10},
                         {"SAF", 0},
                         {"SAS", 0},
                         {"SNR", 0},
                         {"UEA", 0},
                         {"USA", 20},
                         {"WAF", 0}}));
    EXPECT_EQ(CountryTestPeer::diplomacy(*country("UEA")), (Attitudes{{"SNR", 10}, {"USA", -10}, {"WAF", 0}}));
    EXPECT_EQ(CountryTestPeer::diplomacy(*country("NEA")),
              (Attitudes{{"NMR", 0}, {"OCE", 0}, {"RRU", 0}, {"SAF", 10}, {"SAS", 0}, {"SNR", 0},
                         {"UEA", 0}, {"USA", 0}, {"WAF", 10}}));
    // clang-format on
    // AUS, the first code, has a neutral entry toward every other country and none toward itself.
    const Attitudes& aus = CountryTestPeer::diplomacy(*country("AUS"));
    // 17 entries, one for each of the other countries, with no entry toward AUS itself.
    EXPECT_EQ(aus.size(), 17u);
    EXPECT_EQ(aus.count("AUS"), 0u);
    EXPECT_EQ(aus.at("BRA"), 0);
}

TEST_F(WorldTest, ConstructionLogsTheCodesInTableOrder)
{
    // The world is rebuilt under a fresh initializer, so that construction happens while the
    // capture is active and after the verbosity is set.
    Zuno::destroy();
    Logger::setVerbosity(INFO);
    TestInitializer other;
    StreamCapture out(std::cout);
    Zuno::instance()->initialize(&other);
    // Each code is followed by a space, the last one included, before the line ends.
    EXPECT_EQ(out.str(), "Z.U.N.O. version 0.0.7\nCreating World\n"
                         "EUR WAF SAF NEA NMR RRU SNR CAF IND UEA OCE AUS GRN CAN USA LAM BRA SAS \n"
                         "Countries created\n");
}

class CountingCountry : public Country
{
public:
    // Holds a reference to the test's vector, so that vector must outlive the world that owns
    // these countries.
    CountingCountry(const std::string& code, std::vector<std::string>& deleted)
        : Country(code), deleted(deleted)
    {
    }
    ~CountingCountry() override { deleted.push_back(getCode()); }

private:
    std::vector<std::string>& deleted;
};

TEST_F(WorldTest, DestructionDeletesEveryCountryInCodeOrder)
{
    std::vector<std::string> deleted;
    Zuno::destroy();
    TestInitializer other;
    // The lambda captures deleted by reference; Zuno::destroy below runs the destructors while
    // deleted is still in scope.
    other.countryfactory = [&deleted](const std::string& code) { return new CountingCountry(code, deleted); };
    Zuno::instance()->initialize(&other);
    Logger::setVerbosity(DEBUG);
    StreamCapture out(std::cout);
    Zuno::destroy();
    // Deletion follows the list's alphabetical order, not the creation order checked earlier.
    EXPECT_EQ(deleted, std::vector<std::string>(std::begin(CODES), std::end(CODES)));
    // rfind with position 0 matches only at the start, so this checks that the debug log begins
    // with the first two clean-ups, AUS and then BRA.
    EXPECT_EQ(out.str().rfind("Cleaning up: AUS\nCleaning up: BRA\n", 0), 0u) << out.str();
}

// getDate reads the local time zone, as ctime does.
class WorldDateTest : public WorldTest
{
protected:
    void SetUp() override
    {
        // TZ is saved before it is overwritten, so TearDown can put back the exact value, or
        // remove the variable if it was unset.
        const char* tz = getenv("TZ");
        hadtz = tz != nullptr;
        if (hadtz)
            savedtz = tz;
        // UTC is set before the world is built, so every expected date below is a UTC wall-clock
        // time.
        setTimeZone("UTC");
        WorldTest::SetUp();
    }
    void TearDown() override
    {
        // The world is torn down first and the zone is restored after it, the reverse of SetUp.
        WorldTest::TearDown();
        if (hadtz)
            setenv("TZ", savedtz.c_str(), 1);
        else
            unsetenv("TZ");
        // tzset is needed after both setenv and unsetenv, or the C library keeps using the zone it
        // cached.
        tzset();
    }
    static void setTimeZone(const char* tz)
    {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    bool hadtz = false;
    std::string savedtz;
};

TEST_F(WorldDateTest, ShowsTheCalendarLikeCtimeWithoutTheWeekday)
{
    struct Case
    {
        long long worldtime;
        const char* text;
    };
    // The second case adds 10 days plus 3661 seconds (1 h, 1 min, 1 s) to Jan 24 00:00:00, giving
    // Feb 3 01:01:01. Days below 10 are padded with a space, as ctime pads them.
    const Case cases[] = {
        {Config::START_DATE, "Jan 24 00:00:00 2022"},
        {Config::START_DATE + 10 * 86400 + 3661, "Feb  3 01:01:01 2022"},
        {Config::ARMAGEDDON_DATE, "Jan  9 12:00:00 2038"},
        {Config::ARMAGEDDON_DATE + 86400LL * 365 * 100, "Dec 16 12:00:00 2137"},
        {0, "Jan  1 00:00:00 1970"},
    };
    for (const Case& c : cases)
    {
        WorldTestPeer::worldtime(*world()) = c.worldtime;
        EXPECT_EQ(world()->getDate(), c.text);
    }
    // Another zone moves the clock face (a POSIX zone string needs no zone database).
    setTimeZone("XST-2");
    WorldTestPeer::worldtime(*world()) = Config::START_DATE;
    EXPECT_EQ(world()->getDate(), "Jan 24 02:00:00 2022");
}

TEST_F(WorldDateTest, FirstUpdateFixesTheCalendarAtTheStartDate)
{
    // Starting the game alone fixes the calendar at the start date, not at some earlier time.
    startGame("EUR");
    EXPECT_EQ(world()->getDate(), "Jan 24 00:00:00 2022");
}

// The calendar starts at START_DATE plus the whole seconds the clock shows at the first non-zero reading.
TEST_F(WorldTest, FirstNonZeroReadingFixesLasttimeAndTheCalendar)
{
    // Right after the start the calendar sits exactly on START_DATE.
    startGame("EUR");
    EXPECT_EQ(worldtime(), Config::START_DATE);
    step(2500);
    // The 2500 ms reading contributes only its 2 whole seconds: START_DATE + 2, not speed times
    // elapsed time.
    EXPECT_EQ(worldtime(), Config::START_DATE + 2);
    EXPECT_EQ(WorldTestPeer::lasttime(*world()), 2500);
    EXPECT_EQ(world()->getTime(), 2500);
    // Both updates that EUR has seen hand it 0 ticks, even though getTime already shows 2500.
    EXPECT_EQ(ticksOf("EUR"), (std::vector<int>{0, 0}));
}

// One calendar case: at this speed, a step of ms milliseconds moves the calendar by exactly this
// many seconds.
struct CalendarCase
{
    int speed;
    long long ms;
    long long seconds;
};

TEST_F(WorldTest, CalendarAdvancesBySpeedTimesElapsedTruncated)
{
    const CalendarCase cases[] = {
        {4000, 50, 200}, {1500, 33, 49}, {4000, 1, 4}, {1000, 999, 999}, {64000, 7, 448}};
    startGame("EUR");
    // The first non-zero reading is taken here, so that every case below measures ordinary running
    // time.
    step(1000);
    for (const CalendarCase& c : cases)
    {
        SCOPED_TRACE(c.speed);
        Config::UpdateSpeedup(c.speed);
        const long long before = worldtime();
        const long long timebefore = world()->getTime();
        ticksOf("AUS").clear();
        step(c.ms);
        EXPECT_EQ(worldtime() - before, c.seconds);
        EXPECT_EQ(world()->getTime() - timebefore, c.ms);
        // Each step is one update that hands the countries exactly the elapsed milliseconds as
        // ticks.
        EXPECT_EQ(ticksOf("AUS"), (std::vector<int>{static_cast<int>(c.ms)}));
    }
}

TEST_F(WorldTest, PausedWorldStandsStillAndResumeDoesNotBookThePause)
{
    startGame("EUR");
    step(1000);
    step(500);
    // Running time stands at 1500, from the 1000 ms and 500 ms steps.
    const long long date = worldtime();
    EXPECT_EQ(world()->getTime(), 1500);

    clock()->advance(200);
    world()->pause(); // books the 200 ms before the switch as running time
    EXPECT_TRUE(world()->isPaused());
    EXPECT_EQ(world()->getTime(), 1700);
    // At the default speed the 200 ms booked by pause add 200*4 = 800 calendar seconds.
    EXPECT_EQ(worldtime(), date + 800);

    ticksOf("WAF").clear();
    step(3000);
    clock()->advance(4000);
    world()->resume();
    EXPECT_FALSE(world()->isPaused());
    EXPECT_EQ(world()->getTime(), 1700);
    EXPECT_EQ(worldtime(), date + 800);
    // Paused time is the 3000 ms step plus the 4000 ms advance, 7000 in all, and none of it
    // reaches getTime or the calendar.
    EXPECT_EQ(WorldTestPeer::pausedtime(*world()), 7000);
    // The updates WAF sees while the world is paused hand it 0 ticks.
    EXPECT_EQ(ticksOf("WAF"), (std::vector<int>{0, 0}));

    step(100);
    EXPECT_EQ(world()->getTime(), 1800);
    // Running resumes from 1700: 100 ms more gives 1800 and adds 400 seconds, on top of the
    // earlier 800.
    EXPECT_EQ(worldtime(), date + 1200);
}

// A clock that goes back (or reads below zero) counts as no time passing; lasttime never goes back.
TEST_F(WorldTest, ClockGoingBackMovesNothing)
{
    startGame("EUR");
    step(5000);
    const long long date = worldtime();
    // The clock drops from 5000 to 2000, which counts as no time passing.
    clock()->advance(-3000);
    world()->update();
    EXPECT_EQ(WorldTestPeer::lasttime(*world()), 5000);
    EXPECT_EQ(worldtime(), date);
    // The backward update still reaches the countries, handing them 0 ticks.
    EXPECT_EQ(ticksOf("EUR").back(), 0);
    clock()->advance(3500);
    world()->update();
    EXPECT_EQ(world()->getTime(), 5500);
    // Ticks resume only once the clock passes the last reading: 5500 - 5000 = 500 ms, which at 4
    // seconds per ms is 2000 seconds.
    EXPECT_EQ(worldtime(), date + 2000);
}

// The console's clock follows the wall clock, which the system may set back, even below the moment the
// game started. A save taken then must still load, and the loaded game runs on from where it stood.
TEST_F(WorldTest, SaveWhileTheClockIsBehindLoadsAndRunsOn)
{
    struct Case
    {
        const char* what;
        long long back; // below the reading of the last update
    };
    // The second case sets the clock below zero. In the first iteration the clock reads 5000 after
    // the step, so going back 65000 ends at -60000.
    const Case cases[] = {{"behind the last update", 3000}, {"below the clock's zero", 65000}};
    startGame("EUR");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        step(5000);
        const long long running = world()->getTime();
        clock()->advance(-c.back);
        world()->update();
        const std::string record = world()->getSaveString();

        ASSERT_TRUE(world()->loadFromString(record)) << record;
        // The reloaded world keeps the running time it had when saved, however far the clock had
        // fallen behind.
        EXPECT_EQ(world()->getTime(), running);
        step(1000);
        // Running on after the load adds exactly the next step's 1000 ms.
        EXPECT_EQ(world()->getTime(), running + 1000);
    }
}

// At speed 1 a gap of 40 days stays far from the end of time, and still does not fit an int.
TEST_F(WorldTest, HugeGapIsHandedToCountriesAsTheLargestInt)
{
    startGame("EUR");
    step(1000);
    Config::UpdateSpeedup(1);
    // 40 days is 3,456,000,000 ms, above INT_MAX (2,147,483,647), yet at speed 1 it moves the
    // calendar only 3,456,000 seconds.
    step(40LL * 24 * 3600 * 1000);
    // The tick count is clamped to INT_MAX rather than wrapped to a negative int.
    EXPECT_EQ(ticksOf("EUR").back(), INT_MAX);
}

// Whatever the step, the world runs exactly up to the end of time and no further: the countries get the
// ticks that bring the calendar there, the rest of the step stands still, and the update after it
// notices Armageddon with the calendar on the date.
TEST_F(WorldTest, NoStepCarriesTheWorldPastTheEndOfTime)
{
    struct Case
    {
        const char* what;
        long long step;   // clock milliseconds per update
        long long before; // calendar seconds short of the end at the start
    };
    const long long DAY = 24LL * 3600 * 1000;
    // In "a second", before is 3 days plus 1 s = 259201 s. "A step that lands on the date" starts
    // 28000 s short, and at 4000 s per 1000 ms step it arrives in exactly 7 steps.
    const Case cases[] = {{"a second", 1000, 3 * 24 * 3600 + 1},
                          {"a day", DAY, 40LL * 24 * 3600},
                          {"a year", 365 * DAY, Config::ARMAGEDDON_DATE - Config::START_DATE},
                          {"10^12 ms", 1000000000000LL, Config::ARMAGEDDON_DATE - Config::START_DATE},
                          {"a step that lands on the date", 1000, 4000 * 7}};
    startGame("EUR");
    step(1000);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The calendar is set straight to the case's distance from the end of time, leaving the
        // clock and running time as they were.
        WorldTestPeer::worldtime(*world()) = Config::ARMAGEDDON_DATE - c.before;
        const long long running = world()->getTime();
        ticksOf("EUR").clear();
        int updates = 0;
        // The cap of 1000 updates stops the loop if the calendar never reaches the date.
        while (worldtime() < Config::ARMAGEDDON_DATE && updates < 1000)
        {
            step(c.step);
            ++updates;
            EXPECT_LE(worldtime(), Config::ARMAGEDDON_DATE);
        }
        EXPECT_EQ(worldtime(), Config::ARMAGEDDON_DATE);
        // The fewest ticks at 4000 game seconds a second that cover what was left: (before * 1000) / 4000
        // rounded up.
        long long handed = 0;
        for (const int ticks : ticksOf("EUR"))
            handed += ticks;
        // (before+3)/4 is before/4 rounded up. For 259201 s this gives 259204/4 = 64801 ticks,
        // where 64800 would fall 1 second short.
        EXPECT_EQ(handed, (c.before + 3) / 4);
        // Running time grows by exactly the ticks handed out, not by the step length.
        EXPECT_EQ(world()->getTime() - running, handed);

        const int armageddons = ui()->armageddons;
        step(c.step);
        // The update after the calendar reaches the date reports Armageddon once, hands 0 ticks
        // and moves neither the calendar nor the running time.
        EXPECT_EQ(ui()->armageddons, armageddons + 1);
        EXPECT_EQ(ticksOf("EUR").back(), 0);
        EXPECT_EQ(worldtime(), Config::ARMAGEDDON_DATE);
        EXPECT_EQ(world()->getTime() - running, handed);
        // A game saved there loads again.
        ASSERT_TRUE(world()->loadFromString(world()->getSaveString()));
    }
}

// The first reading fixes the calendar, but never beyond the end of time either.
TEST_F(WorldTest, AFirstReadingPastTheEndOfTimeFixesTheCalendarAtIt)
{
    // The game is started by hand rather than through startGame, so that the very first reading
    // can be a huge one.
    country("EUR")->setStarting();
    country("EUR")->zunoBirth();
    world()->getClock()->reset();
    // 10^12 ms is the first non-zero reading; the calendar fixed from it is clamped to the end of
    // time.
    clock()->advance(1000000000000LL);
    world()->update();
    EXPECT_EQ(worldtime(), Config::ARMAGEDDON_DATE);
    EXPECT_EQ(ui()->armageddons, 1);
    step(1000);
    EXPECT_EQ(worldtime(), Config::ARMAGEDDON_DATE);
    // Every update from there on reports Armageddon again, so the count reaches 2.
    EXPECT_EQ(ui()->armageddons, 2);
}

TEST_F(WorldTest, TotalsDescribeTheWorldBeforeTheCountrySteps)
{
    startGame("USA");
    // Before any change the totals are the full table population, one instance, IT level 1 and no
    // hacking.
    EXPECT_EQ(world()->totalPopulation(), 7371000000LL);
    EXPECT_EQ(world()->getTotalInstances(), 1);
    EXPECT_EQ(world()->getZunoITLevel(), 1);
    EXPECT_EQ(world()->getHackingCount(), 0);

    Country& eur = *country("EUR");
    CountryTestPeer::hackcounter(eur) = 5;
    CountryTestPeer::zunoit(eur) = 3;
    CountryTestPeer::zunoweaponlevel(eur) = 4;
    CountryTestPeer::zunonuclearlevel(eur) = 2;
    CountryTestPeer::warcount(eur) = 2;
    CountryTestPeer::war(eur).push_back(country("USA"));
    CountryTestPeer::population(eur) -= 1000;
    // WAF's -1 counts as a running hack, just as EUR's 5 does, so the hacking count is 2.
    CountryTestPeer::hackcounter(*country("WAF")) = -1; // a negative counter still means a hack runs
    world()->update();
    EXPECT_EQ(world()->totalPopulation(), 7371000000LL - 1000);
    // The world's IT total is USA's 1 plus the 3 set on EUR.
    EXPECT_EQ(world()->getZunoITLevel(), 4);
    EXPECT_EQ(world()->getZunoWeaponLevel(), 4);
    EXPECT_EQ(world()->getZunoNukeLevel(), 2);
    EXPECT_EQ(world()->getHackingCount(), 2);
    EXPECT_EQ(world()->getWarCount(), 2);
    // Active wars count only the one entry in EUR's war list, while getWarCount reports EUR's own
    // warcount of 2.
    EXPECT_EQ(WorldTestPeer::activewars(*world()), 1);
    EXPECT_EQ(world()->getTotalInstances(), 1);
}

// Each setDiscovered adds exactly one, with no cap or deduplication.
TEST_F(WorldTest, UnveilCountGrowsByOne)
{
    EXPECT_EQ(world()->getUnveilCount(), 0);
    world()->setDiscovered();
    world()->setDiscovered();
    EXPECT_EQ(world()->getUnveilCount(), 2);
}

// The rest of the update cycle: arrivals, sounds, the end of the game, Armageddon, moves and extinction.

// A country that runs a test's action inside its update.
class HookedCountry final : public Country
{
public:
    explicit HookedCountry(const std::string& code) : Country(code) {}
    // The test's action runs before Country::update, so it sees the country as the update's
    // earlier steps left it, and the real update still follows.
    void update(int ticks) override
    {
        if (during)
            during(*this);
        Country::update(ticks);
    }

    std::function<void(Country&)> during;
};

class WorldCycleTest : public ZunoFixture
{
protected:
    // Here real Country::update runs, so countries evolve; the audio recorder must be attached
    // before the base SetUp builds the world.
    void SetUp() override
    {
        init.countryfactory = [](const std::string& code) { return new HookedCountry(code); };
        init.audio = &audio;
        ZunoFixture::SetUp();
        startGame("EUR");
        // Taking the first non-zero reading here means every test in this fixture starts with the
        // calendar already running.
        step(1000);
    }

    HookedCountry& hooked(const std::string& code) { return static_cast<HookedCountry&>(*country(code)); }

    RecordingAudioManager audio;
};

// Truncated at every update, so two 33 ms steps at 1500 give 2 x 49 seconds, not 99.
TEST_F(WorldCycleTest, CalendarDropsTheRemainderAtEveryUpdate)
{
    ASSERT_TRUE(Config::UpdateSpeedup(1500));
    const long long before = WorldTestPeer::worldtime(*world());
    step(33);
    step(33);
    // Each update truncates 1500*33/1000 = 49.5 to 49 on its own, so two steps give 98.
    EXPECT_EQ(WorldTestPeer::worldtime(*world()) - before, 98);
}

// No flag remembers the notice: every update at or past the date repeats it.
TEST_F(WorldCycleTest, ArmageddonIsNoticedFromTheDateOnAtEveryUpdate)
{
    // One second short of the date is not yet Armageddon.
    WorldTestPeer::worldtime(*world()) = Config::ARMAGEDDON_DATE - 1;
    world()->update();
    EXPECT_EQ(ui()->armageddons, 0);
    WorldTestPeer::worldtime(*world()) = Config::ARMAGEDDON_DATE;
    world()->update();
    EXPECT_EQ(ui()->armageddons, 1);
    // Pausing also reports Armageddon once the calendar is at the date, raising the count to 2.
    world()->pause();
    EXPECT_EQ(ui()->armageddons, 2);
}

TEST_F(WorldCycleTest, LossOfTheLastInstanceEndsTheGameOnTheNextUpdate)
{
    // EUR loses its instance inside its own update, which comes after the world's end-of-game
    // check for that update.
    hooked("EUR").during = [](Country& c) { CountryTestPeer::instance(c) = false; };
    step(10);
    EXPECT_EQ(ui()->gameovers, 0);
    EXPECT_FALSE(driver()->isQuitting());
    hooked("EUR").during = nullptr;
    step(10);
    EXPECT_EQ(ui()->gameovers, 1);
    EXPECT_EQ(ui()->wins, 0);
    // Game over also makes the driver quit.
    EXPECT_TRUE(driver()->isQuitting());
}

TEST_F(WorldCycleTest, LastHumanGoneIsAWinAndBothEndsReportTheLossFirst)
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
    // When the last instance and the last human are both gone, gameOver is reported before win.
    EXPECT_EQ(ends, (std::vector<std::string>{"gameOver", "win"}));
}

TEST_F(WorldCycleTest, WarSoundRepeatsWhileAnyWarRunsAndStopsAfterTheLast)
{
    audio.clear();
    step(10);
    EXPECT_TRUE(audio.calls.empty());

    CountryTestPeer::war(*country("WAF")).push_back(country("NEA"));
    step(10);
    // Any war in any country's list starts the war sound, and later updates do not start it again.
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"playSound war.wav 0"}));
    step(10);
    EXPECT_EQ(audio.count("playSound war.wav 0"), 1) << "started once, kept playing";

    CountryTestPeer::war(*country("WAF")).clear();
    step(10);
    // It stops once, in the first update with no war left, and is not stopped again afterwards.
    EXPECT_EQ(audio.count("stopSound war.wav"), 1);
    step(10);
    EXPECT_EQ(audio.count("stopSound war.wav"), 1);
}

TEST_F(WorldCycleTest, LaunchAlarmStopsOnceNoMissileIsInFlight)
{
    // A short distance and a nuclear level make the test missile land within a few hundred
    // milliseconds.
    CountryTestPeer::distance(*country("EUR"))["WAF"] = 30;
    CountryTestPeer::zunonuclearlevel(*country("EUR")) = 2;
    Missile* m = new Missile("EUR", "WAF", 1, Transit::ZUNO);
    m->initialize();
    world()->addMissile(m);
    // The alarm is marked as playing so that the stop can be observed; the launch itself played
    // nothing.
    audio.playing.push_back(IAudioManager::SoundNuclearLaunch);
    audio.clear();
    step(540);
    EXPECT_EQ(audio.count("stopSound longalarm.wav"), 0);
    // The missile lands in the update after 540 ms, and that same update stops the alarm.
    step(1);
    EXPECT_TRUE(world()->getMissiles().empty());
    EXPECT_EQ(audio.count("stopSound longalarm.wav"), 1);
}

TEST_F(WorldCycleTest, SwitchedOffSoundsAreNotTouched)
{
    audio.disableSounds();
    CountryTestPeer::war(*country("WAF")).push_back(country("NEA"));
    audio.clear();
    step(10);
    EXPECT_TRUE(audio.calls.empty());
    // With sounds switched off, the world neither queries what is playing nor starts or stops
    // anything, even during a war.
    EXPECT_EQ(audio.queries, 0);
}

// An arrival may start another move (warfare relieves, a strike retaliates): the walk stays valid, and
// the newcomer waits for its own arrival time.
TEST_F(WorldCycleTest, ArrivalThatStartsAnotherMoveKeepsTheWalkValid)
{
    // Reports arrival every time it is asked, but starts a new EUR-to-WAF move only the first
    // time.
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
    // Both relays have landed and each one added a single move of 1 army, so the list holds the
    // two newcomers and neither of them has arrived yet.
    ASSERT_EQ(world()->getTransits().size(), 2u);
    for (const Transit* t : world()->getTransits())
        EXPECT_EQ(t->amount, 1);
    // Each started move takes its army from EUR's weapon level, 2 in all.
    EXPECT_EQ(CountryTestPeer::weaponlevel(*country("EUR")), weapons - 2);
}

// Armies that have arrived are in place when the countries take their step of the same update, so that
// ZUNO's forces can hunt or fight there at once.
TEST_F(WorldCycleTest, ArrivalsLandBeforeTheCountriesStep)
{
    CountryTestPeer::zunoweaponlevel(*country("EUR")) = 10;
    ASSERT_TRUE(world()->moveZunoArmy("EUR", "WAF", 4));
    int seen = -1;
    hooked("WAF").during = [&](Country& c) { seen = CountryTestPeer::zunoweaponlevel(c); };
    for (int i = 0; i < 1000 && !world()->getTransits().empty(); ++i)
    {
        // Before the first step the hook has not run (-1); while the army is still in transit WAF
        // holds none of it (0).
        EXPECT_EQ(seen, i == 0 ? -1 : 0);
        step(100);
    }
    ASSERT_TRUE(world()->getTransits().empty());
    // The loop ends in the update where the transit landed, and WAF already held the 4 armies
    // during its own step of that update.
    EXPECT_EQ(seen, 4) << "WAF's step in the update of the arrival";
}

TEST_F(WorldCycleTest, MoveOfZeroArmiesIsRefusedWithOneLine)
{
    EXPECT_FALSE(world()->moveZunoArmy("EUR", "WAF", 0));
    // A zero-army move is refused with a single error line and no transit is created.
    EXPECT_EQ(ui()->messages.back(), "ERROR: Can't move 0 armies from EUR to WAF");
    EXPECT_TRUE(world()->getTransits().empty());
}

TEST_F(WorldCycleTest, ExtinctionRateFollowsTheTotalOfTheLastUpdate)
{
    // Nothing has died yet, so the rate is 0.
    EXPECT_EQ(world()->calcExtinctionRate(), 0);
    for (const auto& entry : world()->getCountryList())
        CountryTestPeer::population(*entry.second) = CountryTestPeer::origpopulation(*entry.second) / 2;
    EXPECT_EQ(world()->calcExtinctionRate(), 0) << "the rate lags until the next update";
    step(10);
    // After the update, half of every original population gives a rate of 50.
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

// The sound step finds no manager and the update still runs to its last step: with a war going on (the
// war sound's condition) and the humans gone, the same update announces the win.
TEST_F(WorldWithoutAudioTest, UpdatesWithoutAnAudioManager)
{
    startGame("EUR");
    ASSERT_EQ(driver()->getAudioManager(), nullptr);
    CountryTestPeer::war(*country("WAF")).push_back(country("NEA"));
    // A war runs during this update, yet the update completes without an audio manager and reports
    // no win while humans remain.
    step(1000);
    EXPECT_EQ(ui()->wins, 0);
    for (const auto& entry : world()->getCountryList())
        CountryTestPeer::population(*entry.second) = 0;
    step(10);
    EXPECT_EQ(ui()->wins, 1);
}

TEST_F(WorldTest, SaveRecordOfAWorldWithNothingInFlightHasSixFields)
{
    startGame("EUR");
    step(2000);
    step(3000);
    world()->pause();
    step(500);
    world()->setDiscovered();
    clock()->advance(7);
    // The record holds: 5500, the clock at the paused step; the calendar at START_DATE + 2 from
    // the first reading plus 3000*4 = 12000; the 500 paused ms; the unveil count 1; the clock's
    // 5507; and the closing "*".
    const std::string expected = "W5500," + std::to_string(Config::START_DATE + 12002) + ",500,1,5507,*";
    EXPECT_EQ(world()->getSaveString(), expected);

    // Read back after the game went on: the times, the count and the clock come back.
    world()->resume();
    step(9000);
    world()->setDiscovered();
    ASSERT_TRUE(world()->loadFromString(expected));
    EXPECT_EQ(world()->getSaveString(), expected);
    // Running time comes back as 5000, the 5500 reading minus the 500 paused ms, and the extra
    // 9000 ms and the second discovery are gone.
    EXPECT_EQ(world()->getTime(), 5000);
    EXPECT_EQ(clock()->getTime(), 5507);
    EXPECT_EQ(world()->getUnveilCount(), 1);
}

TEST_F(WorldTest, SaveRecordWithoutItsStartOrEndIsRefused)
{
    startGame("EUR");
    const std::string before = world()->getSaveString();
    // The records are refused for, in turn: a wrong first letter, a missing end marker, a wrong
    // end marker, and one field too few.
    for (const std::string& record : {std::string("X5,2,3,4,5,*"), std::string("W5,2,3,4,5"),
                                      std::string("W5,2,3,4,5,+"), std::string("W5,2,3,4,*")})
    {
        EXPECT_FALSE(world()->checkSaveString(record)) << record;
        EXPECT_FALSE(world()->loadFromString(record)) << record;
        // A refused record leaves the world unchanged, so its save string is the same as before.
        EXPECT_EQ(world()->getSaveString(), before) << record;
    }
}

} // namespace
} // namespace ZUNO
