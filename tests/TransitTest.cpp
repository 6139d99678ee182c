/*
 * Checks that moving forces between countries takes them out of the source at once and delivers
 * them only after a running time set by the distance. Moves go through World's moveZunoArmy and
 * moveArmy, or straight through Transit::initialize. The fixture starts a game, steps once and
 * fixes the EUR-to-WAF distance; the test peers then read and set the private force levels and the
 * world's transit list. Other tests show that refused moves change no level and log set messages,
 * and that save records round-trip while bad ones leave a loaded transit as it was.
 */
#include "Transit.h"

#include "Config.h"
#include "Country.h"
#include "Missile.h"
#include "World.h"
#include "support/CountryTestPeer.h"
#include "support/StreamCapture.h"
#include "support/WorldTestPeer.h"
#include "support/ZunoFixture.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace ZUNO
{
namespace
{

// A started game in EUR, one step taken so that later steps book running time, and EUR 30 units from
// WAF (the tables have no pair that close).
class TransitTest : public ZunoFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first, and the game must be started before country() can find EUR
        // and WAF.
        ZunoFixture::SetUp();
        startGame("EUR");
        step(1000);
        // Only the EUR-to-WAF entry is set. At 30 units the first test expects 1800 ms, which is
        // 60 ms per unit at the default speed.
        CountryTestPeer::distance(*country("EUR"))["WAF"] = 30;
    }

    Country& eur() { return *country("EUR"); }
    Country& waf() { return *country("WAF"); }

    // Every level a transit may touch, of every country, to show that a refusal changes none.
    std::vector<long long> allLevels()
    {
        // Four values are pushed per country in getCountryList order, so two results compare
        // position by position and need that order to be the same on both calls.
        std::vector<long long> levels;
        for (const auto& entry : world()->getCountryList())
        {
            Country& c = *entry.second;
            levels.insert(levels.end(),
                          {CountryTestPeer::weaponlevel(c), CountryTestPeer::zunoweaponlevel(c),
                           CountryTestPeer::nuclearlevel(c), CountryTestPeer::zunonuclearlevel(c)});
        }
        return levels;
    }
};

TEST_F(TransitTest, ArmyOverDistance30ArrivesAfter1800MillisecondsAtDefaultSpeed)
{
    // 10 are available and 4 are moved, so 6 must remain at EUR as soon as the move is accepted.
    CountryTestPeer::zunoweaponlevel(eur()) = 10;
    const long long start = world()->getTime();
    ASSERT_TRUE(world()->moveZunoArmy("EUR", "WAF", 4));

    ASSERT_EQ(world()->getTransits().size(), 1u);
    const Transit* t = world()->getTransits().front();
    EXPECT_EQ(t->from, &eur());
    EXPECT_EQ(t->to, &waf());
    EXPECT_EQ(t->owner, Transit::ZUNO);
    EXPECT_EQ(t->starttimestamp, start);
    // 30 units at 60 ms each give 1800 ms after the start.
    EXPECT_EQ(t->endtimestamp, start + 1800);
    // The forces leave at once.
    EXPECT_EQ(CountryTestPeer::zunoweaponlevel(eur()), 6);

    // This brings the running time exactly to endtimestamp, which is not yet enough; the next
    // single millisecond is.
    step(1800);
    EXPECT_EQ(world()->getTransits().size(), 1u) << "arrival needs the running time past the end";
    EXPECT_EQ(CountryTestPeer::zunoweaponlevel(waf()), 0);
    step(1);
    EXPECT_TRUE(world()->getTransits().empty());
    EXPECT_EQ(CountryTestPeer::zunoweaponlevel(waf()), 4);
    EXPECT_EQ(CountryTestPeer::zunoweaponlevel(eur()), 6);
}

