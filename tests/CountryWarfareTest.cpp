#include "Country.h"

#include "Config.h"
#include "Missile.h"
#include "Random.h"
#include "SaveLoad.h"
#include "Transit.h"
#include "World.h"
#include "support/CountryStepFixture.h"
#include "support/CountryTestPeer.h"
#include "support/WorldTestPeer.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

namespace ZUNO
{
namespace
{

using P = CountryTestPeer;

class CountryWarfareTest : public CountryStepFixture
{
protected:
    // A country whose humans have fought ZUNO's instance there for three hours, with these forces and its
    // battle timer at battletimer ticks.
    StepCountry* atWarWithZuno(const std::string& code, int weapon, int zunoweapon, int zunoit, int it,
                               long long battletimer)
    {
        StepCountry* c = at(code);
        P::weaponlevel(*c) = weapon;
        P::zunoweaponlevel(*c) = zunoweapon;
        P::zunoit(*c) = zunoit;
        P::itlevel(*c) = it;
        P::instance(*c) = true;
        P::zunowarstarted(*c) = now() - 3 * HOUR;
        P::lastzunowarcheck(*c) = battletimer;
        return c;
    }
};

TEST_F(CountryWarfareTest, RefusedAttacksChangeNothing)
{
    Country* eur = country("EUR");
    P::zunoweaponlevel(*eur) = 5;
    const std::string err = errorLog([&] { eur->attack("EUR"); });
    EXPECT_EQ(err, "EUR will not attack itself!\n");
    EXPECT_TRUE(P::war(*eur).empty());
    EXPECT_EQ(P::zunowarstarted(*eur), 0);

    eur->attack("NMR");
    ASSERT_EQ(P::war(*eur).size(), 1u);
    takeNews(eur);
    const auto attitudes = P::diplomacy(*country("USA"));
    eur->attack("NMR");
    EXPECT_EQ(P::war(*eur).size(), 1u) << "a second attack by the same country changes nothing";
    EXPECT_TRUE(takeNews(eur).empty());
    EXPECT_EQ(P::diplomacy(*country("USA")), attitudes);

    // ZUNO needs weapons here and no alarm yet.
    Country* waf = country("WAF");
    EXPECT_FALSE(waf->canZunoAttack());
    waf->attack("");
    EXPECT_EQ(P::zunowarstarted(*waf), 0);
    EXPECT_EQ(P::warcount(*waf), 0);
}

TEST_F(CountryWarfareTest, AttackByACountryStrengthensAttitudesTowardTheVictim)
{
    Country* eur = country("EUR");
    P::diplomacy(*country("USA"))["EUR"] = 25;
    P::diplomacy(*country("NMR"))["EUR"] = -25;
    P::makecounter(*eur) = 7;
    eur->attack("NMR");
    EXPECT_EQ(country("USA")->getRelation("EUR"), 27);
    EXPECT_EQ(country("NMR")->getRelation("EUR"), -27);
    EXPECT_EQ(P::makecounter(*eur), 0) << "ZUNO's making here stops";
    EXPECT_EQ(P::warcount(*eur), 0);
}

TEST_F(CountryWarfareTest, AttackByZunoAlarmsTheCountryAndDrawsSupport)
{
    Country* can = country("CAN");
    Country* usa = country("USA");
    P::zunoweaponlevel(*can) = 30;
    P::makenukecounter(*can) = 3;
    P::diplomacy(*usa)["CAN"] = 990;
    can->attack("");

    EXPECT_EQ(P::zunowarstarted(*can), now() + HOUR);
    EXPECT_EQ(P::warcount(*can), 2);
    EXPECT_EQ(P::makenukecounter(*can), 0);
    EXPECT_EQ(usa->getRelation("CAN"), 1000) << "sympathy for the victim, bounded";
    EXPECT_FALSE(can->canZunoAttack());
    // USA's support is certain: modifier 75 + 30 - 20 = 85, amount min(4 * 65 / 25 + 1, 65 * 85 / 100, 39)
    // = 11.
    bool usamoves = false;
    for (const Transit* t : world()->getTransits())
        if (t->from == usa && t->to == can && t->owner == Transit::HUMAN)
            usamoves = t->amount == 11;
    EXPECT_TRUE(usamoves);
    const std::vector<std::string> news = takeNews(can);
    ASSERT_GE(news.size(), 2u);
    EXPECT_EQ(news.front(), "NEWS: We are under attack!");
    EXPECT_NE(news.back().find("NEWS: Military support arrives from "), std::string::npos);
    EXPECT_NE(news.back().find(" USA"), std::string::npos);

    const int warcount = P::warcount(*can);
    can->attack("");
    EXPECT_EQ(P::warcount(*can), warcount) << "a second attack by ZUNO has no effect";
}

// USA (attitude 990 toward CAN, so its support is certain) sends what the attack's modifier grants, at
// most a third of its own army. ZUNO's attack: 75 + zunonukes * 10 + 30 - 20; the country's attack on
// ZUNO's forces: 20 * 2 + zunonukes * 5 + 30 - 20.
TEST_F(CountryWarfareTest, SupportArmiesFollowTheModifierWithinAThirdOfTheSupportersArmy)
{
    struct Case
    {
        bool byzuno;
        int zunonukes, usaarmy, sent;
    };
    const Case cases[] = {
        {true, 30, 10, 3},  // modifier 385: 19 * 10 / 25 + 1 = 8, 60 % of 10 = 6, a third of 10 = 3
        {false, 0, 65, 6},  // modifier 50: 2 * 65 / 25 + 1
        {false, 30, 10, 3}, // modifier 200: 10 * 10 / 25 + 1 = 5, a third of 10 = 3
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.byzuno ? "ZUNO attacks" : "CAN attacks") << ", ZUNO's nukes "
                                        << c.zunonukes << ", USA's army " << c.usaarmy);
        TearDown();
        SetUp();
        StepCountry* can = at("CAN");
        Country* usa = country("USA");
        P::zunoweaponlevel(*can) = 30;
        P::zunonuclearlevel(*can) = c.zunonukes;
        P::weaponlevel(*usa) = c.usaarmy;
        P::diplomacy(*usa)["CAN"] = 990;
        if (c.byzuno)
            can->attack("");
        else
            can->attackZUNO();
        int sent = 0;
        for (const Transit* t : world()->getTransits())
            if (t->from == usa && t->to == can && t->owner == Transit::HUMAN)
                sent += t->amount;
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(P::weaponlevel(*usa), c.usaarmy - c.sent);
    }
}

