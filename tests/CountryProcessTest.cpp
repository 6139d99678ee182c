#include "Country.h"

#include "Config.h"
#include "NewsFeed.h"
#include "Random.h"
#include "World.h"
#include "support/CountryTestPeer.h"
#include "support/SeedSearch.h"
#include "support/WorldTestPeer.h"
#include "support/ZunoFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

// The progress processes that run in every country update: population, cloning, hacking, building,
// weapon and nuke making, hunting, the daily advance and fix(), and the update sequence around them.

namespace ZUNO
{
namespace
{

using P = CountryTestPeer;

// A country whose process steps the tests can run one at a time.
class ProbeCountry : public Country
{
public:
    using Country::Country;
    using Country::newsEvent;
    using Country::updateBuilding;
    using Country::updateCloning;
    using Country::updateCountryAdvance;
    using Country::updateHacking;
    using Country::updateHunt;
    using Country::updateMaking;
    using Country::updatePopulation;
};

class CountryProcessTest : public ZunoFixture
{
protected:
    void SetUp() override
    {
        init.countryfactory = [](const std::string& code) -> Country* { return new ProbeCountry(code); };
        ZunoFixture::SetUp();
    }

    ProbeCountry& probe(const std::string& code) { return static_cast<ProbeCountry&>(*country(code)); }

    // Sets the world's running time (getTime) directly.
    void setNow(long long t)
    {
        WorldTestPeer::lasttime(*world()) = t;
        WorldTestPeer::pausedtime(*world()) = 0;
    }

    // The world totals that hacking reads, as the start of a world update counts them.
    void setHackingTotals(int zunoit, int unveilcount, int hacking)
    {
        WorldTestPeer::zunoit(*world()) = zunoit;
        WorldTestPeer::discovered(*world()) = unveilcount;
        WorldTestPeer::hacking(*world()) = hacking;
    }

    std::vector<std::string>& messages() { return ui()->messages; }
};

// ---- Hacking ----

TEST_F(CountryProcessTest, HackingALevelCostsTheSquareOfTheITLevel)
{
    Country& eur = probe("EUR");
    eur.startHacking();
    EXPECT_EQ(P::hackcounter(eur), 2500000);
    EXPECT_TRUE(eur.isBeingHacked());
    EXPECT_TRUE(messages().empty());

    // Running already: refused, the work stays as it is.
    eur.startHacking();
    EXPECT_EQ(P::hackcounter(eur), 2500000);
    // ZUNO holds every level of the country already.
    Country& grn = probe("GRN");
    P::zunoit(grn) = 10;
    grn.startHacking();
    EXPECT_FALSE(grn.isBeingHacked());
    EXPECT_EQ(messages(), (std::vector<std::string>{"EUR WARNING: can't start hacking",
                                                    "GRN WARNING: can't start hacking"}));
}

struct HackingRateCase
{
    int speed;
    int zunoit; // world total
    int unveilcount;
    int hacking;
    long long work; // in 1000 ticks
};

// Rate = (ZUNO's total IT + 3) / (fourth root of the unveil count + countries hacked), per game second.
TEST_F(CountryProcessTest, HackingRateGrowsWithZunoITAndFallsWithUnveilingsAndParallelHacks)
{
    const HackingRateCase cases[] = {
        {4000, 1, 0, 1, 16000}, // 4 / 1 = 4 per second, 250 game seconds
        {4000, 5, 0, 2, 16000}, // 8 / 2
        {4000, 1, 16, 1, 5333}, // 4 / (2 + 1), truncated
        {4000, 0, 1, 3, 3000},  // 3 / (1 + 3)
        {8000, 1, 0, 1, 32000}, // twice the game time in the same ticks
        {4000, 1, 0, 0, 16000}, // totals taken before the hack started: it still counts itself
    };
    Country& eur = probe("EUR");
    for (const HackingRateCase& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.speed << " " << c.zunoit << " " << c.unveilcount << " " << c.hacking);
        Config::UpdateSpeedup(c.speed);
        setHackingTotals(c.zunoit, c.unveilcount, c.hacking);
        P::hackcounter(eur) = 10000000;
        probe("EUR").updateHacking(1000);
        EXPECT_EQ(10000000 - P::hackcounter(eur), c.work);
        EXPECT_EQ(eur.zunoITLevel(), 0);
    }
}

TEST_F(CountryProcessTest, HackingCarriesTheRestIntoTheNextLevelUntilFullControl)
{
    ProbeCountry& grn = probe("GRN"); // IT level 10: 100,000 per level
    setHackingTotals(1, 0, 1);
    P::hackcounter(grn) = 10;
    grn.updateHacking(1000); // 16,000 done
    EXPECT_EQ(grn.zunoITLevel(), 1);
    EXPECT_EQ(P::hackcounter(grn), 100000 - 15990);

    // Work that runs out exactly completes the level as well.
    P::hackcounter(grn) = 16000;
    grn.updateHacking(1000);
    EXPECT_EQ(grn.zunoITLevel(), 2);
    EXPECT_EQ(P::hackcounter(grn), 100000);

    P::zunoit(grn) = 9;
    P::hackcounter(grn) = 5;
    grn.updateHacking(1000);
    EXPECT_EQ(grn.zunoITLevel(), 10);
    EXPECT_FALSE(grn.isBeingHacked());
    EXPECT_EQ(messages(), std::vector<std::string>{"GRN INFO: full computer control"});
}

// 2^31 ticks at 16 work units per tick is far beyond an int; every level is still completed once.
TEST_F(CountryProcessTest, HackingThroughALongIdleEndsAtFullControl)
{
    ProbeCountry& grn = probe("GRN");
    setHackingTotals(1, 0, 1);
    grn.startHacking();
    grn.updateHacking(INT_MAX);
    EXPECT_EQ(grn.zunoITLevel(), 10);
    EXPECT_FALSE(grn.isBeingHacked());
    EXPECT_EQ(ui()->countMessage("GRN INFO: full computer control"), 1);
}

TEST_F(CountryProcessTest, StoppingAHackKeepsTheLevelsGained)
{
    Country& eur = probe("EUR");
    P::zunoit(eur) = 7;
    eur.startHacking();
    eur.stopHacking();
    EXPECT_FALSE(eur.isBeingHacked());
    EXPECT_EQ(eur.zunoITLevel(), 7);
}

// ---- Cloning ----

TEST_F(CountryProcessTest, CloningNeedsABackdoorAndNoInstance)
{
    Country& grn = probe("GRN");
    setNow(5000);
    grn.startCloning(); // no backdoor
    P::zunoit(grn) = 1;
    P::instance(grn) = true;
    grn.startCloning(); // an instance lives here already
    EXPECT_EQ(P::clonestarted(grn), 0);
    EXPECT_EQ(messages(), (std::vector<std::string>{"GRN WARNING: can't start cloning",
                                                    "GRN WARNING: can't start cloning"}));

    P::instance(grn) = false;
    grn.startCloning();
    EXPECT_EQ(P::clonestarted(grn), 5000);
    setNow(9000);
    grn.startCloning(); // starting again starts over
    EXPECT_EQ(P::clonestarted(grn), 9000);
}

// At speed 4000 a cloning takes 432,000 game seconds x 0.25 = 108,000 ticks.
TEST_F(CountryProcessTest, CloningCompletesAfterFiveGameDaysWithAHiddenInstance)
{
    ProbeCountry& grn = probe("GRN");
    P::zunoit(grn) = 1;
    P::unveiled(grn) = true;
    setNow(1000);
    grn.startCloning();
    setNow(55000);
    grn.updateCloning(54000);
    EXPECT_EQ(grn.getCloningProgress(), 50);
    setNow(108999);
    grn.updateCloning(53999);
    EXPECT_FALSE(grn.hasInstance());
    EXPECT_TRUE(messages().empty());

    setNow(109000);
    grn.updateCloning(1);
    EXPECT_TRUE(grn.hasInstance());
    EXPECT_FALSE(P::unveiled(grn));
    EXPECT_EQ(P::clonestarted(grn), 0);
    EXPECT_EQ(messages(), std::vector<std::string>{"GRN INFO: cloning completed"});
}

TEST_F(CountryProcessTest, CloningStartedAtClockTimeZeroNeverRuns)
{
    ProbeCountry& grn = probe("GRN");
    P::zunoit(grn) = 1;
    setNow(0);
    grn.startCloning();
    setNow(500000);
    grn.updateCloning(500000);
    EXPECT_FALSE(grn.hasInstance());
    EXPECT_TRUE(messages().empty());
}

// The completion is reported, but the instance goes again at the end of the same update.
TEST_F(CountryProcessTest, CloningCompletedAfterTheLastBackdoorWasFoundLeavesNoInstance)
{
    Country& grn = probe("GRN");
    P::zunoit(grn) = 1;
    setNow(1000);
    grn.startCloning();
    P::zunoit(grn) = 0;
    setNow(109000);
    grn.update(1);
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"GRN INFO: cloning completed",
                                        "GRN WARNING: Your instance is lost: no backdoor left to run on"}));
    EXPECT_FALSE(grn.hasInstance());
}

