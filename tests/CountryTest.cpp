#include "Country.h"

#include "Config.h"
#include "World.h"
#include "support/CountryTestPeer.h"
#include "support/StreamCapture.h"
#include "support/WorldTestPeer.h"
#include "support/ZunoFixture.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace ZUNO
{
namespace
{

class CountryTest : public ZunoFixture
{
protected:
    // Sets the world's running time (getTime) directly.
    void setNow(long long t)
    {
        WorldTestPeer::lasttime(*world()) = t;
        WorldTestPeer::pausedtime(*world()) = 0;
    }
};

TEST_F(CountryTest, NewCountryStartsEmptyAndLogsItsCreation)
{
    Logger::setVerbosity(DEBUG);
    StreamCapture out(std::cout);
    Country c("XYZ");
    EXPECT_EQ(out.str(), "Creating country XYZ\n");
    EXPECT_EQ(c.getCode(), "XYZ");
    EXPECT_EQ(c.getName(), "");
    EXPECT_EQ(c.getPopulation(), 0);
    EXPECT_EQ(CountryTestPeer::news(c), nullptr);
    EXPECT_TRUE(CountryTestPeer::diplomacy(c).empty());
    EXPECT_TRUE(CountryTestPeer::distance(c).empty());
    EXPECT_TRUE(c.getWars().empty());
    EXPECT_FALSE(CountryTestPeer::starting(c) || c.hasInstance() || c.isHunting() || CountryTestPeer::knowsnuke(c) ||
                 CountryTestPeer::unveiled(c) || c.isBeingHacked());
    EXPECT_EQ(CountryTestPeer::zunoit(c) + CountryTestPeer::zunoweaponlevel(c) + CountryTestPeer::zunonuclearlevel(c) +
                  CountryTestPeer::zunomaxweaponlevel(c) + CountryTestPeer::zunomaxnukelevel(c) +
                  CountryTestPeer::zunomaxitlevel(c) + CountryTestPeer::warcount(c) + CountryTestPeer::discovercount(c) +
                  CountryTestPeer::radioactivity(c),
              0);
    EXPECT_EQ(CountryTestPeer::discovertime(c) + CountryTestPeer::zunowarstarted(c) +
                  CountryTestPeer::lastforcescheck(c) + CountryTestPeer::lastwarcheck(c) +
                  CountryTestPeer::lastdiplomacycheck(c) + CountryTestPeer::lastadvancecheck(c) +
                  CountryTestPeer::hackcounter(c) + CountryTestPeer::makecounter(c) + CountryTestPeer::buildcounter(c) +
                  CountryTestPeer::makenukecounter(c) + CountryTestPeer::clonestarted(c) +
                  CountryTestPeer::lastzunowarcheck(c) + CountryTestPeer::lastunveilcheck(c),
              0);
    EXPECT_EQ(CountryTestPeer::birthcount(c), 0.0f);
}

TEST_F(CountryTest, KnowingNuclearWeaponsIsNeverForgotten)
{
    Country& eur = *country("EUR");
    CountryTestPeer::setNuclear(eur, 0);
    EXPECT_EQ(eur.getNuclearLevel(), 0);
    EXPECT_TRUE(CountryTestPeer::knowsnuke(eur));
    Country& waf = *country("WAF");
    CountryTestPeer::setNuclear(waf, -5);
    EXPECT_FALSE(CountryTestPeer::knowsnuke(waf));
    CountryTestPeer::setNuclear(waf, 1);
    EXPECT_TRUE(CountryTestPeer::knowsnuke(waf));
}

TEST_F(CountryTest, SettingPopulationAlsoSetsTheOriginalPopulation)
{
    Country& grn = *country("GRN");
    CountryTestPeer::setPopulation(grn, 1234567890123LL);
    EXPECT_EQ(grn.getPopulation(), 1234567890123LL);
    EXPECT_EQ(CountryTestPeer::origpopulation(grn), 1234567890123LL);
}

TEST_F(CountryTest, ZunoIsBornInTheStartingCountry)
{
    Country& sas = *country("SAS");
    sas.setStarting();
    EXPECT_TRUE(sas.hasInstance());
    EXPECT_TRUE(CountryTestPeer::starting(sas));
    EXPECT_EQ(sas.zunoITLevel(), 0);
    sas.zunoBirth();
    EXPECT_EQ(sas.zunoITLevel(), Config::STARTING_POWER);
}

TEST_F(CountryTest, MessagesReachTheUserInterfaceWithTheCodeInFront)
{
    country("EUR")->message("WARNING: can't start hacking");
    country("WAF")->message("");
    EXPECT_EQ(ui()->messages, (std::vector<std::string>{"EUR WARNING: can't start hacking", "WAF "}));
}

TEST_F(CountryTest, RelationReadsWithoutAddingEntries)
{
    Country& waf = *country("WAF");
    EXPECT_EQ(waf.getRelation("NEA"), 10);
    EXPECT_EQ(waf.getRelation("USA"), 0);
    EXPECT_EQ(waf.getRelation("nonsense"), 0);
    EXPECT_EQ(CountryTestPeer::diplomacy(waf).size(), 2u);
}

struct CloningCase
{
    long long started;
    long long now;
    int speed;
    int percent;
};

// At speed 4000 a cloning takes 432000 game seconds x 0.25 ticks = 108000 ticks.
TEST_F(CountryTest, CloningProgressIsThePercentOfTheCloningTime)
{
    const CloningCase cases[] = {
        {0, 50000, 4000, 0},        {1000, 1000, 4000, 0},        {1000, 55000, 4000, 50},
        {1000, 108999, 4000, 99},   {1000, 109000, 4000, 100},    {1000, 5000000, 4000, 100},
        {1000, 2080, 4000, 1},      {1000, 55000, 8000, 100},     {1000, 28000, 8000, 50},
        {50000, 1000, 4000, 0}, // a start in the future (an older loaded clock) shows no progress
    };
    Country& eur = *country("EUR");
    for (const CloningCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.started << " " << c.now << " " << c.speed);
        Config::UpdateSpeedup(c.speed);
        CountryTestPeer::clonestarted(eur) = c.started;
        setNow(c.now);
        EXPECT_EQ(eur.getCloningProgress(), c.percent);
    }
}

TEST_F(CountryTest, BeingHackedMeansAnyNonZeroCounter)
{
    Country& eur = *country("EUR");
    for (long long counter : {1LL, -7LL, 2500000LL})
    {
        CountryTestPeer::hackcounter(eur) = counter;
        EXPECT_TRUE(eur.isBeingHacked());
    }
    CountryTestPeer::hackcounter(eur) = 0;
    EXPECT_FALSE(eur.isBeingHacked());
}

TEST_F(CountryTest, WarsAreHandedOutAsACopy)
{
    Country& eur = *country("EUR");
    CountryTestPeer::war(eur).push_back(country("USA"));
    std::list<Country*> wars = eur.getWars();
    wars.clear();
    EXPECT_EQ(eur.getWars().size(), 1u);
    EXPECT_EQ(eur.getWars().front(), country("USA"));
}

} // namespace
} // namespace ZUNO
