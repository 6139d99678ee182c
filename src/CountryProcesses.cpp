#include "Country.h"

#include "Config.h"
#include "CountryPopulation.h"
#include "CountryRules.h"
#include "Logger.h"
#include "Random.h"
#include "World.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <ostream>

// The processes of a country: ZUNO's hacking, cloning, building, making of weapons and nukes and hunting,
// and the humans' population and advance.

namespace ZUNO
{

namespace
{

// Work done by a process in ticks at effective seconds per game second. The product is taken in 32-bit
// float as the rules have it, but truncated into 64 bits and clamped rather than into an int, which a long
// idle at a high speed would overflow. A rate that came out as NaN does no work.
long long workDone(int ticks, float effective)
{
    const float work = static_cast<float>(ticks) * effective / Config::TICKS_PER_SECOND;
    if (std::isnan(work))
        return 0;
    if (work >= static_cast<float>(MAX_WORK))
        return MAX_WORK;
    if (work <= -static_cast<float>(MAX_WORK))
        return -MAX_WORK;
    return static_cast<long long>(work);
}

// The work of one level, truncated toward zero; never below 1, so that every completion loop moves on
// to its end even where the rules' cost is zero or negative (levels past 100).
long long levelCost(double cost)
{
    if (!(cost >= 1.0))
        return 1;
    if (cost >= static_cast<double>(MAX_WORK))
        return MAX_WORK;
    return static_cast<long long>(cost);
}

// Square root of a count that a missile may have pushed below zero since the last fix().
double rootOf(double value)
{
    return value > 0.0 ? std::sqrt(value) : 0.0;
}

} // namespace

// Hacking.

// Each level costs the square of the country's IT level; a start inside the completion loop adds it to
// the negative rest of the level just completed.
void Country::startHacking()
{
    markChanged();
    if (hackcounter < 1 && zunoit < itlevel)
    {
        hackcounter += levelCost(static_cast<double>(itlevel) * Config::HACK_BASE_TIME_SECS * itlevel);
        return;
    }
    message("WARNING: can't start hacking");
}

void Country::stopHacking()
{
    markChanged();
    hackcounter = 0;
}

// Faster with ZUNO's total computing power, slower with every unveiling (fourth root) and with every
// country hacked at the same time.
void Country::updateHacking(int ticks)
{
    markChanged();
    if (!isBeingHacked())
        return;
    const World* w = getWorld();
    if (!w)
        return;
    // This country is being hacked, so it counts itself even if the totals were taken before the start.
    const int hacks = std::max(1, w->getHackingCount());
    const float effective =
        static_cast<float>(static_cast<float>(w->getZunoITLevel() + 3) /
                           (std::sqrt(std::sqrt(static_cast<double>(w->getUnveilCount()))) + hacks));
    hackcounter -= workDone(ticks, effective);
    // Each completed level carries its negative rest into the next one. Work that runs out exactly
    // completes its level too, rather than leaving the process idle without it.
    if (hackcounter > 0)
        return;
    do
    {
        zunoit += 1;
        if (zunoit < itlevel)
            startHacking();
        else
        {
            message("INFO: full computer control");
            hackcounter = 0;
        }
    } while (hackcounter < 0);
}

// Cloning.

// Starting again restarts a running cloning. Started at clock time 0 it never runs (0 means idle).
void Country::startCloning()
{
    markChanged();
    if (!instance && zunoit > 0)
    {
        clonestarted = now();
        return;
    }
    message("WARNING: can't start cloning");
}

// The new instance starts hidden.
void Country::updateCloning(int)
{
    markChanged();
    if (getCloningProgress() > 99)
    {
        unveiled = false;
        instance = true;
        clonestarted = 0;
        message("INFO: cloning completed");
    }
}

// Building, making and nuke making.

// A refused start stops nothing that runs: the counter is cleared only when it is not positive (idle, or
// the rest of a completed level inside the completion loop, which the clearing ends). A typed target
// outside 0..MAX_TARGET_LEVEL is refused: below 0 no level could be reached, and no save would take it.
// The usual start, which is not refused, is told inline; the refusal is apart.
inline bool Country::refuseStart(long long& counter, const char* countername, bool allowed, int max,
                                 const char* what)
{
    if (allowed && max >= 0 && max <= MAX_TARGET_LEVEL)
        return false;
    refuse(counter, countername, allowed, max, what);
    return true;
}

void Country::refuse(long long& counter, const char* countername, bool allowed, int max, const char* what)
{
    counter = std::max(counter, 0LL);
    if (!allowed)
    {
        ZUNO_LOG(DEBUG) << "\tnot starting; zunowarstarted: " << zunowarstarted << " instance: " << instance
                        << " zunoit: " << zunoit << " " << countername << ": " << counter << std::endl;
        message(std::string("WARNING: can't start ") + what);
    }
    else if (max < 0)
        message(std::string("WARNING: can't start ") + what + ": target below 0");
    else
        message(std::string("WARNING: can't start ") + what + ": target above " +
                std::to_string(MAX_TARGET_LEVEL));
}

void Country::startBuilding(int max)
{
    ZUNO_LOG(DEBUG) << countrycode << " start building: " << max << std::endl;
    if (refuseStart(buildcounter, "buildcounter", canStartBuilding(), max, "building"))
        return;
    // Integer division: the more IT and weapons ZUNO has here, the cheaper a level.
    buildcounter += levelCost(Config::BUILD_BASE_TIME_SECS / std::max(1, zunoit + zunoweaponlevel));
    ZUNO_LOG(DEBUG) << countrycode << " buildcounter: " << buildcounter << std::endl;
    // The default target is the rules' own, not cut at the typed ceiling: however high, the completion
    // loop ends at it, each level costing at least the minimum work.
    zunomaxitlevel = max != 0 ? max : static_cast<int>(std::max(3LL * itlevel, origpopulation / 10000000));
}

// The rate is at least 0.01 effective seconds per game second and exceeds 0.1 only through the square
// root of a larger sum. Losing the instance stops the building.
void Country::updateBuilding(int ticks)
{
    if (!isBuilding())
        return;
    if (!instance)
    {
        message("WARNING: Build progress has stopped!");
        buildcounter = 0;
        return;
    }
    float effective = static_cast<float>(rootOf(static_cast<double>(population)) / 10000.0 + zunoweaponlevel +
                                         2 * rootOf(zunoit) - rootOf(itlevel));
    if (effective < 0.1f)
        effective = 0.1f;
    if (effective > 1.0f)
        effective = std::sqrt(effective);
    effective = effective / 10.0f;
    buildcounter -= workDone(ticks, effective);
    ZUNO_LOG(DEBUG) << countrycode << " BUILD effective: " << effective << "\tbuildcounter: " << buildcounter
                    << "\tzunoit: " << zunoit << std::endl;
    if (buildcounter > 0)
        return;
    do
    {
        zunoit += 1;
        if (zunoit < zunomaxitlevel)
            startBuilding(zunomaxitlevel);
        else
            buildcounter = 0;
    } while (buildcounter < 0);
}

void Country::startMaking(int max)
{
    markChanged();
    ZUNO_LOG(DEBUG) << countrycode << " start making: " << max << std::endl;
    if (refuseStart(makecounter, "makecounter", canStartMaking(), max, "making"))
        return;
    // A strong army of the humans makes weapons cheaper to copy; past level 100 the rules' cost turns
    // negative and every level costs the minimum.
    const double cost = (weaponlevel != 0 ? 100.0 - weaponlevel : 10.0) * Config::MAKE_BASE_TIME_SECS;
    makecounter += levelCost(makingRatio() * cost);
    ZUNO_LOG(DEBUG) << countrycode << " makecounter: " << makecounter << std::endl;
    // As for building, the rules' default; the save record takes three times the highest weapon level.
    zunomaxweaponlevel = max != 0 ? max : 3 * weaponlevel;
}

void Country::startMakingNuke(int max)
{
    markChanged();
    ZUNO_LOG(DEBUG) << countrycode << " start NUKE making: " << max << std::endl;
    if (refuseStart(makenukecounter, "makenukecounter", canStartMakingNuke(), max, "making NUKEs"))
        return;
    const double cost = (100.0 - nuclearlevel) * Config::MAKENUKE_BASE_TIME_SECS;
    makenukecounter += levelCost(makingRatio() * cost);
    ZUNO_LOG(DEBUG) << countrycode << " makenukecounter: " << makenukecounter << std::endl;
    zunomaxnukelevel = max != 0 ? max : 99;
}

// Weapons, then nukes. As in hacking, work that runs out exactly completes its level.
void Country::updateMaking(int ticks)
{
    if (isMaking())
        makeWeapons(ticks);
    if (isMakingNuke())
        makeNukes(ticks);
}

// Weapons are made even without an instance here (once started).
void Country::makeWeapons(int ticks)
{
    markChanged();
    const double sum = (instance ? zunoit : 0) + rootOf(static_cast<double>(population)) / 4000.0 +
                       rootOf(zunoweaponlevel) + zunoit + itlevel;
    const float effective = static_cast<float>(sum) / 2.0f;
    makecounter -= workDone(ticks, effective);
    if (makecounter > 0)
        return;
    do
    {
        zunoweaponlevel += 1;
        if (zunoweaponlevel < zunomaxweaponlevel)
            startMaking(zunomaxweaponlevel);
        else
            makecounter = 0;
    } while (makecounter < 0);
}

// Nukes go twice as fast with an instance, and twice again where the humans have no army.
void Country::makeNukes(int ticks)
{
    markChanged();
    float effective = static_cast<float>(zunoweaponlevel + zunoit + (knowsnuke ? 10 : 0));
    if (instance)
        effective *= 2.0f;
    if (weaponlevel == 0)
        effective *= 2.0f;
    makenukecounter -= workDone(ticks, effective);
    if (makenukecounter > 0)
        return;
    do
    {
        zunonuclearlevel += 1;
        if (zunonuclearlevel < zunomaxnukelevel)
            startMakingNuke(zunomaxnukelevel);
        else
            makenukecounter = 0;
    } while (makenukecounter < 0);
}

double Country::makingRatio() const
{
    return itlevel != 0 ? static_cast<double>(itlevel) / std::max(1, zunoit) : 1.0;
}

// Hunting.

// Silent when ZUNO has no forces here; forces facing an army of the humans do not hunt.
void Country::startHunting()
{
    markChanged();
    if (zunoweaponlevel <= 0)
        return;
    ZUNO_LOG(DEBUG) << countrycode << " Start hunting" << std::endl;
    if (weaponlevel < 1)
        ishunting = true;
}

// The kill count is taken in 64 bits: 20 weapon levels hunting through a minute of real time already
// pass the range of an int. Nobody is killed twice: the population stops at 0.
void Country::updateHunt(int ticks)
{
    markChanged();
    if (population < 1 || zunoweaponlevel < 1 || zunowarstarted != 0)
        ishunting = false;
    if (!ishunting)
        return;
    const long long perhour = static_cast<long long>(zunoweaponlevel) * Config::HUNT_PER_HOUR;
    const long long tph = ticksFor(1);
    long long killed;
    if (ticks <= MAX_WORK / perhour)
        killed = perhour * ticks / tph;
    else
        killed = static_cast<long long>(
            std::min(static_cast<double>(MAX_WORK), static_cast<double>(perhour) * ticks / tph));
    population -= killed;
    if (population < 0)
    {
        ishunting = false;
        population = 0;
    }
}

// The humans: population and advance.

// pow is the most expensive step of an update, and its arguments rarely change between updates (the same
// clock step, the same yearly factor): the last result is kept with what its arguments were computed from
// (the whole-number growth modifier, the growth rate's bits, the ticks and the ticks of a year) and reused
// only while those stay the same, so the factor is always exactly what pow gives. This is the rare update
// that computes the arguments and calls pow, apart so that the usual one calls nothing and saves no
// registers.
[[gnu::noinline]] void Country::growWithNewFactor(std::uint64_t key, int ticks)
{
    const int growthmod = static_cast<int>(static_cast<std::uint32_t>(key >> 32));
    // A yearly factor below 0 has no real power; at 0 the country loses everyone within the update.
    double base = static_cast<float>(growthmod) * growth / 100.0 + 1.0;
    if (base < 0.0)
        base = 0.0;
    const double exponent = static_cast<double>(ticks) / static_cast<double>(Config::TICKS_PER_YEAR);
    growthcache.gain = std::pow(base, exponent) - 1.0;
    growthcache.key = key;
    growthcache.ticks = ticks;
    growthcache.ticksperyear = Config::TICKS_PER_YEAR;
    grow(population, birthcount, growthcache.gain);
}

void Country::updatePopulation(int ticks)
{
    growPopulation(ticks);
}

// Once per elapsed game day the country may arm: more likely with its own grudges against ZUNO, with
// unveilings and wars anywhere, with its alarm and its own wars. A quiet world arms at 1 in 100 a day.
void Country::updateCountryAdvance(int ticks)
{
    markChanged();
    if (population <= 0)
        return;
    lastadvancecheck += ticks;
    const long long day = ticksFor(DAY_HOURS);
    while (lastadvancecheck > day)
    {
        lastadvancecheck -= day;
        const World* w = getWorld();
        int ch = warcount * 2 + ((w ? w->getUnveilCount() : 0) / 2 + 1) + (w ? w->getWarCount() : 0);
        if (zunowarstarted > 0)
            ch += 50;
        ch += 10 * static_cast<int>(war.size());
        if (Random::below(100) < ch)
        {
            weaponlevel += 1;
            if (Random::below(100) < 100 - itlevel)
                itlevel += 1;
            // ZUNO loses one backdoor here; the player hears of the last one.
            if (zunoit != 0)
            {
                zunoit -= 1;
                if (zunoit == 0)
                    loseLastBackdoor(LOSS_ADVANCE);
            }
            if (knowsnuke && Random::draw() % 200 < 100 - nuclearlevel)
                nuclearlevel += 1;
            newsEvent(NewsFeed::ADVANCE, std::string());
        }
    }
}

} // namespace ZUNO