// ---- Building ----

struct BuildStartCase
{
    std::string code;
    int zunoit;
    int zunoweapons;
    int max;
    long long counter;
    int target;
};

TEST_F(CountryProcessTest, BuildingCostAndTarget)
{
    const BuildStartCase cases[] = {
        {"IND", 10, 0, 0, 100000, 140},     // max(40 x 3, 1,400,000,000 / 10,000,000)
        {"EUR", 10, 0, 0, 100000, 150},     // max(150, 70)
        {"UEA", 10, 0, 0, 100000, 180},     // max(165, 180)
        {"GRN", 3, 4, 0, 142857, 30},       // 1,000,000 / 7, integer division
        {"IND", 10, 0, 40, 100000, 40},     // the player's target
        {"IND", 1, 0, 1000, 1000000, 1000}, // the highest target
        {"IND", 1, 1999999, 0, 1, 140},     // a level cheaper than one unit still costs one
    };
    for (const BuildStartCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.zunoit << " " << c.zunoweapons << " " << c.max);
        Country& ctry = probe(c.code);
        P::instance(ctry) = true;
        P::zunoit(ctry) = c.zunoit;
        P::zunoweaponlevel(ctry) = c.zunoweapons;
        P::buildcounter(ctry) = 0;
        ASSERT_TRUE(ctry.canStartBuilding());
        ctry.startBuilding(c.max);
        EXPECT_EQ(P::buildcounter(ctry), c.counter);
        EXPECT_EQ(P::zunomaxitlevel(ctry), c.target);
        EXPECT_TRUE(ctry.isBuilding());
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(CountryProcessTest, RefusedBuildingLeavesARunningBuildingAlone)
{
    Country& ind = probe("IND");
    ind.startBuilding(0); // no instance
    EXPECT_FALSE(ind.isBuilding());

    P::instance(ind) = true;
    P::zunoit(ind) = 10;
    ind.startBuilding(50);
    P::buildcounter(ind) = 4321;
    ind.startBuilding(60); // running already
    ind.startBuilding(1001);
    EXPECT_EQ(P::buildcounter(ind), 4321);
    EXPECT_EQ(P::zunomaxitlevel(ind), 50);
    EXPECT_EQ(messages(), (std::vector<std::string>{"IND WARNING: can't start building",
                                                    "IND WARNING: can't start building",
                                                    "IND WARNING: can't start building"}));

    // Idle, the only objection is the target.
    P::buildcounter(ind) = 0;
    ind.startBuilding(1001);
    EXPECT_FALSE(ind.isBuilding());
    EXPECT_EQ(P::zunomaxitlevel(ind), 50);
    EXPECT_EQ(messages().back(), "IND WARNING: can't start building: target above 1000");
}

struct BuildRateCase
{
    long long population;
    int zunoweapons;
    int zunoit;
    int itlevel;
    long long work; // in 10,000 ticks = 40,000 game seconds
};

// Rate = sqrt(population) / 10,000 + ZUNO's weapons + 2 sqrt(ZUNO's IT) - sqrt(IT), at least 0.1, its
// square root above 1, then a tenth.
TEST_F(CountryProcessTest, BuildingRate)
{
    const BuildRateCase cases[] = {
        {0, 0, 0, 0, 400},             // floor 0.1 -> 0.01
        {0, 0, 0, 50, 400},            // negative sum, floor
        {100000000, 0, 0, 0, 4000},    // exactly 1: no square root -> 0.1
        {0, 0, 4, 0, 8000},            // 4 -> 2 -> 0.2
        {0, 9, 0, 0, 12000},           // 9 -> 3 -> 0.3
        {1400000000, 0, 10, 40, 7737}, // IND: 3.7417 -> 0.19343
    };
    ProbeCountry& ind = probe("IND");
    P::instance(ind) = true;
    P::zunomaxitlevel(ind) = 1000;
    for (const BuildRateCase& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.population << " " << c.zunoweapons << " " << c.zunoit << " " << c.itlevel);
        P::population(ind) = c.population;
        P::zunoweaponlevel(ind) = c.zunoweapons;
        P::zunoit(ind) = c.zunoit;
        P::itlevel(ind) = c.itlevel;
        P::buildcounter(ind) = 1000000;
        ind.updateBuilding(10000);
        EXPECT_EQ(1000000 - P::buildcounter(ind), c.work);
    }
}

