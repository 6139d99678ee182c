// Every way ZUNO loses its instance or its last backdoor in a country reaches the player as one line that
// names the country and the cause, and the driver keeps the cause of the latest lost instance for the end.

#include "Country.h"

#include "Config.h"
#include "Random.h"
#include "World.h"
#include "Zuno.h"
#include "support/CountryStepFixture.h"
#include "support/CountryTestPeer.h"
#include "support/WorldTestPeer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ZUNO
{
namespace
{

using P = CountryTestPeer;

class CountryLossTest : public CountryStepFixture
{
protected:
    // The lines that tell of a lost instance or of the last backdoor gone.
    std::vector<std::string> lossLines(size_t from) const
    {
        std::vector<std::string> lines;
        for (size_t i = from; i < ui()->messages.size(); ++i)
        {
            const std::string& m = ui()->messages[i];
            if (m.find("Your instance is lost") != std::string::npos ||
                m.find("All backdoors lost") != std::string::npos ||
                m.find("Your instance has been destroyed") != std::string::npos)
                lines.push_back(m);
        }
        return lines;
    }

    // ZUNO's hidden instance alone in the country, with backdoors.
    StepCountry* instanceIn(const std::string& code, int zunoit)
    {
        StepCountry* c = at(code);
        makeQuiet(c);
        P::instance(*c) = true;
        P::zunoit(*c) = zunoit;
        return c;
    }

    // A country whose humans have fought ZUNO there for three hours, a battle due at the next step.
    StepCountry* atWar(const std::string& code, int weapon, int zunoweapon, int zunoit, int it, bool instance)
    {
        StepCountry* c = at(code);
        makeQuiet(c);
        P::weaponlevel(*c) = weapon;
        P::zunoweaponlevel(*c) = zunoweapon;
        P::zunoit(*c) = zunoit;
        P::itlevel(*c) = it;
        P::instance(*c) = instance;
        P::zunowarstarted(*c) = now() - 3 * HOUR;
        P::lastzunowarcheck(*c) = 6 * HOUR;
        return c;
    }
};

struct LossCase
{
    const char* name;
    // Sets the country up and runs the event; fix() ends the update afterwards.
    std::function<StepCountry*()> event;
    // The one line expected (empty: none), the driver's cause afterwards (empty: none), and whether the
    // instance is still there.
    std::string line;
    std::string cause;
    bool instanceafter;
};

TEST_F(CountryLossTest, EachLossIsToldOnceWithItsCountryAndCause)
{
    const int day = static_cast<int>(DAY);
    // The daily advance is certain with warcount 50; a search in RRU (IT 60) against one backdoor too.
    auto advance = [&](bool instance, int zunoit)
    {
        StepCountry* grn = at("GRN");
        makeQuiet(grn);
        P::instance(*grn) = instance;
        P::zunoit(*grn) = zunoit;
        P::warcount(*grn) = 50;
        P::lastadvancecheck(*grn) = 0;
        grn->updateCountryAdvance(day + 1);
        return grn;
    };
    auto search = [&](bool unveiled, int zunoweapon)
    {
        StepCountry* rru = instanceIn("RRU", 1);
        P::unveiled(*rru) = unveiled;
        P::zunoweaponlevel(*rru) = zunoweapon;
        P::lastunveilcheck(*rru) = DAY;
        rru->updateUnveil(1);
        return rru;
    };
    // The country wins a battle against ZUNO's last weapon; ZUNO keeps nukes here, and a draw of 1 in 10
    // costs the last backdoor (no attrition on either side).
    auto backdoorLostInBattle = [&](bool instance)
    {
        StepCountry* saf = atWar("SAF", 10, 1, 1, 9, instance);
        P::zunonuclearlevel(*saf) = 2;
        seedWhere(
            []
            {
                return Random::draw() % 20 >= 2 && Random::draw() % 100 >= 2 && Random::draw() % 100 >= 20 &&
                       Random::draw() % 10 == 0;
            });
        saf->updateZunoWar(1);
        return saf;
    };

    const std::string lost = "WARNING: Your instance is lost: ";
    const std::string gone = "WARNING: All backdoors lost: ";
    const std::string last = "The last instance was lost in ";
    const LossCase cases[] = {
        {"advance takes the last backdoor and the instance", [&] { return advance(true, 1); },
         "GRN " + lost + "home defence upgrade closed the last backdoor",
         last + "GRN: home defence upgrade closed the last backdoor", false},
        {"advance takes the last backdoor", [&] { return advance(false, 1); },
         "GRN " + gone + "home defence upgrade closed the last backdoor", "", false},
        {"advance leaves a backdoor", [&] { return advance(true, 2); }, "", "", true},
        {"last backdoor found unveils a hidden instance", [&] { return search(false, 0); },
         "RRU " + lost + "the last backdoor was found", last + "RRU: the last backdoor was found", false},
        {"last backdoor found under a known instance", [&] { return search(true, 5); },
         "RRU " + lost + "the last backdoor was found", last + "RRU: the last backdoor was found", false},
        {"failed fraud unveils an undefended instance",
         [&]
         {
             // An attitude that no draw beats, and an IT level that makes the unveiling certain.
             StepCountry* eur = instanceIn("EUR", 1);
             P::itlevel(*eur) = 100;
             P::diplomacy(*eur)["USA"] = Country::MAX_ATTITUDE;
             eur->fraud("USA");
             return eur;
         },
         "EUR " + lost + "unveiled with no forces here to defend it",
         last + "EUR: unveiled with no forces here to defend it", false},
        {"battle destroys the instance",
         [&]
         {
             StepCountry* saf = atWar("SAF", 100, 1, 1, 50, true);
             seedWhere([] { return Random::draw() % 199 >= 2; });
             saf->updateZunoWar(1);
             return saf;
         },
         "SAF WARNING: Your instance has been destroyed!", last + "SAF: destroyed in battle", false},
        {"battle costs the last backdoor and the instance", [&] { return backdoorLostInBattle(true); },
         "SAF " + lost + "the fighting cost the last backdoor",
         last + "SAF: the fighting cost the last backdoor", false},
        {"battle costs the last backdoor", [&] { return backdoorLostInBattle(false); },
         "SAF " + gone + "the fighting cost the last backdoor", "", false},
        {"alarm with no forces on either side",
         [&]
         {
             StepCountry* saf = atWar("SAF", 0, 0, 1, 9, true);
             saf->updateZunoWar(1);
             return saf;
         },
         "SAF " + lost + "the alarm found no forces on either side",
         last + "SAF: the alarm found no forces on either side", false},
        {"instance without a backdoor (a cloning that completed after the last one went)",
         [&] { return instanceIn("EUR", 0); }, "EUR " + lost + "no backdoor left to run on",
         last + "EUR: no backdoor left to run on", false},
        {"a nuclear strike takes neither",
         [&]
         {
             StepCountry* eur = instanceIn("EUR", 1);
             eur->nuclearImpact(5, "USA");
             return eur;
         },
         "", "", true},
    };
    for (const LossCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const size_t before = ui()->messages.size();
        StepCountry* country = c.event();
        // The end of the update, twice: the loss is told once.
        country->fix();
        country->fix();
        const std::vector<std::string> lines = lossLines(before);
        EXPECT_EQ(lines, c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
        EXPECT_EQ(driver()->getLossCause(), c.cause);
        EXPECT_EQ(country->hasInstance(), c.instanceafter);
    }
}

// A defeat in the battle that took the last backdoor gives the backdoors back: the instance stays and
// nothing is told.
TEST_F(CountryLossTest, DefeatInTheSameBattleKeepsTheInstanceUntold)
{
    // Strengths 1 and 1: a result of 1 counts for both sides. ZUNO's last weapon goes and a draw costs the
    // last backdoor; the country's last army goes too, and ZUNO takes its IT over (no attrition).
    StepCountry* saf = atWar("SAF", 1, 1, 1, 9, true);
    P::zunonuclearlevel(*saf) = 2;
    seedWhere(
        []
        {
            return Random::draw() % 2 == 1 && Random::draw() % 100 >= 2 && Random::draw() % 100 >= 2 &&
                   Random::draw() % 10 == 0;
        });
    const size_t before = ui()->messages.size();
    saf->updateZunoWar(1);
    saf->fix();
    EXPECT_TRUE(ui()->hasMessage("SAF INFO: You've defeated this country!"));
    EXPECT_EQ(P::zunoit(*saf), 9);
    EXPECT_TRUE(saf->hasInstance());
    EXPECT_TRUE(lossLines(before).empty());
    EXPECT_EQ(driver()->getLossCause(), "");
}

} // namespace
} // namespace ZUNO