TEST_F(TransitTest, HumanArmyTakesAndDeliversTheCountrysOwnWeapons)
{
    // A human move draws on weaponlevel rather than zunoweaponlevel and delivers to the same kind,
    // so WAF's zuno level stays 0.
    const int eurweapons = CountryTestPeer::weaponlevel(eur());
    const int wafweapons = CountryTestPeer::weaponlevel(waf());
    ASSERT_TRUE(world()->moveArmy("EUR", "WAF", 5));
    EXPECT_EQ(CountryTestPeer::weaponlevel(eur()), eurweapons - 5);
    EXPECT_EQ(world()->getTransits().front()->owner, Transit::HUMAN);
    // This is 1 ms past the 1800 ms end, the earliest step that delivers.
    step(1801);
    EXPECT_EQ(CountryTestPeer::weaponlevel(waf()), wafweapons + 5);
    EXPECT_EQ(CountryTestPeer::zunoweaponlevel(waf()), 0);
}

// The force level set at the source, the amount asked for, whether initialize keeps the amount,
// and the level expected at the source afterwards.
struct ForcesCase
{
    const char* name;
    int available;
    int amount;
    bool accepted;
    int leftatsource;
};

// Transit is built and initialized directly, not through World. A refusal leaves amount at 0 and
// the source untouched, and the other kind of force never changes for either owner. For example,
// asking for 8 of 7 gives amount 0 with 7 left, and asking for 1 of 7 leaves 6.
TEST_F(TransitTest, OnlyAMoveOfOneToAllAvailableForcesIsAccepted)
{
    const ForcesCase cases[] = {
        {"exactly all", 7, 7, true, 0}, {"one more than all", 7, 8, false, 7},
        {"one", 7, 1, true, 6},         {"zero", 7, 0, false, 7},
        {"negative", 7, -3, false, 7},  {"none available", 0, 1, false, 0},
    };
    for (const ForcesCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (Transit::Owner owner : {Transit::ZUNO, Transit::HUMAN})
        {
            SCOPED_TRACE(owner);
            // This binds to the level this owner draws from, so assigning to it sets up the case.
            int& forces = owner == Transit::ZUNO ? CountryTestPeer::zunoweaponlevel(eur())
                                                 : CountryTestPeer::weaponlevel(eur());
            forces = c.available;
            const int otherforces = owner == Transit::ZUNO ? CountryTestPeer::weaponlevel(eur())
                                                           : CountryTestPeer::zunoweaponlevel(eur());
            Transit t("EUR", "WAF", c.amount, owner);
            t.initialize();
            EXPECT_EQ(t.amount, c.accepted ? c.amount : 0);
            EXPECT_EQ(forces, c.leftatsource);
            EXPECT_EQ(owner == Transit::ZUNO ? CountryTestPeer::weaponlevel(eur())
                                             : CountryTestPeer::zunoweaponlevel(eur()),
                      otherforces);
        }
    }
}

// A zero request writes nothing to cerr, while asking for 4 with only 3 available writes the
// "Can't move army" line. cerr is checked before the human request, so only the first two refusals
// are covered by that check; the UI messages of all three are compared in order.
TEST_F(TransitTest, RefusedMovesAreReportedAndLeaveNoTransit)
{
    CountryTestPeer::zunoweaponlevel(eur()) = 3;
    StreamCapture errors(std::cerr);
    EXPECT_FALSE(world()->moveZunoArmy("EUR", "WAF", 0));
    EXPECT_EQ(errors.str(), "") << "a request below one unit is refused without a log line";
    EXPECT_FALSE(world()->moveZunoArmy("EUR", "WAF", 4));
    EXPECT_EQ(errors.str(), "ERROR: Can't move army from EUR to WAF\n");
    EXPECT_FALSE(world()->moveArmy("EUR", "WAF", 1000));
    EXPECT_TRUE(world()->getTransits().empty());
    EXPECT_EQ(CountryTestPeer::zunoweaponlevel(eur()), 3);
    const std::vector<std::string> expected = {"ERROR: Can't move 0 armies from EUR to WAF",
                                               "ERROR: Can't move 0 armies from EUR to WAF",
                                               "ERROR: Can't move army from EUR to WAF"};
    EXPECT_EQ(ui()->messages, expected);
}