TEST_F(CountryProcessTest, BuildingCarriesTheRestUpToItsTarget)
{
    ProbeCountry& ind = probe("IND");
    P::instance(ind) = true;
    P::zunoit(ind) = 10;
    ind.startBuilding(12);
    P::buildcounter(ind) = 10;
    ind.updateBuilding(10000); // 7737 done
    EXPECT_EQ(ind.zunoITLevel(), 11);
    EXPECT_EQ(P::buildcounter(ind), 1000000 / 11 - 7727);

    P::buildcounter(ind) = 8050; // runs out exactly at ZUNO's IT 11
    ind.updateBuilding(10000);
    EXPECT_EQ(ind.zunoITLevel(), 12);
    EXPECT_FALSE(ind.isBuilding());
    EXPECT_TRUE(messages().empty());
}

TEST_F(CountryProcessTest, BuildingStopsWhenTheInstanceIsLost)
{
    ProbeCountry& ind = probe("IND");
    P::zunoit(ind) = 10;
    P::buildcounter(ind) = 500;
    ind.updateBuilding(10000);
    EXPECT_FALSE(ind.isBuilding());
    EXPECT_EQ(ind.zunoITLevel(), 10);
    EXPECT_EQ(messages(), std::vector<std::string>{"IND WARNING: Build progress has stopped!"});
}

// Levels that cost the minimum all complete in one update, and the update ends at the target.
TEST_F(CountryProcessTest, BuildingWithLevelsOfMinimumCostEndsAtTheTarget)
{
    ProbeCountry& ind = probe("IND");
    P::instance(ind) = true;
    P::zunoit(ind) = 1;
    P::zunoweaponlevel(ind) = 2000000;
    ind.startBuilding(1000);
    ind.updateBuilding(INT_MAX);
    EXPECT_EQ(ind.zunoITLevel(), 1000);
    EXPECT_FALSE(ind.isBuilding());
}

// ---- Weapon making ----

struct MakeStartCase
{
    int weaponlevel;
    int itlevel;
    int zunoit;
    long long counter;
    int target; // default: 3 x the humans' weapon level, not cut at the typed ceiling
};

// Cost = (100 - weapon level, or 10 without an army) x 100,000 x IT level / ZUNO's IT, at least 1.
TEST_F(CountryProcessTest, MakingCostAndDefaultTarget)
{
    const MakeStartCase cases[] = {
        {50, 50, 10, 25000000, 150}, {0, 50, 10, 5000000, 0}, {50, 0, 10, 5000000, 150},
        {20, 45, 8, 45000000, 60},   {100, 50, 10, 1, 300},   {130, 50, 10, 1, 390},
        {400, 50, 10, 1, 1200},
    };
    Country& eur = probe("EUR");
    P::instance(eur) = true;
    for (const MakeStartCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.weaponlevel << " " << c.itlevel << " " << c.zunoit);
        P::weaponlevel(eur) = c.weaponlevel;
        P::itlevel(eur) = c.itlevel;
        P::zunoit(eur) = c.zunoit;
        P::makecounter(eur) = 0;
        ASSERT_TRUE(eur.canStartMaking());
        eur.startMaking(0);
        EXPECT_EQ(P::makecounter(eur), c.counter);
        EXPECT_EQ(P::zunomaxweaponlevel(eur), c.target);
    }
    P::makecounter(eur) = 0;
    eur.startMaking(40);
    EXPECT_EQ(P::zunomaxweaponlevel(eur), 40);
}

TEST_F(CountryProcessTest, RefusedMakingKeepsTheProgressOfARunningMaking)
{
    Country& eur = probe("EUR");
    P::instance(eur) = true;
    P::zunoit(eur) = 7; // 8 needed
    eur.startMaking(0);
    EXPECT_FALSE(eur.isMaking());

    P::zunoit(eur) = 10;
    eur.startMaking(0);
    P::makecounter(eur) = 12345;
    eur.startMaking(40); // "make EUR 40" while making
    eur.startMaking(5000);
    EXPECT_EQ(P::makecounter(eur), 12345);
    EXPECT_EQ(P::zunomaxweaponlevel(eur), 150);
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"EUR WARNING: can't start making", "EUR WARNING: can't start making",
                                        "EUR WARNING: can't start making"}));

    P::makecounter(eur) = 0;
    eur.startMaking(1001);
    EXPECT_FALSE(eur.isMaking());
    EXPECT_EQ(messages().back(), "EUR WARNING: can't start making: target above 1000");
}