// ZUNO's attack dates the alarm ahead, so its first battle comes an hour later than when the country turns
// against ZUNO on its own.
TEST_F(CountryWarfareTest, FirstBattleAboutNineHoursAfterZunosAttackAndEightAfterTheCountryTurns)
{
    struct Case
    {
        const char* how;
        void (*start)(StepCountry& country);
        long long hours;
    };
    const Case cases[] = {
        {"ZUNO attacks", [](StepCountry& country) { country.attack(""); }, 9},
        {"the country turns against ZUNO", [](StepCountry& country) { country.attackZUNO(); }, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.how);
        StepCountry* grn = at("GRN");
        P::zunoweaponlevel(*grn) = 1;
        P::weaponlevel(*grn) = 1000;
        P::zunowarstarted(*grn) = 0;
        P::lastzunowarcheck(*grn) = 0;
        const long long attacked = now();
        c.start(*grn);
        const long long step = HOUR / 100;
        long long battleat = 0;
        for (int i = 0; i < 2000 && battleat == 0; ++i)
        {
            setNow(now() + step);
            const std::string log = debugLog([&] { grn->updateZunoWar(int(step)); });
            if (log.find("GRN WAR: countrystr") != std::string::npos)
                battleat = now();
        }
        EXPECT_EQ(battleat - attacked, c.hours * HOUR + step);
    }
}

TEST_F(CountryWarfareTest, BattleStrengths)
{
    struct Case
    {
        int weapon, zunoweapon, zunoit, it;
        const char* strengths;
    };
    const Case cases[] = {
        {10, 10, 5, 9, "countrystr: 15\tzunostr: 15"},
        {7, 4, 0, 0, "countrystr: 14\tzunostr: 4"}, // no control: twice the army against ZUNO's plain one
        {10, 10, 20, 9, "countrystr: 0\tzunostr: 30"},
        {9, 3, 1, 1, "countrystr: 13\tzunostr: 4"}, // both truncated from x.5
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.strengths);
        StepCountry* saf = atWarWithZuno("SAF", c.weapon, c.zunoweapon, c.zunoit, c.it, 6 * HOUR);
        P::lastforcescheck(*saf) = 0;
        const std::string log = debugLog([&] { saf->updateZunoWar(1); });
        EXPECT_NE(log.find(c.strengths), std::string::npos) << log;
    }
}

