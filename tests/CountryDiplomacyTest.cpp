#include "Country.h"

#include "Config.h"
#include "Random.h"
#include "World.h"
#include "support/CountryStepFixture.h"
#include "support/CountryTestPeer.h"
#include "support/WorldTestPeer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ZUNO
{
namespace
{

using P = CountryTestPeer;

using CountryDiplomacyTest = CountryStepFixture;

TEST_F(CountryDiplomacyTest, GetRelationReadsWithoutAddingAnEntry)
{
    Country* waf = country("WAF");
    EXPECT_EQ(waf->getRelation("NEA"), 10);
    EXPECT_EQ(waf->getRelation("USA"), 0);
    EXPECT_EQ(P::diplomacy(*waf).count("USA"), 0u);
}

TEST_F(CountryDiplomacyTest, DiplomacyRunsOneDayPerUpdateAndCatchesUpLater)
{
    StepCountry* grn = at("GRN");
    P::lastdiplomacycheck(*grn) = 3 * DAY;
    for (int day = 2; day >= 0; --day)
    {
        grn->updateDiplomacy(0);
        EXPECT_EQ(P::lastdiplomacycheck(*grn), day * DAY);
    }
    grn->updateDiplomacy(int(DAY - 1));
    EXPECT_EQ(P::lastdiplomacycheck(*grn), DAY - 1) << "less than a day: no step";
}

TEST_F(CountryDiplomacyTest, HostileNeighboursDeclareWarButNeverOnASmallArmy)
{
    StepCountry* eur = at("EUR");
    Country* nmr = country("NMR");
    Country* grn = country("GRN");
    P::diplomacy(*eur)["NMR"] = -900;
    P::diplomacy(*nmr)["EUR"] = -900;
    P::diplomacy(*eur)["GRN"] = -900;
    P::diplomacy(*grn)["EUR"] = -900;
    P::lastdiplomacycheck(*eur) = DAY;

    const std::string log = debugLog([&] { eur->updateDiplomacy(0); });

    ASSERT_EQ(P::war(*nmr).size(), 1u);
    EXPECT_EQ(P::war(*nmr).front(), eur) << "the attacked country holds the war";
    EXPECT_TRUE(P::war(*eur).empty());
    EXPECT_TRUE(P::war(*grn).empty()) << "GRN's army of 2 is never attacked";
    EXPECT_NE(log.find("WAR started: EUR -> NMR"), std::string::npos) << log;
    EXPECT_EQ(takeNews(nmr), std::vector<std::string>{"NEWS: EUR attacked our land!"});
}

// The day's war chance is -0.6 times both attitudes, less a tenth of the distance (EUR-NMR: 133) and two per
// unveiling; a draw below it starts the war. A country with an army of 5 or less is never attacked.
TEST_F(CountryDiplomacyTest, WarChanceFollowsAttitudesDistanceAndUnveilings)
{
    struct Case
    {
        int mine, theirs, nmrarmy, unveils;
        int chance; // -1: no draw for war at all
    };
    const Case cases[] = {
        {-50, -50, 25, 0, 47}, // 60 - 13
        {-50, -50, 25, 3, 41}, // 60 - 13 - 6
        {-20, -30, 25, 0, 17}, // 30 - 13
        {-60, -60, 6, 0, 59},  // 72 - 13, against the smallest army that can be attacked
        {-60, -60, 5, 0, -1},
    };
    StepCountry* eur = at("EUR");
    Country* nmr = country("NMR");
    for (const Case& c : cases)
    {
        // Just below the chance and at it; where there is no chance, the lowest draw.
        const std::vector<int> draws =
            c.chance < 0 ? std::vector<int>{0} : std::vector<int>{c.chance - 1, c.chance};
        for (const int draw : draws)
        {
            SCOPED_TRACE(testing::Message() << c.mine << " " << c.theirs << " army " << c.nmrarmy
                                            << " unveils " << c.unveils << " draw " << draw);
            P::diplomacy(*eur) = {{"NMR", c.mine}};
            P::diplomacy(*nmr)["EUR"] = c.theirs;
            P::weaponlevel(*nmr) = c.nmrarmy;
            P::war(*nmr).clear();
            WorldTestPeer::discovered(*world()) = c.unveils;
            P::lastdiplomacycheck(*eur) = DAY;
            // No drift of EUR's attitude, then the war draw.
            seedWhere([&] { return Random::draw() % 5 == 2 && Random::draw() % 100 == draw; });
            eur->updateDiplomacy(0);
            const bool war = c.chance >= 0 && draw < c.chance;
            EXPECT_EQ(P::war(*nmr).size(), war ? 1u : 0u);
            // The attack on NMR hardens EUR's attitude toward it by a tenth.
            EXPECT_EQ(eur->getRelation("NMR"), war ? static_cast<int>(c.mine * 1.1) : c.mine);
        }
    }
}

TEST_F(CountryDiplomacyTest, DiscoveryChanceWithAllModifiersOff)
{
    // GRN has IT level 10; three backdoors, nothing else of ZUNO's.
    StepCountry* grn = at("GRN");
    makeQuiet(grn);
    P::zunoit(*grn) = 3;
    P::lastunveilcheck(*grn) = DAY;

    std::string log = debugLog([&] { grn->updateUnveil(1); });
    EXPECT_NE(log.find("GRN basic chance of unveil: 169 -> 0.169%"), std::string::npos) << log;
    EXPECT_NE(log.find("GRN Chance of being discovered: 732.333 -> 0.732333%"), std::string::npos) << log;

    // Exactly one country hacked anywhere makes the day's chance 0.
    WorldTestPeer::hacking(*world()) = 1;
    P::lastunveilcheck(*grn) = DAY;
    log = debugLog([&] { grn->updateUnveil(1); });
    EXPECT_NE(log.find("GRN Chance of being discovered: 0 -> 0%"), std::string::npos) << log;
    EXPECT_EQ(P::zunoit(*grn), 3);
}

TEST_F(CountryDiplomacyTest, DiscoveryModifiersInTheirOrder)
{
    struct Case
    {
        const char* name;
        std::function<void(Country&)> arrange;
        const char* chance;
    };
    // GRN, IT level 10, three backdoors: 732.333 before the process modifiers.
    const Case cases[] = {
        {"one unveiling, making", [](Country& c) { P::makecounter(c) = 5; }, "0 ->"},
        {"three unveilings, making and building",
         [&](Country& c)
         {
             WorldTestPeer::discovered(*world()) = 3;
             P::makecounter(c) = 5;
             P::buildcounter(c) = 5;
         },
         "732.333 ->"},
        {"more backdoors than IT", [](Country& c) { P::zunoit(c) = 20; }, "5400 ->"},
        {"one unveiling, nuke making", [](Country& c) { P::makenukecounter(c) = 5; }, "878.8 ->"},
        {"two countries hacked, this one among them",
         [&](Country& c)
         {
             WorldTestPeer::hacking(*world()) = 2;
             P::hackcounter(c) = 5;
         },
         "878.8 ->"},
        {"instance", [](Country& c) { P::instance(c) = true; }, "488.222 ->"},
        {"birthplace, nothing unveiled",
         [&](Country& c)
         {
             WorldTestPeer::discovered(*world()) = 0;
             P::starting(c) = true;
         },
         "244.111 ->"},
        {"birthplace, one unveiling", [](Country& c) { P::starting(c) = true; }, "488.222 ->"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StepCountry* grn = at("GRN");
        makeQuiet(grn);
        P::zunoit(*grn) = 3;
        P::makecounter(*grn) = 0;
        P::buildcounter(*grn) = 0;
        P::makenukecounter(*grn) = 0;
        P::hackcounter(*grn) = 0;
        WorldTestPeer::hacking(*world()) = 0;
        WorldTestPeer::discovered(*world()) = 1;
        c.arrange(*grn);
        P::lastunveilcheck(*grn) = DAY;
        Random::seed(1);
        const std::string log = debugLog([&] { grn->updateUnveil(1); });
        EXPECT_NE(log.find(std::string("GRN Chance of being discovered: ") + c.chance), std::string::npos)
            << log;
    }
}

TEST_F(CountryDiplomacyTest, DiscoveryNeedsITAndRunsOncePerElapsedDay)
{
    StepCountry* grn = at("GRN");
    P::zunoit(*grn) = 3;
    P::itlevel(*grn) = 0;
    grn->updateUnveil(int(5 * DAY));
    EXPECT_EQ(P::lastunveilcheck(*grn), 0) << "no IT: not even the ticks are counted";

    P::itlevel(*grn) = 10;
    const std::string log = debugLog([&] { grn->updateUnveil(int(3 * DAY + 1)); });
    size_t days = 0;
    for (size_t pos = log.find("Chance of being discovered"); pos != std::string::npos;
         pos = log.find("Chance of being discovered", pos + 1))
        ++days;
    EXPECT_EQ(days, 3u);
    EXPECT_EQ(P::lastunveilcheck(*grn), 1);
}

TEST_F(CountryDiplomacyTest, FoundLastBackdoorCancelsCloningWithoutUnveilingAnAbsentInstance)
{
    // RRU's IT of 60 against one backdoor gives a chance above the draw's range: the find is certain.
    StepCountry* rru = at("RRU");
    makeQuiet(rru);
    P::zunoit(*rru) = 1;
    P::clonestarted(*rru) = 5;
    P::lastunveilcheck(*rru) = DAY;
    rru->updateUnveil(1);

    EXPECT_EQ(P::zunoit(*rru), 0);
    EXPECT_EQ(P::clonestarted(*rru), 0);
    EXPECT_TRUE(ui()->hasMessage("RRU WARNING: a backdoor of yours has been found!"));
    EXPECT_TRUE(ui()->hasMessage("RRU WARNING: Cloning cancelled"));
    EXPECT_FALSE(P::unveiled(*rru));
    EXPECT_EQ(world()->getUnveilCount(), 0);
}

TEST_F(CountryDiplomacyTest, SpreadingDiscoveryUnveilsTheInstanceAndAlarmsTheCountry)
{
    // Certain find; ZUNO's army here as large as the country's makes the discovery spread.
    StepCountry* rru = at("RRU");
    makeQuiet(rru);
    P::zunoit(*rru) = 2;
    P::zunoweaponlevel(*rru) = 60;
    P::instance(*rru) = true;
    P::lastunveilcheck(*rru) = DAY;
    rru->updateUnveil(1);

    EXPECT_EQ(P::zunoit(*rru), 1);
    EXPECT_TRUE(P::unveiled(*rru));
    EXPECT_TRUE(P::instance(*rru)) << "an armed instance is not lost at once";
    EXPECT_EQ(world()->getUnveilCount(), 1);
    EXPECT_EQ(P::discovercount(*rru), 1);
    EXPECT_EQ(P::discovertime(*rru), now());
    EXPECT_EQ(P::zunowarstarted(*rru), now()) << "the unveiling starts the alarm";
    EXPECT_TRUE(ui()->hasMessage("RRU WARNING: Your instance has been unveiled!"));
    EXPECT_TRUE(ui()->hasMessage("RRU WARNING: attack against ZUNO forces"));
    const std::vector<std::string> news = takeNews(rru);
    ASSERT_GE(news.size(), 2u);
    EXPECT_EQ(news[0], "NEWS: Amazing: an Artificial Intelligence has been found");
    EXPECT_EQ(news[1], "NEWS: Red Russia attacked ZUNO forces");
}

TEST_F(CountryDiplomacyTest, BirthplaceIsNotUnveiledInItsFirstWeek)
{
    StepCountry* rru = at("RRU");
    makeQuiet(rru);
    P::zunoit(*rru) = 2;
    P::zunoweaponlevel(*rru) = 60;
    P::instance(*rru) = true;
    P::starting(*rru) = true;
    setNow(Config::SAFE_HOURS * HOUR);
    P::lastunveilcheck(*rru) = DAY;
    rru->updateUnveil(1);
    EXPECT_EQ(P::zunoit(*rru), 1) << "the backdoor is found";
    EXPECT_FALSE(P::unveiled(*rru)) << "but the instance stays hidden";
    EXPECT_EQ(P::zunowarstarted(*rru), 0);
}

// The birthplace's last backdoor is found only by a draw below the unveilings elsewhere (of 5).
TEST_F(CountryDiplomacyTest, BirthplacesLastBackdoorHidesUntilUnveilingsElsewhere)
{
    struct Case
    {
        int backdoors, unveils, left;
    };
    const Case cases[] = {{1, 0, 1}, {1, 5, 0}, {2, 0, 1}};
    StepCountry* rru = at("RRU");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.backdoors << " backdoors, " << c.unveils << " unveilings");
        makeQuiet(rru);
        P::starting(*rru) = true;
        P::zunoit(*rru) = c.backdoors;
        WorldTestPeer::discovered(*world()) = c.unveils;
        P::lastunveilcheck(*rru) = DAY;
        // A discovery draw far below the day's chance.
        seedWhere([] { return Random::draw() % Config::HACK_DISCOVER_LIMIT < 1000; });
        rru->updateUnveil(1);
        EXPECT_EQ(P::zunoit(*rru), c.left);
    }
}

// A spreading discovery where the instance is known already does not unveil it once more.
TEST_F(CountryDiplomacyTest, UnveiledInstanceIsNotUnveiledAgain)
{
    StepCountry* rru = at("RRU");
    makeQuiet(rru);
    P::zunoit(*rru) = 2;
    P::zunoweaponlevel(*rru) = 60;
    P::instance(*rru) = true;
    P::unveiled(*rru) = true;
    P::discovercount(*rru) = 1;
    WorldTestPeer::discovered(*world()) = 1;
    P::lastunveilcheck(*rru) = DAY;
    rru->updateUnveil(1);

    EXPECT_EQ(P::zunoit(*rru), 1) << "the backdoor is found";
    EXPECT_EQ(P::discovercount(*rru), 1);
    EXPECT_EQ(world()->getUnveilCount(), 1);
    EXPECT_FALSE(ui()->hasMessage("RRU WARNING: Your instance has been unveiled!"));
    EXPECT_TRUE(P::instance(*rru));
}

TEST_F(CountryDiplomacyTest, FraudChanceAndItsOutcomes)
{
    Country* eur = country("EUR");
    Country* nmr = country("NMR");
    P::diplomacy(*eur)["NMR"] = -40;
    P::zunoit(*eur) = 4;
    P::zunoit(*nmr) = 2;
    P::instance(*eur) = true;
    EXPECT_EQ(P::fraudChance(*eur, *nmr), 23);

    // Without an instance here the chance is halved.
    P::instance(*eur) = false;
    EXPECT_EQ(P::fraudChance(*eur, *nmr), 11);

    // A chance of 99 or more always succeeds: the attitude drops by (2 + 4) / 2.
    P::instance(*eur) = true;
    P::diplomacy(*eur)["NMR"] = -200;
    ui()->messages.clear();
    takeNews(eur);
    eur->fraud("NMR");
    EXPECT_EQ(eur->getRelation("NMR"), -203);
    EXPECT_TRUE(ui()->hasMessage("EUR INFO: Fraud successful"));
    EXPECT_EQ(takeNews(eur), std::vector<std::string>{"NEWS: Schocking informations unveiled about NMR"});

    // A negative chance always fails; with IT 100 the failure always unveils.
    P::diplomacy(*eur)["NMR"] = 500;
    P::itlevel(*eur) = 100;
    P::zunoweaponlevel(*eur) = 0;
    eur->fraud("NMR");
    EXPECT_EQ(eur->getRelation("NMR"), 500);
    EXPECT_TRUE(ui()->hasMessage("EUR WARNING: Fraud attempt failed"));
    EXPECT_TRUE(ui()->hasMessage("EUR WARNING: Your instance has been unveiled!"));
    EXPECT_FALSE(P::instance(*eur)) << "an instance without weapons is lost when unveiled";
}

TEST_F(CountryDiplomacyTest, FraudAboutACountryWithoutAttitudeIsRefusedWithoutADraw)
{
    Country* waf = country("WAF");
    ASSERT_EQ(P::diplomacy(*waf).count("USA"), 0u);
    const auto before = P::diplomacy(*waf);
    Random::seed(7);
    const int expected = Random::draw();
    Random::seed(7);
    waf->fraud("USA");
    EXPECT_EQ(Random::draw(), expected) << "no chance was drawn";
    EXPECT_EQ(P::diplomacy(*waf), before);
    EXPECT_EQ(ui()->messages, std::vector<std::string>{"WAF ERROR: invalid country code"});
}

// A supporter's chance is its attitude plus the modifier less a twentieth of the distance (EUR-USA: 350);
// it sends (modifier / 20) * army / 25 + 1 weapons, at most modifier % and 60 % of its army, and the
// attitude toward it rises by half of that.
TEST_F(CountryDiplomacyTest, SupportersChanceAndAmount)
{
    struct Case
    {
        int theirs, modifier, usaarmy, draw;
        int amount; // 0: no support
    };
    const Case cases[] = {
        {20, 40, 65, 42, 6}, // chance 43; 2 * 65 / 25 + 1
        {20, 40, 65, 43, 0}, // the draw at the chance
        {20, 10, 65, 0, 1},  // 0 * 65 / 25 + 1, within 10 % of 65
        {0, 400, 10, 0, 6},  // 20 * 10 / 25 + 1 = 9, capped at 60 % of 10
        {50, 10, 6, 0, 0},   // 10 % of an army of 6 rounds to nothing
        {50, 100, 5, 0, 0},  // an army of 5 sends nothing
    };
    StepCountry* eur = at("EUR");
    Country* usa = country("USA");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.theirs << " modifier " << c.modifier << " army " << c.usaarmy
                                        << " draw " << c.draw);
        P::diplomacy(*eur) = {{"USA", 0}};
        P::diplomacy(*usa)["EUR"] = c.theirs;
        P::weaponlevel(*usa) = c.usaarmy;
        seedWhere([&] { return Random::draw() % 100 == c.draw; });
        const std::map<std::string, int> support = eur->getSupporterList(c.modifier);
        if (c.amount == 0)
            EXPECT_TRUE(support.empty());
        else
            EXPECT_EQ(support, (std::map<std::string, int>{{"USA", c.amount}}));
        EXPECT_EQ(eur->getRelation("USA"), c.amount / 2);
    }
}

TEST_F(CountryDiplomacyTest, SupporterListWithModifierZeroIsAlwaysEmpty)
{
    StepCountry* eur = at("EUR");
    for (auto& entry : P::diplomacy(*eur))
        P::diplomacy(*country(entry.first))["EUR"] = 1000;
    const std::string log = debugLog([&] { EXPECT_TRUE(eur->getSupporterList(0).empty()); });
    EXPECT_NE(log.find("Checking USA for support, chance: "), std::string::npos) << log;
}

} // namespace
} // namespace ZUNO