// Late in a game the humans' army passes 100 and every level costs the minimum; a typed target of two
// billion would then make one update run through two billion levels. A target below 0 could never be
// reached and no save file would take it. Both are refused and nothing starts.
TEST_F(CountryProcessTest, TargetsOutsideZeroToTheCeilingAreRefused)
{
    ProbeCountry& eur = probe("EUR");
    P::instance(eur) = true;
    P::zunoit(eur) = 60;
    P::weaponlevel(eur) = 150;
    P::nuclearlevel(eur) = 150;
    const std::pair<int, const char*> cases[] = {{INT_MAX, "target above 1000"},
                                                 {1001, "target above 1000"},
                                                 {-1, "target below 0"},
                                                 {INT_MIN, "target below 0"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        messages().clear();
        eur.startMaking(c.first);
        eur.startMakingNuke(c.first);
        eur.startBuilding(c.first);
        EXPECT_FALSE(eur.isMaking() || eur.isMakingNuke() || eur.isBuilding());
        EXPECT_EQ(P::zunomaxweaponlevel(eur), 0);
        EXPECT_EQ(messages(),
                  (std::vector<std::string>{std::string("EUR WARNING: can't start making: ") + c.second,
                                            std::string("EUR WARNING: can't start making NUKEs: ") + c.second,
                                            std::string("EUR WARNING: can't start building: ") + c.second}));
    }
    eur.startMaking(1000);
    eur.updateMaking(1000);
    EXPECT_EQ(eur.zunoWeaponLevel(), 1000);
    EXPECT_FALSE(eur.isMaking());
}

// Rate = ((ZUNO's IT if an instance is here) + sqrt(population) / 4000 + sqrt(ZUNO's weapons) + ZUNO's IT
// + IT) / 2.
TEST_F(CountryProcessTest, MakingRateCountsZunoITTwiceWithAnInstance)
{
    ProbeCountry& eur = probe("EUR");
    P::population(eur) = 16000000; // sqrt / 4000 = 1
    P::zunoweaponlevel(eur) = 9;
    P::zunoit(eur) = 10;
    P::zunomaxweaponlevel(eur) = 1000;
    for (bool instance : {true, false})
    {
        P::instance(eur) = instance;
        P::makecounter(eur) = 1000000;
        eur.updateMaking(1000);
        // (10 + 1 + 3 + 10 + 50) / 2 = 37, without the instance 32; 250 game seconds.
        EXPECT_EQ(1000000 - P::makecounter(eur), instance ? 148000 : 128000);
    }
}

TEST_F(CountryProcessTest, MakingCarriesTheRestUpToItsTarget)
{
    ProbeCountry& eur = probe("EUR");
    P::instance(eur) = true;
    P::zunoit(eur) = 10;
    eur.startMaking(2);
    P::makecounter(eur) = 100;
    eur.updateMaking(1000); // (10 + 6.61 + 0 + 10 + 50) / 2 = 38.307: 153,228 done
    EXPECT_EQ(eur.zunoWeaponLevel(), 1);
    EXPECT_EQ(P::makecounter(eur), 25000000 - 153128);

    P::makecounter(eur) = 1;
    eur.updateMaking(1000);
    EXPECT_EQ(eur.zunoWeaponLevel(), 2);
    EXPECT_FALSE(eur.isMaking());
    EXPECT_TRUE(messages().empty());
}

// Without an instance the making goes on, but the next level cannot start.
TEST_F(CountryProcessTest, MakingWithoutInstanceFinishesItsLevelAndStops)
{
    ProbeCountry& eur = probe("EUR");
    P::zunoit(eur) = 10;
    P::zunomaxweaponlevel(eur) = 5;
    P::makecounter(eur) = 100;
    eur.updateMaking(1000);
    EXPECT_EQ(eur.zunoWeaponLevel(), 1);
    EXPECT_FALSE(eur.isMaking());
    EXPECT_EQ(messages(), std::vector<std::string>{"EUR WARNING: can't start making"});
}

// Past weapon level 100 a level costs the minimum: the whole target is made in the next update.
TEST_F(CountryProcessTest, MakingPastLevelHundredCompletesToTheTargetInOneUpdate)
{
    ProbeCountry& eur = probe("EUR");
    P::instance(eur) = true;
    P::zunoit(eur) = 10;
    P::weaponlevel(eur) = 130;
    eur.startMaking(30);
    EXPECT_EQ(P::makecounter(eur), 1);
    eur.updateMaking(1000);
    EXPECT_EQ(eur.zunoWeaponLevel(), 30);
    EXPECT_FALSE(eur.isMaking());
}

// A target beyond the ceiling (it can only come from outside, a typed one is refused) ends the making at
// the next level instead of running the update through two billion levels.
TEST_F(CountryProcessTest, MakingTowardAnOutOfRangeTargetEndsAtTheNextLevel)
{
    ProbeCountry& eur = probe("EUR");
    P::instance(eur) = true;
    P::zunoit(eur) = 10;
    P::weaponlevel(eur) = 150;
    P::zunomaxweaponlevel(eur) = INT_MAX;
    P::makecounter(eur) = 1;
    eur.updateMaking(1000);
    EXPECT_EQ(eur.zunoWeaponLevel(), 1);
    EXPECT_FALSE(eur.isMaking());
    EXPECT_EQ(messages(), std::vector<std::string>{"EUR WARNING: can't start making: target above 1000"});
}

// ---- Nuke making ----

TEST_F(CountryProcessTest, NukeMakingCostTargetAndRefusals)
{
    Country& eur = probe("EUR"); // IT 50, nuclear level 30
    P::instance(eur) = true;
    P::zunoit(eur) = 24; // 25 needed
    eur.startMakingNuke(0);
    EXPECT_FALSE(eur.isMakingNuke());

    P::zunoit(eur) = 25;
    eur.startMakingNuke(0);
    EXPECT_EQ(P::makenukecounter(eur), 70LL * 500000 * 2);
    EXPECT_EQ(P::zunomaxnukelevel(eur), 99);
    P::makenukecounter(eur) = 777;
    eur.startMakingNuke(5); // running
    EXPECT_EQ(P::makenukecounter(eur), 777);
    EXPECT_EQ(P::zunomaxnukelevel(eur), 99);

    P::makenukecounter(eur) = 0;
    P::zunoit(eur) = 50;
    eur.startMakingNuke(5);
    EXPECT_EQ(P::makenukecounter(eur), 70LL * 500000);
    EXPECT_EQ(P::zunomaxnukelevel(eur), 5);

    P::makenukecounter(eur) = 0;
    P::nuclearlevel(eur) = 120;
    eur.startMakingNuke(0);
    EXPECT_EQ(P::makenukecounter(eur), 1);

    Country& waf = probe("WAF"); // IT 15, no nukes: 100 x 500,000 x 15 / 7
    P::instance(waf) = true;
    P::zunoit(waf) = 7;
    waf.startMakingNuke(0);
    EXPECT_EQ(P::makenukecounter(waf), 107142857);
    P::makenukecounter(waf) = 0;
    waf.startMakingNuke(1001);
    EXPECT_FALSE(waf.isMakingNuke());

    EXPECT_EQ(messages(),
              (std::vector<std::string>{"EUR WARNING: can't start making NUKEs",
                                        "EUR WARNING: can't start making NUKEs",
                                        "WAF WARNING: can't start making NUKEs: target above 1000"}));
}

struct NukeRateCase
{
    int zunoweapons;
    bool knowsnuke;
    bool instance;
    int weaponlevel;
    long long work; // in 1000 ticks
};

// Rate = ZUNO's weapons + ZUNO's IT + 10 if the country knows nukes, doubled with an instance, doubled
// again without an army of the humans.
TEST_F(CountryProcessTest, NukeMakingRate)
{
    const NukeRateCase cases[] = {
        {5, true, true, 50, 320000},
        {5, false, false, 50, 120000},
        {5, true, true, 0, 640000},
        {0, false, false, 0, 200000},
    };
    ProbeCountry& eur = probe("EUR");
    P::zunoit(eur) = 25;
    P::zunomaxnukelevel(eur) = 99;
    for (const NukeRateCase& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.zunoweapons << " " << c.knowsnuke << " " << c.instance << " " << c.weaponlevel);
        P::zunoweaponlevel(eur) = c.zunoweapons;
        P::knowsnuke(eur) = c.knowsnuke;
        P::instance(eur) = c.instance;
        P::weaponlevel(eur) = c.weaponlevel;
        P::makenukecounter(eur) = 1000000;
        eur.updateMaking(1000);
        EXPECT_EQ(1000000 - P::makenukecounter(eur), c.work);
    }
}

