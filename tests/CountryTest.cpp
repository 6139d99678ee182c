#include "Country.h"

#include "Config.h"
#include "RecordReader.h"
#include "SaveLoad.h"
#include "World.h"
#include "support/CountryTestPeer.h"
#include "support/StreamCapture.h"
#include "support/WorldTestPeer.h"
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
    EXPECT_FALSE(CountryTestPeer::starting(c) || c.hasInstance() || c.isHunting() ||
                 CountryTestPeer::knowsnuke(c) || CountryTestPeer::unveiled(c) || c.isBeingHacked());
    EXPECT_EQ(CountryTestPeer::zunoit(c) + CountryTestPeer::zunoweaponlevel(c) +
                  CountryTestPeer::zunonuclearlevel(c) + CountryTestPeer::zunomaxweaponlevel(c) +
                  CountryTestPeer::zunomaxnukelevel(c) + CountryTestPeer::zunomaxitlevel(c) +
                  CountryTestPeer::warcount(c) + CountryTestPeer::discovercount(c) +
                  CountryTestPeer::radioactivity(c),
              0);
    EXPECT_EQ(CountryTestPeer::discovertime(c) + CountryTestPeer::zunowarstarted(c) +
                  CountryTestPeer::lastforcescheck(c) + CountryTestPeer::lastwarcheck(c) +
                  CountryTestPeer::lastdiplomacycheck(c) + CountryTestPeer::lastadvancecheck(c) +
                  CountryTestPeer::hackcounter(c) + CountryTestPeer::makecounter(c) +
                  CountryTestPeer::buildcounter(c) + CountryTestPeer::makenukecounter(c) +
                  CountryTestPeer::clonestarted(c) + CountryTestPeer::lastzunowarcheck(c) +
                  CountryTestPeer::lastunveilcheck(c),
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
        {0, 50000, 4000, 0},      {1000, 1000, 4000, 0},     {1000, 55000, 4000, 50},
        {1000, 108999, 4000, 99}, {1000, 109000, 4000, 100}, {1000, 5000000, 4000, 100},
        {1000, 2080, 4000, 1},    {1000, 55000, 8000, 100},  {1000, 28000, 8000, 50},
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

// The record's field order is the file format that every copy of the game reads.
TEST_F(CountryTest, SaveRecordListsEveryStoredFieldInItsOrder)
{
    Country* waf = country("WAF");
    EXPECT_EQ(waf->getSaveString(),
              "*WAF,Western Africa,400000000,400000000,15,10,0,2.8,dipl/NEA=10,dipl/SAF=10,"
              "dist/AUS=488,dist/BRA=230,dist/CAF=230,dist/CAN=362,dist/EUR=117,dist/GRN=226,dist/IND=266,"
              "dist/LAM=320,dist/NEA=118,dist/NMR=145,dist/OCE=400,dist/RRU=248,dist/SAF=168,dist/SAS=304,"
              "dist/SNR=360,dist/UEA=345,dist/USA=355,dist/WAF=0,"
              "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,*");

    Country& c = *waf;
    CountryTestPeer::starting(c) = true;
    CountryTestPeer::instance(c) = true;
    CountryTestPeer::war(c) = {country("NEA"), country("SAF")};
    CountryTestPeer::ishunting(c) = true;
    CountryTestPeer::zunoit(c) = 2;
    CountryTestPeer::zunoweaponlevel(c) = 3;
    CountryTestPeer::zunonuclearlevel(c) = 4;
    CountryTestPeer::zunomaxweaponlevel(c) = 5;
    CountryTestPeer::zunomaxnukelevel(c) = 6;
    CountryTestPeer::warcount(c) = 7;
    CountryTestPeer::birthcount(c) = 0.5f;
    CountryTestPeer::discovertime(c) = 9;
    CountryTestPeer::discovercount(c) = 10;
    CountryTestPeer::zunowarstarted(c) = 11;
    CountryTestPeer::lastforcescheck(c) = 12;
    CountryTestPeer::lastwarcheck(c) = 13;
    CountryTestPeer::lastdiplomacycheck(c) = 14;
    CountryTestPeer::lastadvancecheck(c) = 15;
    CountryTestPeer::hackcounter(c) = 16;
    CountryTestPeer::makecounter(c) = 17;
    CountryTestPeer::makenukecounter(c) = 18;
    CountryTestPeer::clonestarted(c) = 19;
    CountryTestPeer::lastzunowarcheck(c) = 20;
    CountryTestPeer::lastunveilcheck(c) = 21;
    CountryTestPeer::unveiled(c) = true;
    CountryTestPeer::radioactivity(c) = 23;
    CountryTestPeer::buildcounter(c) = 99;
    CountryTestPeer::zunomaxitlevel(c) = 98;
    const std::string record = c.getSaveString();
    const std::string tail =
        ",dist/WAF=0,1,1,war/NEA,war/SAF,1,2,3,4,5,6,7,0.5,9,10,11,12,13,14,15,16,17,18,19,20,21,1,23,*";
    ASSERT_GE(record.size(), tail.size());
    EXPECT_EQ(record.substr(record.size() - tail.size()), tail);

    // Read back into another country's data: the record alone decides, and a running building stops.
    Country& eur = *country("EUR");
    CountryTestPeer::buildcounter(eur) = 99;
    CountryTestPeer::zunomaxitlevel(eur) = 98;
    std::string foreign = record;
    foreign.replace(1, 3, "EUR");
    EXPECT_FALSE(eur.loadFromString(record));
    ASSERT_TRUE(eur.loadFromString(foreign));
    EXPECT_EQ(eur.getSaveString(), foreign);
    EXPECT_EQ(CountryTestPeer::buildcounter(eur), 0);
    EXPECT_EQ(CountryTestPeer::zunomaxitlevel(eur), 0);
}

// The periodic checks catch up one period per pass of a loop; a loaded accumulator of more than a day at
// the slowest speed would hold the game in that loop for ages, so it is refused.
TEST_F(CountryTest, LoadedPeriodAccumulatorsHoldAtMostOneDay)
{
    struct Case
    {
        const char* field;
        int fromend; // position counted from the end mark
    };
    const Case cases[] = {
        {"lastforcescheck", 12}, {"lastwarcheck", 11},   {"lastadvancecheck", 9},
        {"lastzunowarcheck", 4}, {"lastunveilcheck", 3},
    };
    Country& waf = *country("WAF");
    const std::string record = waf.getSaveString();
    for (const Case& c : cases)
    {
        for (const long long value : {SaveLoad::MAX_CYCLE_TICKS, SaveLoad::MAX_CYCLE_TICKS + 1})
        {
            SCOPED_TRACE(testing::Message() << c.field << " = " << value);
            std::vector<std::string> fields = RecordReader::split(record, ',');
            fields[fields.size() - 1 - c.fromend] = std::to_string(value);
            std::string edited = fields[0];
            for (size_t i = 1; i < fields.size(); ++i)
                edited += "," + fields[i];
            StreamCapture err(std::cerr);
            const bool accepted = value == SaveLoad::MAX_CYCLE_TICKS;
            EXPECT_EQ(waf.checkSaveString(edited), accepted);
            const bool named = err.str().find(std::string(c.field) + " is out of range") != std::string::npos;
            EXPECT_EQ(named, !accepted) << err.str();
        }
    }
    EXPECT_EQ(waf.getSaveString(), record);
}

// A game of ms clock steps in which ZUNO, put in two countries again and again, builds and hacks, sends its
// army and missiles and attacks, and one country has no people; settle reads a period counter of every
// country after each update, which settles what the quiet updates owe and clears their marks, so that every
// update takes the steps' full path. Returns every country's save record after each update, with the world's,
// one after the other.
class PeriodGame : public ZunoFixture
{
public:
    std::string play(long long ms, bool settle)
    {
        SetUp();
        startGame("SAS");
        CountryTestPeer::population(*country("AUS")) = 0;
        std::string records;
        for (int i = 0; i < 1500; ++i)
        {
            if (i % 100 == 0)
                for (const char* code : {"SAS", "IND"})
                {
                    Country& c = *country(code);
                    CountryTestPeer::instance(c) = true;
                    CountryTestPeer::zunoit(c) = std::max(CountryTestPeer::zunoit(c), 5);
                    driver()->parseCommand(std::string("build ") + code);
                    driver()->parseCommand(std::string("hack ") + code);
                }
            // ZUNO's forces reach other countries from outside their updates: an army, a missile, an attack.
            if (i % 100 == 50)
            {
                Country& sas = *country("SAS");
                // Without an army there, ZUNO's arriving one starts hunting.
                CountryTestPeer::weaponlevel(*country("WAF")) = 0;
                CountryTestPeer::zunoweaponlevel(sas) += 2;
                CountryTestPeer::zunonuclearlevel(sas) += 1;
                driver()->parseCommand("move SAS WAF 2");
                driver()->parseCommand("nuke SAS NEA 1");
            }
            if (i % 100 == 99)
                driver()->parseCommand("attack WAF");
            step(ms);
            records += world()->getSaveString();
            for (const auto& entry : world()->getCountryList())
            {
                if (settle)
                    CountryTestPeer::lastwarcheck(*entry.second);
                records += entry.second->getSaveString();
            }
        }
        TearDown();
        return records;
    }

private:
    void TestBody() override {}
};

// Quiet updates owe their ticks to the five period counters instead of moving each, and skip their tests
// while nobody writes to the country: the save records show the counters as moved, and the game plays the
// same as one whose counters are settled after every update, at a frame's step, a second's and one that
// makes most updates run a period.
TEST(CountryPeriodTest, OwedTicksPlayAsIfEveryUpdateMovedTheCounters)
{
    for (const long long ms : {5LL, 1000LL, 9000LL})
    {
        SCOPED_TRACE(testing::Message() << ms << " ms steps");
        const std::string owed = PeriodGame().play(ms, false);
        EXPECT_EQ(owed, PeriodGame().play(ms, true));
    }
}

TEST_F(CountryTest, FloatsAreWrittenWithSixSignificantDigits)
{
    Country& c = *country("AUS");
    CountryTestPeer::growth(c) = 1.0f / 3.0f;
    CountryTestPeer::birthcount(c) = 1.5e-7f;
    const std::string record = c.getSaveString();
    EXPECT_NE(record.find(",0.333333,"), std::string::npos) << record;
    EXPECT_NE(record.find(",1.5e-07,"), std::string::npos) << record;
    ASSERT_TRUE(c.loadFromString(record));
    EXPECT_FLOAT_EQ(CountryTestPeer::growth(c), 0.333333f);
    EXPECT_FLOAT_EQ(CountryTestPeer::birthcount(c), 1.5e-7f);
}

} // namespace
} // namespace ZUNO