TEST_F(TransitTest, CodesOfNoCountryGiveAnInvalidTransitThatTouchesNoCountry)
{
    for (const auto& entry : world()->getCountryList())
    {
        // Every country gets 5 so that a 2-unit move would have been possible had the codes
        // matched, and any wrong deduction would show in allLevels.
        CountryTestPeer::zunoweaponlevel(*entry.second) = 5;
        CountryTestPeer::zunonuclearlevel(*entry.second) = 5;
    }
    const std::vector<long long> before = allLevels();
    // Unknown codes on either side, empty codes, and a lower-case code, which shows that country
    // lookup is case sensitive.
    const char* const pairs[][2] = {{"XXX", "WAF"}, {"EUR", "XXX"}, {"", ""}, {"eur", "WAF"}};
    for (const auto& pair : pairs)
    {
        SCOPED_TRACE(std::string(pair[0]) + " -> " + pair[1]);
        for (Transit::Owner owner : {Transit::ZUNO, Transit::HUMAN})
        {
            Transit t(pair[0], pair[1], 2, owner);
            t.initialize();
            EXPECT_EQ(t.amount, 0);
        }
        // Cleared so that exactly one message per refused World call can be counted.
        ui()->messages.clear();
        EXPECT_FALSE(world()->moveZunoArmy(pair[0], pair[1], 2));
        ASSERT_EQ(ui()->messages.size(), 1u);
        EXPECT_EQ(ui()->messages[0],
                  std::string("ERROR: Can't move 0 armies from ") + pair[0] + " to " + pair[1]);
    }
    EXPECT_TRUE(world()->getTransits().empty());
    EXPECT_EQ(allLevels(), before);
}

// The transit stays outside the world's list. Repeated hasArrived calls and a later update must
// leave WAF at 4, not 8 or more, so delivery happens once.
TEST_F(TransitTest, ArrivalTakesEffectExactlyOnce)
{
    CountryTestPeer::zunoweaponlevel(eur()) = 10;
    Transit t("EUR", "WAF", 4, Transit::ZUNO);
    t.initialize();
    EXPECT_FALSE(t.hasArrived());
    // 1801 ms puts the running time 1 ms past the 1800 ms end.
    clock()->advance(1801);
    world()->update();
    EXPECT_TRUE(t.hasArrived());
    EXPECT_TRUE(t.arrived);
    EXPECT_TRUE(t.hasArrived());
    clock()->advance(5000);
    world()->update();
    EXPECT_TRUE(t.hasArrived());
    EXPECT_EQ(CountryTestPeer::zunoweaponlevel(waf()), 4);
}

TEST_F(TransitTest, MoveWithinOneCountryLastsOneTick)
{
    // The first step reaches the end, start+1, and does not deliver; the second passes it. The 2
    // units come back to EUR, so the level ends where it began.
    CountryTestPeer::zunoweaponlevel(eur()) = 2;
    ASSERT_TRUE(world()->moveZunoArmy("EUR", "EUR", 2));
    const Transit* t = world()->getTransits().front();
    EXPECT_EQ(t->endtimestamp, t->starttimestamp + 1);
    step(1);
    EXPECT_EQ(world()->getTransits().size(), 1u);
    step(1);
    EXPECT_TRUE(world()->getTransits().empty());
    EXPECT_EQ(CountryTestPeer::zunoweaponlevel(eur()), 2);
}

// The arrival time is fixed in running time at the start: a later speed change does not move it, and
// time spent paused does not count.
TEST_F(TransitTest, ArrivalCountsOnlyUnpausedRunningTimeFixedAtTheStart)
{
    CountryTestPeer::zunoweaponlevel(eur()) = 10;
    ASSERT_TRUE(world()->moveZunoArmy("EUR", "WAF", 10));
    // Arrival still needs 1000 + 800 + 1 running milliseconds, and the 100000 paused ones add
    // nothing.
    ASSERT_TRUE(Config::UpdateSpeedup(64000));
    step(1000);
    world()->pause();
    step(100000);
    EXPECT_EQ(world()->getTransits().size(), 1u);
    EXPECT_EQ(CountryTestPeer::zunoweaponlevel(waf()), 0);
    world()->resume();
    step(800);
    EXPECT_EQ(world()->getTransits().size(), 1u);
    step(1);
    EXPECT_TRUE(world()->getTransits().empty());
    EXPECT_EQ(CountryTestPeer::zunoweaponlevel(waf()), 10);
}