TEST_F(CountryProcessTest, NukeMakingCarriesTheRestUpToItsTarget)
{
    ProbeCountry& eur = probe("EUR");
    P::instance(eur) = true;
    P::zunoit(eur) = 50;
    eur.startMakingNuke(2);
    P::makenukecounter(eur) = 20000; // rate (50 + 10) x 2 = 120: 480,000 done
    eur.updateMaking(1000);
    EXPECT_EQ(eur.zunoNuclearLevel(), 1);
    EXPECT_EQ(P::makenukecounter(eur), 35000000 - 460000);
    P::makenukecounter(eur) = 3;
    eur.updateMaking(1000);
    EXPECT_EQ(eur.zunoNuclearLevel(), 2);
    EXPECT_FALSE(eur.isMakingNuke());
}

// ---- Hunting ----

struct HuntStartCase
{
    int zunoweapons;
    int weaponlevel;
    bool hunting;
};

TEST_F(CountryProcessTest, HuntingStartsOnlyAgainstHumansWithoutArmy)
{
    const HuntStartCase cases[] = {{0, 0, false}, {3, 2, false}, {3, 1, false}, {3, 0, true}, {-1, 0, false}};
    Country& grn = probe("GRN");
    for (const HuntStartCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.zunoweapons << " " << c.weaponlevel);
        P::ishunting(grn) = false;
        P::zunoweaponlevel(grn) = c.zunoweapons;
        P::weaponlevel(grn) = c.weaponlevel;
        grn.startHunting();
        EXPECT_EQ(grn.isHunting(), c.hunting);
    }
    EXPECT_TRUE(messages().empty());
}

struct HuntCase
{
    int zunoweapons;
    long long population;
    int ticks;
    long long after;
    bool hunting;
};

// 2000 humans per ZUNO weapon level and game hour (900 ticks).
TEST_F(CountryProcessTest, HuntingKillsTwoThousandPerWeaponLevelAndHour)
{
    const HuntCase cases[] = {
        {10, 1000000, 900, 980000, true},
        {10, 1000000, 450, 990000, true},
        {10, 1000000, 1, 999978, true},           // 22.2 truncated
        {10, 20000, 900, 0, true},                // exactly everyone: stops on the next update
        {10, 5000, 900, 0, false},                // never below 0
        {20, 1000000000, 54000, 997600000, true}, // 2.16 billion before the division: past an int
        {INT_MAX, 1000000000, INT_MAX, 0, false},
    };
    ProbeCountry& grn = probe("GRN");
    P::weaponlevel(grn) = 0;
    for (const HuntCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.zunoweapons << " " << c.population << " " << c.ticks);
        P::zunoweaponlevel(grn) = c.zunoweapons;
        P::population(grn) = c.population;
        P::ishunting(grn) = true;
        grn.updateHunt(c.ticks);
        EXPECT_EQ(grn.getPopulation(), c.after);
        EXPECT_EQ(grn.isHunting(), c.hunting);
    }
}

TEST_F(CountryProcessTest, HuntingStopsWithoutHumansWithoutWeaponsOrUnderAlarm)
{
    struct StopCase
    {
        long long population;
        int zunoweapons;
        long long zunowarstarted;
    };
    const StopCase cases[] = {{0, 10, 0}, {1000, 0, 0}, {1000, 10, 5000}};
    ProbeCountry& grn = probe("GRN");
    for (const StopCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.population << " " << c.zunoweapons << " " << c.zunowarstarted);
        P::population(grn) = c.population;
        P::zunoweaponlevel(grn) = c.zunoweapons;
        P::zunowarstarted(grn) = c.zunowarstarted;
        P::ishunting(grn) = true;
        grn.updateHunt(900);
        EXPECT_FALSE(grn.isHunting());
        EXPECT_EQ(grn.getPopulation(), c.population);
    }
}

// ---- Population ----

struct GrowthCase
{
    int itlevel;
    int weaponlevel;
    int radioactivity;
    long long change; // in one game year, 1,000,000,000 humans at 1 % growth
};

