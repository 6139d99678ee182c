/*
 * Drives Missile launches and arrivals through a running world built by ZunoFixture, where step
 * advances the world clock in milliseconds. SetUp starts a game as EUR, runs one second and fixes
 * EUR's distance to WAF at 30. A launch reserves missiles from the source's stock in initialize,
 * which leaves amount at 0 when it refuses. Once accepted, the world owns the missile until it
 * arrives, strikes its target and is taken off the list.
 */
#include "Missile.h"

#include "Country.h"
#include "World.h"
#include "support/CountryTestPeer.h"
#include "support/StreamCapture.h"
#include "support/WorldTestPeer.h"
#include "support/ZunoFixture.h"

#include <gtest/gtest.h>

#include <iostream>

namespace ZUNO
{
namespace
{

class MissileTest : public ZunoFixture
{
protected:
    void SetUp() override
    {
        ZunoFixture::SetUp();
        startGame("EUR");
        step(1000);
        // Fixed here so the flight times checked below do not depend on the map's own distances.
        CountryTestPeer::distance(*country("EUR"))["WAF"] = 30;
    }

    // Launches as the countries do: initialize, then hand to the world only when something flies.
    bool launch(const std::string& from, const std::string& to, int amount, Transit::Owner owner)
    {
        Missile* m = new Missile(from, to, amount, owner);
        m->initialize();
        // A refused launch never reaches the world, so the helper deletes it itself; an accepted
        // one belongs to the world from here on.
        if (m->amount < 1)
        {
            delete m;
            return false;
        }
        world()->addMissile(m);
        return true;
    }