// A loaded transit may name codes that no country has; its arrival then delivers nowhere.
TEST_F(TransitTest, ArrivalWithAnEmptyEndChangesNothing)
{
    // Built by hand with a null destination and an end equal to the current time, then pushed
    // straight into the world's list. One step passes the end, so the world drops the transit, and
    // every level must be unchanged.
    Transit* t = new Transit();
    t->to = nullptr;
    t->from = &eur();
    t->amount = 5;
    t->endtimestamp = world()->getTime();
    WorldTestPeer::transits(*world()).push_back(t);
    const std::vector<long long> before = allLevels();
    step(1);
    EXPECT_TRUE(world()->getTransits().empty());
    EXPECT_EQ(allLevels(), before);
}

TEST_F(TransitTest, SaveCodeNamesTheKind)
{
    EXPECT_EQ(Transit().getSaveCode(), 'T');
}

TEST_F(TransitTest, SaveRecordRoundTripsForArmiesAndMissiles)
{
    CountryTestPeer::zunoweaponlevel(*country("EUR")) = 5;
    // Stepping first makes both timestamps nonzero, so the record shows real values.
    step(4000);
    Transit army("EUR", "WAF", 3, Transit::ZUNO);
    army.initialize();
    const std::string record = army.getSaveString();
    // The record is the save code 'T' followed by source, destination, amount, owner letter, end,
    // start and arrived flag, separated by colons.
    EXPECT_EQ(record, "TEUR:WAF:3:Z:" + std::to_string(army.endtimestamp) + ":" +
                          std::to_string(army.starttimestamp) + ":0");

    Transit loaded;
    ASSERT_TRUE(loaded.loadFromString(record));
    EXPECT_EQ(loaded.getSaveString(), record);
    EXPECT_EQ(loaded.from, country("EUR"));
    EXPECT_EQ(loaded.to, country("WAF"));

    Missile missile;
    // A Missile refuses a record that starts with the transit code but takes one with 'M'; there,
    // owner 'H' maps to HUMAN and a last field of 1 sets arrived.
    EXPECT_FALSE(missile.loadFromString(record));
    ASSERT_TRUE(missile.loadFromString("MUSA:RRU:2:H:900:100:1"));
    EXPECT_EQ(missile.owner, Transit::HUMAN);
    EXPECT_EQ(missile.endtimestamp, 900);
    EXPECT_EQ(missile.starttimestamp, 100);
    EXPECT_TRUE(missile.arrived);
}

// A record that does not check out leaves the transit as it was.
TEST_F(TransitTest, SaveRecordWithBadFieldsIsRefused)
{
    // In order: an unknown destination, an unknown source, an unknown owner letter, a negative
    // amount, six fields, eight fields, a non-integer timestamp, too few fields, and an empty
    // string.
    const char* const bad[] = {
        "TEUR:XXX:3:Z:10:5:0",
        "TXXX:WAF:3:Z:10:5:0",
        "TEUR:WAF:3:Q:10:5:0",
        "TEUR:WAF:-3:Z:10:5:0",
        "TEUR:WAF:3:Z:10:5",
        "TEUR:WAF:3:Z:10:5:0:0",
        "TEUR:WAF:3:Z:1e9:5:0",
        "TEUR:WAF",
        "",
    };
    Transit transit;
    // A valid record is loaded first, so that a refused load changing nothing can be seen in the
    // unchanged save string.
    ASSERT_TRUE(transit.loadFromString("TUSA:CAN:1:H:20:10:0"));
    for (const char* record : bad)
    {
        EXPECT_FALSE(transit.loadFromString(record)) << record;
        EXPECT_EQ(transit.getSaveString(), "TUSA:CAN:1:H:20:10:0") << record;
    }
}

} // namespace
} // namespace ZUNO