// Each penalty is truncated on its own: growthmod 1 becomes 0 without IT or army or with radioactivity
// 1-19, -1 with 20-29, -2 with 30-39.
TEST_F(CountryProcessTest, GrowthModifier)
{
    const GrowthCase cases[] = {
        {10, 10, 0, 10000000},   {0, 10, 0, 0},         {10, 0, 0, 0},           {0, 0, 0, 0},
        {10, 10, 1, 0},          {10, 10, 19, 0},       {10, 10, 20, -10000000}, {10, 10, 29, -10000000},
        {10, 10, 30, -20000000}, {0, 0, 20, -20000000},
    };
    ProbeCountry& grn = probe("GRN");
    P::growth(grn) = 1.0f;
    for (const GrowthCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.itlevel << " " << c.weaponlevel << " " << c.radioactivity);
        P::itlevel(grn) = c.itlevel;
        P::weaponlevel(grn) = c.weaponlevel;
        P::radioactivity(grn) = c.radioactivity;
        P::population(grn) = 1000000000;
        P::birthcount(grn) = 0.0f;
        grn.updatePopulation(static_cast<int>(Config::TICKS_PER_YEAR));
        EXPECT_EQ(grn.getPopulation() - 1000000000, c.change);
    }
}

// With radioactivity 25 growthmod is -1: a growing country shrinks and a shrinking one grows.
TEST_F(CountryProcessTest, RadioactivityTurnsGrowthAround)
{
    ProbeCountry& eur = probe("EUR");
    P::radioactivity(eur) = 25;
    eur.updatePopulation(static_cast<int>(Config::TICKS_PER_YEAR));
    EXPECT_EQ(eur.getPopulation(), 700000000 - 2100000); // 0.3 %

    P::population(eur) = 700000000;
    P::birthcount(eur) = 0.0f;
    P::growth(eur) = -0.4f;
    eur.updatePopulation(static_cast<int>(Config::TICKS_PER_YEAR));
    EXPECT_EQ(eur.getPopulation(), 700000000 + 2800000);
}

// GRN (1,000,000 humans, 0.6 %) adds about 0.4 humans in 527 ticks.
TEST_F(CountryProcessTest, BirthcountCarriesFractionsBetweenUpdates)
{
    ProbeCountry& grn = probe("GRN");
    const long long expected[] = {1000000, 1000000, 1000001};
    for (long long population : expected)
    {
        grn.updatePopulation(527);
        EXPECT_EQ(grn.getPopulation(), population);
    }
    EXPECT_NEAR(P::birthcount(grn), 0.2f, 0.001f);
}

// Hunting takes 1.2 or 2.2 from growthmod by a draw: 1 becomes 0 or -1.
TEST_F(CountryProcessTest, HuntingLowersGrowthByADraw)
{
    ProbeCountry& grn = probe("GRN");
    P::growth(grn) = 1.0f;
    P::ishunting(grn) = true;
    for (int draw : {0, 1})
    {
        SCOPED_TRACE(draw);
        seedWhere([&] { return Random::draw() % 2 == draw; });
        P::population(grn) = 1000000000;
        P::birthcount(grn) = 0.0f;
        grn.updatePopulation(static_cast<int>(Config::TICKS_PER_YEAR));
        EXPECT_EQ(grn.getPopulation() - 1000000000, draw == 0 ? 0 : -10000000);
    }
}

// A growthmod so low that the yearly factor would be negative: the power of a negative base is NaN,
// which must not reach birthcount or the population. The factor counts as 0: no one survives the year.
TEST_F(CountryProcessTest, GrowthBelowMinusHundredPercentEmptiesTheCountryWithoutNaN)
{
    ProbeCountry& waf = probe("WAF"); // 2.8 %
    for (int radioactivity : {500, 5000})
    {
        SCOPED_TRACE(radioactivity);
        P::radioactivity(waf) = radioactivity;
        P::population(waf) = 400000000;
        P::birthcount(waf) = 0.0f;
        waf.updatePopulation(1);
        EXPECT_TRUE(std::isfinite(P::birthcount(waf)));
        EXPECT_EQ(waf.getPopulation(), 0);
    }
}

// A shrinking country under heavy radiation grows by 39.6 % a year; 272 game years of it in one update
// stop at the ceiling of 10^15 humans instead of overflowing.
TEST_F(CountryProcessTest, RunawayGrowthStopsAtTheCeiling)
{
    ProbeCountry& rru = probe("RRU"); // -0.4 %
    P::radioactivity(rru) = 1000;
    rru.updatePopulation(INT_MAX);
    EXPECT_LE(rru.getPopulation(), 1000000000000000LL);
    EXPECT_GT(rru.getPopulation(), 999000000000000LL);
    EXPECT_TRUE(std::isfinite(P::birthcount(rru)));
    rru.updatePopulation(INT_MAX);
    EXPECT_LE(rru.getPopulation(), 1000000000000000LL);
}

// The penalties stop at growthmod -100: beyond radioactivity 1010 a shrinking country grows no faster.
TEST_F(CountryProcessTest, RadiationTurnsShrinkingIntoAtMostAHundredfoldGrowth)
{
    struct Case
    {
        int radioactivity;
        long long change; // in one year, of RRU's 120,000,000 at -0.4 %
    };
    const Case cases[] = {{1000, 47520000}, {1010, 48000000}, {2000, 48000000}, {100000, 48000000}};
    ProbeCountry& rru = probe("RRU");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.radioactivity);
        P::radioactivity(rru) = c.radioactivity;
        P::population(rru) = 120000000;
        P::birthcount(rru) = 0.0f;
        rru.updatePopulation(static_cast<int>(Config::TICKS_PER_YEAR));
        // The rate of -0.4 % is a float, a few humans off the decimal value.
        EXPECT_NEAR(static_cast<double>(rru.getPopulation() - 120000000), static_cast<double>(c.change),
                    10.0);
    }
}

TEST_F(CountryProcessTest, NoGrowthWithoutHumans)
{
    ProbeCountry& grn = probe("GRN");
    P::population(grn) = 0;
    P::birthcount(grn) = 0.5f;
    grn.updatePopulation(1000000);
    EXPECT_EQ(grn.getPopulation(), 0);
    EXPECT_EQ(P::birthcount(grn), 0.5f);
}

