#pragma once

#include "Country.h"

#include <list>
#include <map>
#include <string>

namespace ZUNO
{

// Read and write access to every field of a Country, for tests that set up a state or check one. A field
// that the quiet update tests clears its mark (markChanged): the next update asks again.
class CountryTestPeer
{
public:
    static NewsFeed*& news(Country& o) { return changed(o, o.news); }
    static std::string& countrycode(Country& o)
    {
        Country::tablesChanged();
        return o.countrycode;
    }
    static std::string& fullname(Country& o) { return o.fullname; }
    // Settles first, as setPopulation does: a country without people owes its advance counter nothing.
    static long long& population(Country& o)
    {
        o.settlePeriods();
        return o.population;
    }
    static long long& origpopulation(Country& o) { return o.origpopulation; }
    static int& itlevel(Country& o) { return changed(o, o.itlevel); }
    static int& weaponlevel(Country& o) { return changed(o, o.weaponlevel); }
    static int& nuclearlevel(Country& o) { return o.nuclearlevel; }
    static float& growth(Country& o) { return changed(o, o.growth); }
    static CodeTable& diplomacy(Country& o)
    {
        Country::tablesChanged();
        return o.diplomacy;
    }
    static CodeTable& distance(Country& o)
    {
        Country::tablesChanged();
        return o.distance;
    }
    static bool& starting(Country& o) { return o.starting; }
    static bool& instance(Country& o) { return changed(o, o.instance); }
    static std::list<Country*>& war(Country& o) { return changed(o, o.war); }
    static std::list<Country*>& warspare(Country& o) { return o.warspare; }
    static bool& ishunting(Country& o) { return changed(o, o.ishunting); }
    static bool& knowsnuke(Country& o) { return o.knowsnuke; }
    static int& zunoit(Country& o) { return changed(o, o.zunoit); }
    static int& zunoweaponlevel(Country& o) { return changed(o, o.zunoweaponlevel); }
    static int& zunonuclearlevel(Country& o) { return changed(o, o.zunonuclearlevel); }
    static int& zunomaxweaponlevel(Country& o) { return o.zunomaxweaponlevel; }
    static int& zunomaxnukelevel(Country& o) { return o.zunomaxnukelevel; }
    static int& zunomaxitlevel(Country& o) { return o.zunomaxitlevel; }
    static int& warcount(Country& o) { return o.warcount; }
    static float& birthcount(Country& o) { return o.birthcount; }
    static long long& discovertime(Country& o) { return o.discovertime; }
    static int& discovercount(Country& o) { return o.discovercount; }
    static long long& zunowarstarted(Country& o) { return changed(o, o.zunowarstarted); }
    // The period counters are settled first (period): the reference holds the true count, and the next
    // update sees what the test writes to it.
    static long long& lastforcescheck(Country& o) { return period(o, &Country::lastforcescheck); }
    static long long& lastwarcheck(Country& o) { return period(o, &Country::lastwarcheck); }
    static long long& lastdiplomacycheck(Country& o) { return period(o, &Country::lastdiplomacycheck); }
    static long long& lastadvancecheck(Country& o) { return period(o, &Country::lastadvancecheck); }
    static long long& hackcounter(Country& o) { return changed(o, o.hackcounter); }
    static long long& makecounter(Country& o) { return changed(o, o.makecounter); }
    static long long& buildcounter(Country& o) { return o.buildcounter; }
    static long long& makenukecounter(Country& o) { return changed(o, o.makenukecounter); }
    static long long& clonestarted(Country& o) { return changed(o, o.clonestarted); }
    static long long& lastzunowarcheck(Country& o) { return changed(o, o.lastzunowarcheck); }
    static long long& lastunveilcheck(Country& o) { return period(o, &Country::lastunveilcheck); }
    static bool& unveiled(Country& o) { return o.unveiled; }
    static int& radioactivity(Country& o) { return changed(o, o.radioactivity); }

    // The setters World uses while building the countries.
    static void setNuclear(Country& o, int value) { o.setNuclear(value); }
    static void setPopulation(Country& o, long long value) { o.setPopulation(value); }
    // The protected helpers.
    static void playSound(Country& o, const std::string& name) { o.playSound(name); }
    static World* getWorld(Country& o) { return o.getWorld(); }
    // The chances of a fraud about other, of peace with other and of a hijack against other, as the
    // rules compute them; the player never sees them.
    static long long fraudChance(Country& o, Country& other)
    {
        return o.fraudChance(o.getRelation(other.getCode()), other);
    }
    static int peaceChance(Country& o, Country& other) { return o.peaceChance(&other); }
    static long long hijackChance(Country& o, Country& other) { return o.getHijackChance(&other); }

private:
    template <typename T> static T& changed(Country& o, T& field)
    {
        o.markChanged();
        return field;
    }
    static long long& period(Country& o, long long Country::*counter)
    {
        o.settlePeriods();
        return o.*counter;
    }
};

} // namespace ZUNO