TEST_F(CountryWarfareTest, TiedBattleAppliesBothLosses)
{
    StepCountry* saf = atWarWithZuno("SAF", 10, 10, 5, 9, 6 * HOUR);
    const long long population = P::population(*saf);
    // The battle draws its result (0..29), then the two attrition chances (20 % each here).
    seedWhere(
        [] { return Random::draw() % 30 == 15 && Random::draw() % 100 >= 20 && Random::draw() % 100 >= 20; });
    saf->updateZunoWar(1);
    EXPECT_EQ(P::population(*saf), population - 3 * Config::HUMANS_PER_WEAPON);
    EXPECT_EQ(P::weaponlevel(*saf), 9);
    EXPECT_EQ(P::zunoweaponlevel(*saf), 9);
    EXPECT_TRUE(P::instance(*saf));
    EXPECT_NE(P::zunowarstarted(*saf), 0);
}

// The country wins a battle against ZUNO's last weapon (a result above zunostr 1 of 16, no attrition):
// ZUNO's nukes here take the blow, and a draw of 1 in 10 also costs a backdoor.
TEST_F(CountryWarfareTest, LosingTheLastWeaponCostsABackdoorOneTimeInTen)
{
    for (const bool lost : {true, false})
    {
        SCOPED_TRACE(lost ? "backdoor lost" : "backdoor kept");
        StepCountry* saf = atWarWithZuno("SAF", 10, 1, 5, 9, 6 * HOUR);
        P::zunonuclearlevel(*saf) = 2;
        seedWhere(
            [&]
            {
                return Random::draw() % 16 >= 2 && Random::draw() % 100 >= 2 && Random::draw() % 100 >= 20 &&
                       (Random::draw() % 10 == 0) == lost;
            });
        saf->updateZunoWar(1);
        EXPECT_EQ(P::zunoweaponlevel(*saf), 0);
        EXPECT_EQ(P::zunonuclearlevel(*saf), 1);
        EXPECT_EQ(P::zunoit(*saf), lost ? 4 : 5);
        EXPECT_TRUE(P::instance(*saf));
    }
}

TEST_F(CountryWarfareTest, DestroyedInstanceEndsTheBattlesOfThatUpdate)
{
    // A huge army against ZUNO's last weapon; three 6-hour periods in one update.
    StepCountry* saf = atWarWithZuno("SAF", 100, 1, 1, 50, 0);
    P::zunonuclearlevel(*saf) = 0;
    WorldTestPeer::instances(*world()) = 2;
    seedWhere([] { return Random::draw() % 199 >= 2; });
    const std::string log = debugLog([&] { saf->updateZunoWar(int(18 * HOUR + 1)); });

    EXPECT_FALSE(P::instance(*saf));
    EXPECT_EQ(P::zunowarstarted(*saf), 0);
    EXPECT_EQ(P::zunonuclearlevel(*saf), 0);
    EXPECT_EQ(ui()->countMessage("SAF WARNING: Your instance has been destroyed!"), 1);
    EXPECT_EQ(world()->getUnveilCount(), 1) << "the destruction is counted once";
    EXPECT_EQ(P::discovercount(*saf), 1);
    EXPECT_EQ(log.find("SAF WAR: countrystr"), log.rfind("SAF WAR: countrystr")) << "one battle only";
    const std::vector<std::string> news = takeNews(saf);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0], "NEWS: Important battle won against ZUNO");
}