// ---- Daily advance ----

struct AdvanceChanceCase
{
    int warcount;
    int unveilcount;
    int worldwars;
    bool alarm;
    int wars;
    int chance; // percent per day
};

// Chance = 2 x warcount + (unveil count / 2 + 1) + world war count, + 50 under alarm, + 10 per war.
// Checked at its edge: a first draw just below the chance arms the country, a draw at it does not.
TEST_F(CountryProcessTest, AdvanceChance)
{
    const AdvanceChanceCase cases[] = {
        {0, 0, 0, false, 0, 1}, {5, 0, 0, false, 0, 11}, {0, 7, 0, false, 0, 4}, {0, 0, 9, false, 0, 10},
        {0, 0, 0, true, 0, 51}, {0, 0, 0, false, 2, 21}, {3, 4, 5, true, 1, 74},
    };
    ProbeCountry& grn = probe("GRN");
    for (const AdvanceChanceCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.warcount << " " << c.unveilcount << " " << c.worldwars << " "
                                        << c.alarm << " " << c.wars);
        P::warcount(grn) = c.warcount;
        WorldTestPeer::discovered(*world()) = c.unveilcount;
        WorldTestPeer::wars(*world()) = c.worldwars;
        P::zunowarstarted(grn) = c.alarm ? 1000 : 0;
        P::war(grn).assign(c.wars, country("EUR"));
        for (int draw : {c.chance - 1, c.chance})
        {
            P::weaponlevel(grn) = 2;
            P::lastadvancecheck(grn) = 0;
            seedWhere([&] { return Random::draw() % 100 == draw; });
            grn.updateCountryAdvance(static_cast<int>(24 * Config::TICKS_PER_HOUR + 1));
            EXPECT_EQ(grn.getWeaponLevel(), draw < c.chance ? 3 : 2) << "draw " << draw;
        }
    }
}

struct ArmingCase
{
    int itlevel;
    bool knowsnuke;
    int nuclearlevel;
    int zunoit;
    int itafter;
    int nuclearafter;
    int zunoitafter;
};

// Draws that cannot fail or cannot succeed: IT rises with a chance of 100 - IT, nukes (where known) with
// (100 - level) in 200; ZUNO loses a backdoor each time.
TEST_F(CountryProcessTest, ArmingRaisesTheArmyAndMayRaiseITAndNukes)
{
    const ArmingCase cases[] = {
        {0, false, -100, 3, 1, -100, 2},
        {100, true, -100, 0, 100, -99, 0},
        {100, true, 100, 1, 100, 100, 0},
        {-5, true, 100, 2, -4, 100, 1},
    };
    ProbeCountry& grn = probe("GRN");
    P::warcount(grn) = 50; // chance 101: every day arms
    for (const ArmingCase& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.itlevel << " " << c.knowsnuke << " " << c.nuclearlevel << " " << c.zunoit);
        P::itlevel(grn) = c.itlevel;
        P::knowsnuke(grn) = c.knowsnuke;
        P::nuclearlevel(grn) = c.nuclearlevel;
        P::zunoit(grn) = c.zunoit;
        P::weaponlevel(grn) = 2;
        P::lastadvancecheck(grn) = 0;
        grn.updateCountryAdvance(static_cast<int>(24 * Config::TICKS_PER_HOUR + 1));
        EXPECT_EQ(grn.getWeaponLevel(), 3);
        EXPECT_EQ(grn.getITLevel(), c.itafter);
        EXPECT_EQ(grn.getNuclearLevel(), c.nuclearafter);
        EXPECT_EQ(grn.zunoITLevel(), c.zunoitafter);
    }
}

// The check runs once per game day that has fully passed (more than 21,600 ticks).
TEST_F(CountryProcessTest, AdvanceRunsOncePerElapsedDay)
{
    ProbeCountry& grn = probe("GRN");
    P::warcount(grn) = 50;
    const int day = static_cast<int>(24 * Config::TICKS_PER_HOUR);
    grn.updateCountryAdvance(day);
    EXPECT_EQ(grn.getWeaponLevel(), 2);
    grn.updateCountryAdvance(1);
    EXPECT_EQ(grn.getWeaponLevel(), 3);
    EXPECT_EQ(P::lastadvancecheck(grn), 1);
    grn.updateCountryAdvance(3 * day); // three days in one update
    EXPECT_EQ(grn.getWeaponLevel(), 6);
    EXPECT_EQ(P::lastadvancecheck(grn), 1);

    P::population(grn) = 0; // nobody left to arm: not even the ticks are counted
    grn.updateCountryAdvance(3 * day);
    EXPECT_EQ(grn.getWeaponLevel(), 6);
    EXPECT_EQ(P::lastadvancecheck(grn), 1);
}

// ---- fix() ----

struct FixCase
{
    long long population, populationafter;
    int weaponlevel, weaponafter;
    int zunoweapons, zunoweaponsafter;
    int zunonukes, zunonukesafter;
    long long alarm, alarmafter;
    int zunoit, zunoitafter;
    bool instance, instanceafter;
};