    Country& eur() { return *country("EUR"); }
};

TEST_F(MissileTest, MissileOverDistance30ArrivesAfter540MillisecondsAtDefaultSpeed)
{
    CountryTestPeer::zunonuclearlevel(eur()) = 5;
    const long long start = world()->getTime();
    ASSERT_TRUE(launch("EUR", "WAF", 2, Transit::ZUNO));
    const Missile* m = world()->getMissiles().front();
    EXPECT_EQ(m->endtimestamp, start + 540);
    // The two missiles leave the stock at launch, 5 - 2 = 3, not at arrival.
    EXPECT_EQ(CountryTestPeer::zunonuclearlevel(eur()), 3);
    step(540);
    // After exactly 540 ms of steps the missile is still listed; the one further millisecond
    // retires it.
    EXPECT_EQ(world()->getMissiles().size(), 1u);
    step(1);
    EXPECT_TRUE(world()->getMissiles().empty());
    // A strike delivers no missiles to the target.
    EXPECT_EQ(CountryTestPeer::zunonuclearlevel(*country("WAF")), 0);
    EXPECT_EQ(CountryTestPeer::nuclearlevel(*country("WAF")), 0);
}

TEST_F(MissileTest, ArrivalStrikesTheTargetOnce)
{
    Country& waf = *country("WAF");
    CountryTestPeer::population(waf) = 100000000;
    CountryTestPeer::weaponlevel(waf) = 40;
    CountryTestPeer::zunonuclearlevel(eur()) = 2;
    ASSERT_TRUE(launch("EUR", "WAF", 2, Transit::ZUNO));
    step(540);
    const long long before = CountryTestPeer::population(waf);
    step(1);
    // One strike of 2: a million and 2 % of the people, army 40 - (40 x 2 / 40 + 2); growth over the
    // millisecond of the same update is below one person.
    EXPECT_NEAR(CountryTestPeer::population(waf), before - 1000000 - before * 2 / 100, 1);
    EXPECT_EQ(CountryTestPeer::weaponlevel(waf), 36);
    EXPECT_EQ(CountryTestPeer::radioactivity(waf), 2);
    const long long after = CountryTestPeer::population(waf);
    // A full second later the population has barely grown and the radioactivity is unchanged, so
    // the retired missile struck only once.
    step(1000);
    EXPECT_NEAR(CountryTestPeer::population(waf), after, 100) << "a second strike";
    EXPECT_EQ(CountryTestPeer::radioactivity(waf), 2);
}

// The target's retaliation launches a missile while the world walks its missiles: the new one joins the
// list and flies its own time.
TEST_F(MissileTest, RetaliationDuringTheWalkJoinsTheMissilesInFlight)
{
    Country& usa = *country("USA");
    CountryTestPeer::diplomacy(usa)["EUR"] = -200;
    CountryTestPeer::zunonuclearlevel(eur()) = 1;
    ASSERT_TRUE(launch("EUR", "USA", 1, Transit::ZUNO));
    // Long enough for the first missile to land; by then it is gone, and the only listed missile
    // is the one USA sent back.
    step(900 * 350 / 50 + 1);
    ASSERT_EQ(world()->getMissiles().size(), 1u);
    const Missile* back = world()->getMissiles().front();
    EXPECT_EQ(back->from, &usa);
    EXPECT_EQ(back->to, &eur());
    EXPECT_EQ(back->owner, Transit::HUMAN);
    // The answer is sixty missiles, after which USA's nuclearlevel reads 0; the new missile does
    // not also arrive during the same walk.
    EXPECT_EQ(back->amount, 60);
    EXPECT_EQ(CountryTestPeer::nuclearlevel(usa), 0);
    EXPECT_FALSE(back->arrived);
}

struct ForcesCase
{
    const char* name;
    int available;
    int amount;
    bool accepted;
    int leftatsource;
};

TEST_F(MissileTest, OnlyALaunchOfOneToAllAvailableMissilesIsAccepted)
{
    const ForcesCase cases[] = {
        {"exactly all", 4, 4, true, 0},
        {"one more than all", 4, 5, false, 4},
        {"zero", 4, 0, false, 4},
        {"negative", 4, -1, false, 4},
    };
    for (const ForcesCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (Transit::Owner owner : {Transit::ZUNO, Transit::HUMAN})
        {
            SCOPED_TRACE(owner);
            // A reference into EUR's own stock for this owner, ZUNO drawing from zunonuclearlevel
            // and HUMAN from nuclearlevel, so the assignment and the checks below act on the
            // country itself.
            int& nukes = owner == Transit::ZUNO ? CountryTestPeer::zunonuclearlevel(eur())
                                                : CountryTestPeer::nuclearlevel(eur());
            nukes = c.available;
            const int weapons = CountryTestPeer::weaponlevel(eur());
            // Never handed to the world, so it is destroyed at the end of the loop body.
            Missile m("EUR", "WAF", c.amount, owner);
            m.initialize();
            // A refused launch zeroes amount and leaves the whole stock where it was.
            EXPECT_EQ(m.amount, c.accepted ? c.amount : 0);
            EXPECT_EQ(nukes, c.leftatsource);
            EXPECT_EQ(CountryTestPeer::weaponlevel(eur()), weapons) << "a missile takes no army";
        }
    }
}

TEST_F(MissileTest, TooFewMissilesAreLoggedAsARefusedLaunch)
{
    CountryTestPeer::nuclearlevel(eur()) = 1;
    StreamCapture errors(std::cerr);
    // Asking for 2 with only 1 available is refused, and the refusal is logged on std::cerr.
    EXPECT_FALSE(launch("EUR", "WAF", 2, Transit::HUMAN));
    EXPECT_EQ(errors.str(), "ERROR: Can't launch nuke from EUR targeting WAF\n");
}

TEST_F(MissileTest, CodesOfNoCountryGiveAnInvalidMissile)
{
    CountryTestPeer::zunonuclearlevel(eur()) = 4;
    Missile m("EUR", "XXX", 2, Transit::ZUNO);
    m.initialize();
    // XXX is no country, so the launch is refused and EUR keeps all four missiles.
    EXPECT_EQ(m.amount, 0);
    EXPECT_EQ(CountryTestPeer::zunonuclearlevel(eur()), 4);
}

TEST_F(MissileTest, NothingArrivesWhilePaused)
{
    CountryTestPeer::nuclearlevel(eur()) = 4;
    ASSERT_TRUE(launch("EUR", "WAF", 1, Transit::HUMAN));
    world()->pause();
    // Ten seconds of paused steps do not bring the missile in; after resuming, 541 ms do.
    step(10000);
    EXPECT_EQ(world()->getMissiles().size(), 1u);
    world()->resume();
    step(541);
    EXPECT_TRUE(world()->getMissiles().empty());
}

// A loaded missile whose launch code names no country lands without effect instead of failing.
TEST_F(MissileTest, ArrivalWithAnEmptyEndIsRetiredSafely)
{
    Missile* m = new Missile();
    m->to = &eur();
    m->amount = 3;
    m->endtimestamp = world()->getTime();
    // Pushed straight into the world's list, bypassing addMissile, with an end time already
    // reached so the next step lands it.
    WorldTestPeer::missiles(*world()).push_back(m);
    const long long population = CountryTestPeer::population(eur());
    step(1);
    EXPECT_TRUE(world()->getMissiles().empty());
    EXPECT_EQ(CountryTestPeer::population(eur()), population);
}

TEST_F(MissileTest, SaveCodeNamesTheKind)
{
    // The character that marks a missile in a save.
    EXPECT_EQ(Missile().getSaveCode(), 'M');
}

} // namespace
} // namespace ZUNO