// A console player who leaves the prompt for days hands the countries one huge update. When the first
// battle of it ends the war, the periods left over must not reach the save file, whose loader takes a
// battle accumulator of at most one day at the slowest speed.
TEST_F(CountryWarfareTest, WarEndedInALongUpdateLeavesALoadableRecord)
{
    struct Case
    {
        const char* what;
        int weaponlevel;
        int zunoweaponlevel;
        bool (*draws)();
    };
    const Case cases[] = {
        {"ZUNO's last weapon lost", 100, 1, [] { return Random::draw() % 199 >= 2; }},
        {"no strength on either side", 0, 0, [] { return true; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StepCountry* saf = atWarWithZuno("SAF", c.weaponlevel, c.zunoweaponlevel, 1, 50, 0);
        P::zunonuclearlevel(*saf) = 0;
        seedWhere(c.draws);
        saf->updateZunoWar(int(SaveLoad::MAX_CYCLE_TICKS + 30 * 24 * HOUR));

        EXPECT_EQ(P::zunowarstarted(*saf), 0);
        EXPECT_EQ(P::lastzunowarcheck(*saf), 0);
        EXPECT_TRUE(saf->checkSaveString(saf->getSaveString()));
    }
}

TEST_F(CountryWarfareTest, DefeatedCountryHandsOverItsSystemsAndIsNotDefeatedTwice)
{
    StepCountry* ind = at("IND");
    P::weaponlevel(*ind) = 1;
    P::zunoweaponlevel(*ind) = 100;
    P::zunonuclearlevel(*ind) = 7;
    P::zunoit(*ind) = 10;
    P::instance(*ind) = true;
    P::zunowarstarted(*ind) = now() - 3 * HOUR;
    P::diplomacy(*country("CAF"))["IND"] = -20;
    // ZUNO's strength of 100+ against at most 1: ZUNO wins unless the result is its strength + 1.
    seedWhere([] { return Random::draw() % 125 <= 123; });
    ind->updateZunoWar(int(18 * HOUR + 1));

    EXPECT_EQ(ui()->countMessage("IND INFO: You've defeated this country!"), 1);
    EXPECT_EQ(P::zunoit(*ind), 40) << "ZUNO keeps at least the country's former IT";
    EXPECT_EQ(P::zunonuclearlevel(*ind), 40) << "and takes its missiles";
    EXPECT_EQ(P::nuclearlevel(*ind), 0);
    EXPECT_EQ(P::weaponlevel(*ind), 0);
    EXPECT_EQ(P::itlevel(*ind), 0);
    EXPECT_EQ(P::zunowarstarted(*ind), 0);
    EXPECT_EQ(country("CAF")->getRelation("IND"), -30);
    EXPECT_EQ(country("AUS")->getRelation("IND"), -10);
    for (const auto& entry : world()->getCountryList())
        EXPECT_EQ(P::diplomacy(*ind).at(entry.first), 0) << entry.first;
    EXPECT_TRUE(P::instance(*ind));
}

// Once a day the country compares ZUNO's forces with its own: ZUNO's army in percent of its army against
// a draw of 400, ZUNO's nukes in percent of its nukes (or of 10 without) against a draw of 500.
TEST_F(CountryWarfareTest, ForcesCheckDrawsAgainstZunosShareOfTheForces)
{
    struct Case
    {
        int zunoweapons, zunonukes, nukes;
        int armydraw, nukedraw; // -1: a draw of 200 or more
        bool alarm;
    };
    const Case cases[] = {
        {10, 0, 0, 99, -1, true},   // 100 % of OCE's army of 10
        {10, 0, 0, 100, -1, false}, // the draw at the share
        {1, 0, 0, 9, -1, true},     // 10 %
        {1, 1, 0, -1, 9, true},     // 1 nuke against none: 10 %
        {1, 1, 0, -1, 10, false},   //
        {0, 1, 20, -1, 4, true},    // 1 nuke against 20: 5 %
        {0, 1, 20, -1, 5, false},   //
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.zunoweapons << " " << c.zunonukes << " " << c.nukes << " draws "
                                        << c.armydraw << " " << c.nukedraw);
        TearDown();
        SetUp();
        StepCountry* oce = at("OCE");
        P::zunoweaponlevel(*oce) = c.zunoweapons;
        P::zunonuclearlevel(*oce) = c.zunonukes;
        P::nuclearlevel(*oce) = c.nukes;
        P::lastforcescheck(*oce) = DAY;
        seedWhere(
            [&]
            {
                const int army = Random::draw() % 400;
                const int nuke = Random::draw() % 500;
                return (c.armydraw < 0 ? army >= 200 : army == c.armydraw) &&
                       (c.nukedraw < 0 ? nuke >= 200 : nuke == c.nukedraw);
            });
        oce->updateZunoWar(1);
        EXPECT_EQ(P::zunowarstarted(*oce), c.alarm ? now() : 0);
    }
}

TEST_F(CountryWarfareTest, CountryNoticesZunosLargeArmy)
{
    StepCountry* oce = at("OCE");
    P::zunoweaponlevel(*oce) = 50; // 500 % of OCE's army: above every draw
    P::lastforcescheck(*oce) = DAY;
    oce->updateZunoWar(1);
    EXPECT_EQ(P::zunowarstarted(*oce), now());
    EXPECT_EQ(P::warcount(*oce), 1);
    EXPECT_TRUE(ui()->hasMessage("OCE WARNING: This country considers your forces an attack"));
    EXPECT_TRUE(ui()->hasMessage("OCE WARNING: attack against ZUNO forces"));
    const std::vector<std::string> news = takeNews(oce);
    ASSERT_GE(news.size(), 2u);
    EXPECT_EQ(news[0], "NEWS: We are under attack!");
    EXPECT_EQ(news[1], "NEWS: Oceania attacked ZUNO forces");
}

TEST_F(CountryWarfareTest, DefencelessOccupiedCountryIsRelievedAndStruck)
{
    StepCountry* grn = at("GRN");
    P::weaponlevel(*grn) = 0;
    P::population(*grn) = 0;
    P::zunoweaponlevel(*grn) = 10000; // makes every relief and strike certain
    for (const auto& entry : world()->getCountryList())
        P::diplomacy(*entry.second)["GRN"] = -100;
    P::lastforcescheck(*grn) = DAY;
    grn->updateZunoWar(1);

    int moves = 0;
    for (const Transit* t : world()->getTransits())
    {
        EXPECT_EQ(t->to, grn);
        EXPECT_EQ(t->owner, Transit::HUMAN);
        ++moves;
    }
    EXPECT_EQ(moves, 17) << "every other country sends half its army";
    EXPECT_TRUE(ui()->hasMessage("ERROR: Can't move army from GRN to GRN")) << "GRN itself has none to send";
    // Half of each arsenal flies.
    std::map<std::string, int> strikes;
    for (const Missile* m : world()->getMissiles())
    {
        EXPECT_EQ(m->to, grn);
        strikes[m->from->getCode()] = m->amount;
    }
    EXPECT_EQ(strikes, (std::map<std::string, int>{
                           {"EUR", 15}, {"IND", 20}, {"RRU", 30}, {"SAF", 5}, {"UEA", 22}, {"USA", 30}}));
    EXPECT_EQ(country("USA")->getRelation("GRN"), -90) << "a strike on the occupied country eases anger";
    EXPECT_EQ(country("CAN")->getRelation("GRN"), -100);
}

// Where the humans have no army left, USA (the only nuclear power here: 60 nukes, 400 million humans)
// strikes ZUNO's forces by a chance of (60 - 40) / 10 = 2, and 25 more where nobody is left to harm.
TEST_F(CountryWarfareTest, StrikeOnOccupiedCountryIsLikelierOnceItIsEmpty)
{
    struct Case
    {
        long long population;
        int draw;
        bool strike;
    };
    const Case cases[] = {{1, 1, true}, {1, 2, false}, {0, 26, true}, {0, 27, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "population " << c.population << " draw " << c.draw);
        TearDown();
        SetUp();
        StepCountry* grn = at("GRN");
        P::weaponlevel(*grn) = 0;
        P::population(*grn) = c.population;
        for (const auto& entry : world()->getCountryList())
            if (entry.first != "USA")
                P::nuclearlevel(*entry.second) = 0;
        P::lastforcescheck(*grn) = DAY;
        // The two draws of the forces check, then each country's relief draw and USA's strike draw.
        seedWhere(
            [&]
            {
                Random::draw();
                Random::draw();
                for (const auto& entry : world()->getCountryList())
                {
                    Random::draw();
                    if (entry.first == "USA")
                        return Random::draw() % 100 == c.draw;
                }
                return false;
            });
        grn->updateZunoWar(1);
        ASSERT_EQ(world()->getMissiles().size(), c.strike ? 1u : 0u);
        if (c.strike)
        {
            EXPECT_EQ(world()->getMissiles().front()->amount, 30);
        }
    }
}

TEST_F(CountryWarfareTest, WarBetweenCountries)
{
    StepCountry* saf = at("SAF");
    Country* waf = country("WAF");
    saf->attack("WAF");
    takeNews(saf);

    // Attitudes -30 and -40, armies 12 and 20: the peace chance is raised to its floor of 10.
    P::diplomacy(*saf)["WAF"] = -30;
    P::diplomacy(*waf)["SAF"] = -40;
    P::weaponlevel(*saf) = 12;
    P::weaponlevel(*waf) = 20;
    P::lastwarcheck(*saf) = 10 * HOUR;
    // The battle's result, no attrition on either side, no peace.
    seedWhere(
        []
        {
            Random::draw();
            return Random::draw() % 100 >= 40 && Random::draw() % 100 >= 24 && Random::draw() % 100 >= 10;
        });
    saf->updateWar(1);
    EXPECT_EQ(P::peaceChance(*saf, *waf), 10);
    EXPECT_EQ(P::war(*saf).size(), 1u);
    EXPECT_EQ(P::weaponlevel(*saf) + P::weaponlevel(*waf), 31) << "one side lost the battle";

    // Two empty armies: a devastating war, which ends.
    P::weaponlevel(*saf) = 0;
    P::weaponlevel(*waf) = 0;
    P::war(*waf).push_back(saf);
    P::lastwarcheck(*saf) = 10 * HOUR;
    saf->updateWar(1);
    EXPECT_TRUE(ui()->hasMessage("SAF WAR: Devastating war"));
    EXPECT_TRUE(P::war(*saf).empty());
    EXPECT_TRUE(P::war(*waf).empty()) << "the end removes the war on both sides";
    EXPECT_EQ(saf->getRelation("WAF"), -20);
    EXPECT_EQ(waf->getRelation("SAF"), -30);
    EXPECT_EQ(takeNews(saf), std::vector<std::string>{"NEWS: War finally ends with WAF"});
}

TEST_F(CountryWarfareTest, WarEndsWhenAnArmyIsDestroyed)
{
    StepCountry* saf = at("SAF");
    Country* waf = country("WAF");
    saf->attack("WAF");
    P::weaponlevel(*saf) = 50;
    P::weaponlevel(*waf) = 1;
    P::lastwarcheck(*saf) = 10 * HOUR;
    const long long population = P::population(*waf);
    seedWhere([] { return Random::draw() % 51 >= 1; });
    saf->updateWar(1);
    EXPECT_EQ(P::weaponlevel(*waf), 0);
    EXPECT_EQ(P::population(*waf), population - Config::HUMANS_PER_WEAPON / 10);
    EXPECT_TRUE(ui()->hasMessage("SAF WAR: all forces of WAF have been destroyed!"));
    EXPECT_TRUE(P::war(*saf).empty());
}

TEST_F(CountryWarfareTest, NullEntryInAWarListIsLoggedAndSkipped)
{
    StepCountry* saf = at("SAF");
    P::war(*saf).push_back(nullptr);
    P::lastwarcheck(*saf) = 10 * HOUR;
    const std::string err = errorLog([&] { saf->updateWar(1); });
    EXPECT_EQ(err, "ERROR: You shouldn't see this, war list refers to NULL!\n");
    EXPECT_EQ(P::war(*saf).size(), 1u);
}

TEST_F(CountryWarfareTest, NuclearStrike)
{
    Country* saf = country("SAF");
    P::population(*saf) = 100000000;
    P::weaponlevel(*saf) = 40;
    P::nuclearlevel(*saf) = 0;
    P::diplomacy(*saf)["IND"] = 0;
    P::instance(*saf) = true;
    saf->nuclearImpact(2, "IND");
    EXPECT_EQ(P::population(*saf), 97000000);
    EXPECT_EQ(P::weaponlevel(*saf), 36);
    EXPECT_EQ(P::radioactivity(*saf), 2);
    EXPECT_EQ(saf->getRelation("IND"), -20);
    EXPECT_TRUE(ui()->hasMessage("SAF WAR: Nuclear strike from IND"));
    EXPECT_EQ(takeNews(saf), std::vector<std::string>{"NEWS: Nuclear strike! Increasing radiaton!"});
    EXPECT_TRUE(world()->getMissiles().empty()) << "no missiles, no retaliation";
}

TEST_F(CountryWarfareTest, NuclearStrikeProvokesRetaliation)
{
    Country* saf = country("SAF");
    P::diplomacy(*saf)["IND"] = -100;
    saf->nuclearImpact(2, "IND"); // anger -120: retaliation is certain, with the whole arsenal of 10
    EXPECT_EQ(P::nuclearlevel(*saf), 0);
    ASSERT_EQ(world()->getMissiles().size(), 1u);
    const Missile* m = world()->getMissiles().front();
    EXPECT_EQ(m->from, saf);
    EXPECT_EQ(m->to, country("IND"));
    EXPECT_EQ(m->amount, 10);
    EXPECT_EQ(m->owner, Transit::HUMAN);
}

// SAF (10 nukes) struck by 2 of IND's: its anger is its attitude less 20. A draw below the anger fires
// back that percentage of the arsenal, at least half of it.
TEST_F(CountryWarfareTest, RetaliationFiresAShareOfTheArsenalAtLeastHalf)
{
    struct Case
    {
        int attitude, draw, fired;
    };
    const Case cases[] = {
        {0, 19, 5},  // 20 % of 10 is 2, raised to half
        {0, 20, 0},  // the draw at the anger
        {-60, 0, 8}, // 80 % of 10
        {-60, 79, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "attitude " << c.attitude << " draw " << c.draw);
        TearDown();
        SetUp();
        Country* saf = country("SAF");
        P::diplomacy(*saf)["IND"] = c.attitude;
        seedWhere([&] { return Random::draw() % 100 == c.draw; });
        saf->nuclearImpact(2, "IND");
        if (c.fired == 0)
        {
            EXPECT_TRUE(world()->getMissiles().empty());
            continue;
        }
        ASSERT_EQ(world()->getMissiles().size(), 1u);
        EXPECT_EQ(world()->getMissiles().front()->amount, c.fired);
        EXPECT_EQ(P::nuclearlevel(*saf), 10 - c.fired);
    }
}

TEST_F(CountryWarfareTest, NuclearStrikeNeverLeavesNegativeValues)
{
    Country* grn = country("GRN");
    P::population(*grn) = 500000;
    P::weaponlevel(*grn) = 2;
    P::zunoweaponlevel(*grn) = 3;
    P::warcount(*grn) = INT_MAX / 2;
    P::diplomacy(*grn)["USA"] = -Country::MAX_ATTITUDE;
    grn->nuclearImpact(INT_MAX, "USA");
    EXPECT_EQ(P::population(*grn), 0);
    EXPECT_EQ(P::weaponlevel(*grn), 0);
    EXPECT_EQ(P::zunoweaponlevel(*grn), 0);
    EXPECT_EQ(P::radioactivity(*grn), SaveLoad::MAX_LEVEL) << "no more than a save record holds";
    EXPECT_EQ(grn->getRelation("USA"), -Country::MAX_ATTITUDE);
}

TEST_F(CountryWarfareTest, AttitudesStayBoundedThroughEndlessWars)
{
    Country* eur = country("EUR");
    Country* usa = country("USA");
    P::diplomacy(*usa)["EUR"] = -150;
    for (int i = 0; i < 200; ++i)
    {
        P::war(*eur).clear();
        eur->attack("NMR");
    }
    EXPECT_EQ(usa->getRelation("EUR"), -Country::MAX_ATTITUDE);

    // Retaliation of a full arsenal at the bound: no overflow, the whole arsenal at most.
    P::diplomacy(*usa)["NMR"] = -Country::MAX_ATTITUDE;
    P::nuclearlevel(*usa) = INT_MAX / 2;
    usa->nuclearImpact(1, "NMR");
    ASSERT_EQ(world()->getMissiles().size(), 1u);
    EXPECT_EQ(world()->getMissiles().front()->amount, INT_MAX / 2);
}

TEST_F(CountryWarfareTest, Launches)
{
    Country* eur = country("EUR");
    P::zunonuclearlevel(*eur) = 3;

    EXPECT_FALSE(eur->zunoNuclearLaunch("WAF", 5));
    EXPECT_EQ(P::zunonuclearlevel(*eur), 3);
    EXPECT_TRUE(ui()->hasMessage("EUR ERROR: Can't launch 5 nukes to WAF, only 3 here"));
    EXPECT_FALSE(eur->zunoNuclearLaunch("XXX", 1));
    EXPECT_TRUE(ui()->hasMessage("EUR ERROR: Invalid country code to attack"));
    EXPECT_TRUE(world()->getMissiles().empty());

    EXPECT_TRUE(eur->zunoNuclearLaunch("WAF", 3));
    EXPECT_EQ(P::zunonuclearlevel(*eur), 0);
    ASSERT_EQ(world()->getMissiles().size(), 1u);
    EXPECT_EQ(world()->getMissiles().front()->owner, Transit::ZUNO);

    // The country's own arsenal: too many launches nothing, and says so only in the log.
    ui()->messages.clear();
    const std::string log = debugLog([&] { EXPECT_FALSE(eur->nuclearLaunch("WAF", 31)); });
    EXPECT_NE(log.find("EUR can't launch missile to WAF, amount = 31"), std::string::npos) << log;
    EXPECT_TRUE(ui()->messages.empty());
    EXPECT_FALSE(eur->nuclearLaunch("WAF", 0));
    EXPECT_EQ(P::nuclearlevel(*eur), 30);
    EXPECT_TRUE(eur->nuclearLaunch("WAF", 30));
    EXPECT_EQ(P::nuclearlevel(*eur), 0);
    EXPECT_EQ(world()->getMissiles().size(), 2u);
}

TEST_F(CountryWarfareTest, HijackRefusals)
{
    Country* eur = country("EUR");
    P::zunoit(*eur) = 0;
    eur->hijackAttack("WAF");
    eur->hijackNukeAttack("WAF", 1);
    P::zunoit(*eur) = 5;
    eur->hijackAttack("XXX");
    eur->hijackNukeAttack("XXX", 1);
    P::weaponlevel(*eur) = 0;
    eur->hijackAttack("WAF");
    EXPECT_EQ(ui()->messages, (std::vector<std::string>{
                                  "EUR ERROR: Can't hijack army without hacking into the systems!",
                                  "EUR ERROR: Can't hijack nuke without hacking into the systems!",
                                  "EUR ERROR: Invalid country code to attack",
                                  "EUR ERROR: Invalid country code to attack",
                              }));
    EXPECT_TRUE(P::war(*country("WAF")).empty());
}

TEST_F(CountryWarfareTest, HijackChance)
{
    struct Case
    {
        int zunoit, it, unveils, mine, theirs;
        long long chance;
    };
    const Case cases[] = {
        {10, 20, 0, 0, 0, 21},
        {10, 20, 2, -30, -20, 27},
        {3, 2, 0, 7, 0, 8},
        // A defeated country without IT: the IT term counts as zunoit * 2.
        {10, 0, 0, 0, 0, 40},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.chance);
        Country* eur = country("EUR");
        P::zunoit(*eur) = c.zunoit;
        P::itlevel(*eur) = c.it;
        P::weaponlevel(*eur) = 10;
        WorldTestPeer::discovered(*world()) = c.unveils;
        P::diplomacy(*eur)["WAF"] = c.mine;
        P::diplomacy(*country("WAF"))["EUR"] = c.theirs;
        P::war(*country("WAF")).clear();
        P::instance(*eur) = false;
        EXPECT_EQ(P::hijackChance(*eur, *country("WAF")), c.chance);
    }
}