TEST_F(CountryProcessTest, FixClampsEndsHopelessAlarmsAndDropsInstancesWithoutIT)
{
    const FixCase cases[] = {
        // population, army, ZUNO's weapons and nukes below 0 become 0; no army ends the alarm
        {-5, 0, -3, 0, 2, 2, 0, 0, 777, 0, 2, 2, true, true},
        {100, 100, 10, 10, -1, 0, -2, 0, 777, 0, 1, 1, true, true},
        // the alarm goes on while both sides have something to fight with
        {100, 100, 10, 10, 1, 1, 0, 0, 777, 777, 1, 1, true, true},
        {100, 100, 10, 10, 0, 0, 3, 3, 777, 777, 1, 1, true, true},
        // no IT, no instance
        {100, 100, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, true, false},
        {100, 100, 10, 10, 0, 0, 0, 0, 0, 0, -2, 0, true, false},
    };
    Country& grn = probe("GRN");
    for (const FixCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.population << " " << c.weaponlevel << " " << c.zunoweapons << " "
                                        << c.zunonukes << " " << c.alarm << " " << c.zunoit);
        P::population(grn) = c.population;
        P::weaponlevel(grn) = c.weaponlevel;
        P::zunoweaponlevel(grn) = c.zunoweapons;
        P::zunonuclearlevel(grn) = c.zunonukes;
        P::zunowarstarted(grn) = c.alarm;
        P::zunoit(grn) = c.zunoit;
        P::instance(grn) = c.instance;
        P::itlevel(grn) = -4;
        P::nuclearlevel(grn) = -1;
        grn.fix();
        EXPECT_EQ(grn.getPopulation(), c.populationafter);
        EXPECT_EQ(grn.getWeaponLevel(), c.weaponafter);
        EXPECT_EQ(grn.zunoWeaponLevel(), c.zunoweaponsafter);
        EXPECT_EQ(grn.zunoNuclearLevel(), c.zunonukesafter);
        EXPECT_EQ(P::zunowarstarted(grn), c.alarmafter);
        EXPECT_EQ(grn.zunoITLevel(), c.zunoitafter);
        EXPECT_EQ(grn.hasInstance(), c.instanceafter);
        EXPECT_EQ(grn.getITLevel(), -4);
        EXPECT_EQ(grn.getNuclearLevel(), -1);
    }
}

TEST_F(CountryProcessTest, FixSendsForcesHuntingWhereNoArmyAndNoWarIsLeft)
{
    Country& grn = probe("GRN");
    P::weaponlevel(grn) = 0;
    P::zunoweaponlevel(grn) = 2;
    P::war(grn).push_back(country("EUR"));
    grn.fix();
    EXPECT_FALSE(grn.isHunting());
    P::war(grn).clear();
    grn.fix();
    EXPECT_TRUE(grn.isHunting());
}

// ---- The update sequence ----

// Everything an update may change, to compare before and after.
std::vector<double> snapshot(Country& c)
{
    return {static_cast<double>(c.getPopulation()),   P::birthcount(c),
            static_cast<double>(c.getITLevel()),      static_cast<double>(c.getWeaponLevel()),
            static_cast<double>(c.getNuclearLevel()), static_cast<double>(c.zunoITLevel()),
            static_cast<double>(c.zunoWeaponLevel()), static_cast<double>(c.zunoNuclearLevel()),
            static_cast<double>(P::hackcounter(c)),   static_cast<double>(P::makecounter(c)),
            static_cast<double>(P::buildcounter(c)),  static_cast<double>(P::makenukecounter(c)),
            static_cast<double>(P::clonestarted(c)),  static_cast<double>(P::lastadvancecheck(c)),
            static_cast<double>(c.isHunting()),       static_cast<double>(c.hasInstance())};
}

// A paused world passes 0 ticks: running processes, a due cloning and queued news all wait.
TEST_F(CountryProcessTest, UpdateWithoutTicksChangesNothing)
{
    ProbeCountry& nea = probe("NEA");
    P::zunoit(nea) = 9;
    P::zunoweaponlevel(nea) = 3;
    P::weaponlevel(nea) = 0;
    P::ishunting(nea) = true;
    P::hackcounter(nea) = 5000;
    P::makecounter(nea) = 5000;
    P::makenukecounter(nea) = 5000;
    P::buildcounter(nea) = 5000;
    P::zunomaxitlevel(nea) = 20;
    P::instance(nea) = true;
    P::lastadvancecheck(nea) = 100000;
    P::birthcount(nea) = 0.7f;
    P::zunoit(probe("GRN")) = 1;
    setNow(1000);
    probe("GRN").startCloning();
    setNow(500000);
    nea.newsEvent(NewsFeed::ADVANCE, "");
    const std::vector<double> before = snapshot(nea);
    const std::vector<double> grnbefore = snapshot(probe("GRN"));
    for (int ticks : {0, -5})
    {
        nea.update(ticks);
        probe("GRN").update(ticks);
    }
    EXPECT_EQ(snapshot(nea), before);
    EXPECT_EQ(snapshot(probe("GRN")), grnbefore);
    EXPECT_TRUE(messages().empty());
}

// Headlines reported before the update are all delivered in it, in order, with the code in front.
TEST_F(CountryProcessTest, UpdateDeliversTheNewsInReportOrder)
{
    ProbeCountry& usa = probe("USA");
    usa.newsEvent(NewsFeed::ATTACKED_BY_ZUNO, "");
    usa.newsEvent(NewsFeed::UNHACKED, "");
    usa.newsEvent(NewsFeed::ATTACKED, "CAN");
    usa.update(1);
    EXPECT_EQ(messages(), (std::vector<std::string>{"USA NEWS: We are under attack!",
                                                    "USA NEWS: CAN attacked our land!"}));
    usa.update(1);
    EXPECT_EQ(messages().size(), 2u);
}

// The advance comes after the news step, so its headline arrives with the next update.
TEST_F(CountryProcessTest, HeadlineOfTheDailyAdvanceArrivesWithTheNextUpdate)
{
    Country& grn = probe("GRN");
    P::warcount(grn) = 50;
    grn.update(static_cast<int>(24 * Config::TICKS_PER_HOUR + 1));
    EXPECT_EQ(grn.getWeaponLevel(), 3);
    EXPECT_FALSE(ui()->hasMessage("GRN NEWS: Increased budget for home defence"));
    grn.update(1);
    EXPECT_EQ(ui()->countMessage("GRN NEWS: Increased budget for home defence"), 1);
}

// Through the world update: the totals counted at its start drive the hack of GRN (rate 4 per game
// second, 16 work units per tick) until ZUNO holds the first level.
TEST_F(CountryProcessTest, HackingRunsThroughTheWorldUpdate)
{
    startGame("EUR");
    step(1000); // the first reading books no time
    Country& grn = probe("GRN");
    grn.startHacking();
    step(1000);
    EXPECT_EQ(P::hackcounter(grn), 100000 - 16000);
    EXPECT_EQ(world()->getHackingCount(), 1);
    step(5250);
    EXPECT_EQ(grn.zunoITLevel(), 1);
    EXPECT_EQ(P::hackcounter(grn), 100000);
}

} // namespace
} // namespace ZUNO
