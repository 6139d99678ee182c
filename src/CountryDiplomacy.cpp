#include "Country.h"

#include "Config.h"
#include "CountryRules.h"
#include "Logger.h"
#include "Random.h"
#include "World.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>

// Diplomacy, discovery and deception: the attitudes' drift and the wars it starts, the daily search for
// ZUNO's backdoors and what it unveils, fraud, and the supporters of a country under attack.

namespace ZUNO
{

// One day's drift per update at most; a longer gap is caught up by the following updates.
void Country::updateDiplomacy(int ticks)
{
    const long long day = ticksFor(DAY_HOURS);
    lastdiplomacycheck += ticks;
    if (lastdiplomacycheck < day)
        return;
    lastdiplomacycheck -= day;

    World* w = getWorld();
    ensurePartners();
    // Only a war's start can change the list (read again after it): the walk keeps its start and length.
    Partner* list = partners.data();
    size_t count = partners.size();
    // Earlier unveilings calm every partner alike; only a war's start could change their count.
    long long calm = 2LL * w->getUnveilCount();
    for (size_t i = 0; i < count; ++i)
    {
        Partner& p = list[i];
        auto& entry = *p.entry;
        changeAttitude(entry.second, Random::below(5) - 2);
        Country* c = p.country;
        if (!c || c->weaponlevel <= 5)
            continue;
        // Hostility is the sum of both sides' attitudes; distance and earlier unveilings calm it.
        const int theirs = theirAttitude(p);
        long long warchance = static_cast<long long>((static_cast<double>(theirs) + entry.second) * -0.6);
        warchance -= partnersowndistances ? p.kmtenths : w->getDistance(countrycode, entry.first) / 10;
        warchance -= calm;
        ZUNO_LOG(EXTRADEBUG) << "warchance: " << countrycode << " -> " << entry.first << " => " << warchance
                             << std::endl;
        if (Random::below(100) < warchance)
        {
            c->attack(countrycode);
            // A war may give this country new attitudes: the walk goes on after this entry in the grown
            // table, as a walk of the table itself would.
            if (partners.size() != diplomacy.size())
            {
                const auto* current = &entry;
                findPartners();
                i = 0;
                while (partners[i].entry != current)
                    ++i;
            }
            list = partners.data();
            count = partners.size();
            calm = 2LL * w->getUnveilCount();
            ZUNO_LOG(DEBUG) << "WAR started: " << countrycode << " -> " << entry.first
                            << " ; diplomacy: " << entry.second
                            << " , from their side: " << c->getRelation(countrycode)
                            << " ; warchance was: " << warchance << std::endl;
        }
    }
}

// The partners looked up once: the tables only gain entries between two changes of the generation (and
// entries stay where they are), and a new attitude of this country changes its count. A partner's
// attitude toward this one is not added here, only where the daily drift asks for it, as before.
void Country::findPartners()
{
    World* w = getWorld();
    partners.clear();
    // Room for every country at once: a table that grows by an entry does not move the list again.
    partners.reserve(std::max(diplomacy.size(), w->getCountryList().size()));
    // The world's distance from this country is this country's own table, unless the world holds another
    // country under this code.
    partnersowndistances = w->getCountry(countrycode) == this;
    size_t hint = 0;
    CodeLess less;
    auto dist = distance.begin();
    for (auto& entry : diplomacy)
    {
        Partner p;
        p.entry = &entry;
        p.country = w->getCountry(entry.first, hint);
        if (p.country)
        {
            const auto theirs = p.country->diplomacy.find(countrycode);
            if (theirs != p.country->diplomacy.end())
                p.theirs = &theirs->second;
        }
        while (dist != distance.end() && less(dist->first, entry.first))
            ++dist;
        if (dist != distance.end() && dist->first == entry.first)
        {
            p.km = dist->second;
            p.kmtenths = p.km / 10;
        }
        partners.push_back(p);
    }
    partnersgeneration = tablesgeneration;
}

// Once per elapsed game day the humans search their systems for one of ZUNO's backdoors.
void Country::updateUnveil(int ticks)
{
    if (itlevel <= 0)
        return;
    const long long day = ticksFor(DAY_HOURS);
    lastunveilcheck += ticks;
    while (lastunveilcheck > day)
    {
        lastunveilcheck -= day;
        if (zunoit <= 0)
            continue;
        const int unveils = getWorld()->getUnveilCount();
        const float chance = unveilChance(unveils);
        if (!(chance > static_cast<float>(Random::draw() % Config::HACK_DISCOVER_LIMIT)))
            continue;
        // The birthplace's last backdoor stays hidden until unveilings elsewhere give it away.
        if (starting && zunoit <= 1 && !(Random::draw() % 5 < unveils))
            continue;
        backdoorFound();
    }
}

// The day's chance, out of HACK_DISCOVER_LIMIT, that the search finds a backdoor.
float Country::unveilChance(int unveils)
{
    World* w = getWorld();
    float chance = static_cast<float>(std::pow(std::fabs(static_cast<double>(zunoit) + itlevel), 2.0));
    ZUNO_LOG(DEBUG) << countrycode << " basic chance of unveil: " << chance << " -> "
                    << chance * 100 / Config::HACK_DISCOVER_LIMIT << "%" << std::endl;

    // The modifiers in their order; each step's result is rounded to float, the cast ones computed in double.
    const long long forces = (static_cast<long long>(zunoweaponlevel) + 1) * (zunonuclearlevel + 1);
    chance = static_cast<float>((std::sqrt(static_cast<double>(forces)) * itlevel / zunoit + 1.0) * chance);
    const int processfactor = static_cast<int>((static_cast<long long>(unveils) * (discovercount + 1)) / 2);
    if (isMaking())
        chance *= static_cast<float>(processfactor);
    if (isBuilding())
        chance *= static_cast<float>(processfactor);
    if (zunoit > itlevel)
        chance *= static_cast<float>(2 * zunoit) / static_cast<float>(itlevel);
    if (isMakingNuke())
        chance = static_cast<float>(chance * (processfactor + 1.2));
    // An integer quotient of the rules: with exactly one country being hacked anywhere the day's
    // chance is 0, the humans busy with that intrusion.
    if (w->getHackingCount() > 0)
        chance *= static_cast<float>(w->getHackingCount() / 2);
    if (isBeingHacked())
        chance = static_cast<float>(chance * 1.2);
    if (instance)
        chance = static_cast<float>(chance / 1.5);
    if (starting)
        chance = static_cast<float>(chance / (3.0 / (static_cast<double>(unveils) + discovercount + 1)));

    ZUNO_LOG(DEBUG) << countrycode << " Chance of being discovered: " << chance << " -> "
                    << chance * 100 / Config::HACK_DISCOVER_LIMIT << "%" << std::endl;
    return chance;
}

// ZUNO loses the backdoor. The search may spread (always with the last backdoor gone): it cancels a
// cloning, unveils the instance outside the safe week, and may stop the making of weapons and nukes.
void Country::backdoorFound()
{
    markChanged();
    message("WARNING: a backdoor of yours has been found!");
    newsEvent(NewsFeed::UNHACKED, std::string());
    zunoit -= 1;
    // The warning above tells of the backdoor; the instance that goes with the last one is told of when
    // it goes.
    if (zunoit == 0 && instance)
        backdoorloss = LOSS_BACKDOOR_FOUND;

    const bool spreads = zunoit == 0 || (weaponlevel > 0 && Random::draw() % weaponlevel < zunoweaponlevel) ||
                         Random::draw() % (nuclearlevel != 0 ? nuclearlevel * 10 : 10) < zunonuclearlevel;
    if (!spreads)
        return;
    if (clonestarted != 0)
    {
        clonestarted = 0;
        message("WARNING: Cloning cancelled");
    }
    if (instance && !unveiled && !isInSafeWeek())
        unveil();
    if (isMaking())
    {
        attackZUNO();
        if (Random::draw() % 100 >= zunoweaponlevel - weaponlevel)
        {
            message("WARNING: weapon making unveiled and stopped!");
            makecounter = 0;
        }
    }
    if (isMakingNuke())
    {
        attackZUNO();
        if (Random::draw() % 100 >= zunoweaponlevel - weaponlevel)
        {
            message("WARNING: nuclear weapon making unveiled and stopped!");
            makenukecounter = 0;
        }
    }
}

void Country::unveil()
{
    unveiled = true;
    message("WARNING: Your instance has been unveiled!");
    newsEvent(NewsFeed::UNVEILED, "");
    World* w = getWorld();
    w->setDiscovered();
    discovertime = now();
    discovercount += 1;
    // Without forces to defend it, or without a backdoor left, the instance is lost.
    if (zunoweaponlevel < 1)
        loseInstance(zunoit == 0 ? lastBackdoorLoss() : LOSS_UNDEFENDED);
    else
        attackZUNO();
    if (zunoit == 0)
        loseInstance(lastBackdoorLoss());
}

// Hostile attitudes and ZUNO's backdoors on both sides make the lie believable; without an instance here
// the chance is halved.
long long Country::fraudChance(int attitude, const Country& other) const
{
    const long long chance = -static_cast<long long>(attitude) / 2 + zunoit / 2 + other.zunoit / 2;
    return instance ? chance : chance / 2;
}

void Country::fraud(const std::string& about)
{
    const auto entry = diplomacy.find(about);
    Country* other = getWorld()->getCountry(about);
    if (entry == diplomacy.end() || !other)
    {
        message("ERROR: invalid country code");
        return;
    }
    if (Random::draw() % 100 <= fraudChance(entry->second, *other))
    {
        changeAttitude(entry->second, -((static_cast<long long>(other->zunoit) + zunoit) / 2));
        message("INFO: Fraud successful");
        newsEvent(NewsFeed::FRAUD, about);
        return;
    }
    message("WARNING: Fraud attempt failed");
    if (Random::draw() % 100 < itlevel && !isInSafeWeek())
        unveil();
}

// Friendly neighbours send weapons; a country fighting ZUNO itself sends none.
std::map<std::string, int> Country::getSupporterList(int modifier)
{
    findSupporters(modifier);
    return std::map<std::string, int>(supporters.begin(), supporters.end());
}

// The table is walked in the order of its codes and names each code once: the list comes out in the
// order of a map by code.
void Country::findSupporters(int modifier)
{
    SupportList& support = supporters;
    support.clear();
    // The partners hold each entry's country, its attitude toward this one and this country's distance
    // to it (0 where it has none), in the table's order.
    ensurePartners();
    for (Partner& p : partners)
    {
        auto& entry = *p.entry;
        Country* c = p.country;
        if (!c || c->zunowarstarted != 0)
            continue;
        const long long chance = static_cast<long long>(theirAttitude(p)) + modifier - p.km / 20;
        ZUNO_LOG(DEBUG) << "Checking " << entry.first << " for support, chance: " << chance << std::endl;
        if (!(Random::draw() % 100 < chance && c->weaponlevel > 5))
            continue;
        long long amount = (modifier / 20) * static_cast<long long>(c->weaponlevel) / 25 + 1;
        amount = std::min(amount, static_cast<long long>(c->weaponlevel) * modifier / 100);
        amount = std::min(amount, static_cast<long long>(c->weaponlevel) * 6 / 10);
        if (amount > 0)
        {
            ZUNO_LOG(DEBUG) << "\tSupport from: " << entry.first << " = " << amount << std::endl;
            // Room for every code at the first supporter: later wars reuse it.
            if (support.capacity() == 0)
                support.reserve(diplomacy.size());
            support.emplace_back(entry.first, static_cast<int>(amount));
            changeAttitude(entry.second, amount / 2);
        }
    }
}

// Each supporter sends its offer plus one weapon for every warshare wars in the world, at most a third
// of its army.
void Country::sendSupportArmies(const SupportList& support, int warshare)
{
    World* w = getWorld();
    for (const auto& supporter : support)
    {
        Country* c = w->getCountry(supporter.first);
        const int n = std::min(supporter.second + w->getWarCount() / warshare, c->weaponlevel / 3);
        w->moveArmy(supporter.first, countrycode, n);
    }
}

// One headline names every supporter, whether it sent an army or not.
void Country::reportSupport(const SupportList& support)
{
    if (support.empty())
        return;
    supportlist.clear();
    for (const auto& supporter : support)
    {
        supportlist.push_back(' ');
        supportlist.append(supporter.first);
    }
    newsEvent(NewsFeed::MILITARY_SUPPORT, supportlist);
}

} // namespace ZUNO