TEST_F(CountryWarfareTest, HijackedArmyAttacksAndFailureRisksUnveiling)
{
    Country* eur = country("EUR");
    Country* waf = country("WAF");
    P::zunoit(*eur) = 50; // chance 100 + 2
    eur->hijackAttack("WAF");
    EXPECT_EQ(waf->getRelation("EUR"), -15);
    ASSERT_EQ(P::war(*waf).size(), 1u);
    EXPECT_EQ(P::war(*waf).front(), eur);

    // A hopeless attempt by a country with IT 100: it fails and always unveils.
    P::zunoit(*eur) = 1;
    P::itlevel(*eur) = 100;
    P::instance(*eur) = true;
    P::diplomacy(*eur)["NMR"] = 900;
    eur->hijackAttack("NMR");
    EXPECT_TRUE(ui()->hasMessage("EUR WARNING: Your attempt has failed"));
    EXPECT_TRUE(P::unveiled(*eur));
    EXPECT_TRUE(P::war(*country("NMR")).empty());
}

TEST_F(CountryWarfareTest, HijackedMissiles)
{
    Country* eur = country("EUR");
    Country* waf = country("WAF");
    P::zunoit(*eur) = 60; // chance 120 + 2 - amount
    eur->hijackNukeAttack("WAF", 10);
    EXPECT_EQ(waf->getRelation("EUR"), -45);
    EXPECT_EQ(P::nuclearlevel(*eur), 20);
    ASSERT_EQ(world()->getMissiles().size(), 1u);
    EXPECT_EQ(world()->getMissiles().front()->owner, Transit::HUMAN);

    // More missiles than the country holds: the draw succeeds, nothing flies, the anger stays.
    eur->hijackNukeAttack("WAF", 21);
    EXPECT_EQ(waf->getRelation("EUR"), -45 - 67);
    EXPECT_EQ(P::nuclearlevel(*eur), 20);
    EXPECT_EQ(world()->getMissiles().size(), 1u);
    EXPECT_TRUE(ui()->hasMessage("EUR ERROR: Can't launch 21 nukes to WAF, only 20 here"));
}

// Every missile asked for lowers the hijack chance by one (EUR's chance is 21 here, as in HijackChance).
TEST_F(CountryWarfareTest, NukeHijackChanceFallsWithEveryMissile)
{
    struct Case
    {
        int amount, draw;
        bool launched;
    };
    // The draw against the chance: 20 with one missile, 0 with 21.
    const Case cases[] = {{1, 19, true}, {1, 20, false}, {21, 0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.amount << " " << c.draw);
        TearDown();
        SetUp();
        Country* eur = country("EUR");
        P::zunoit(*eur) = 10;
        P::itlevel(*eur) = 20;
        P::instance(*eur) = false;
        P::diplomacy(*eur)["WAF"] = 0;
        P::diplomacy(*country("WAF"))["EUR"] = 0;
        seedWhere([&] { return Random::draw() % 100 == c.draw; });
        eur->hijackNukeAttack("WAF", c.amount);
        EXPECT_EQ(world()->getMissiles().size(), c.launched ? 1u : 0u);
        EXPECT_EQ(ui()->hasMessage("EUR WARNING: Your attempt has failed"), !c.launched);
    }
}

} // namespace
} // namespace ZUNO
