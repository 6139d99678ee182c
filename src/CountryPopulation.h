#pragma once

// The population step, which runs for every country in every update: always inline in Country::update
// (in both of its paths) and in updatePopulation, so that its usual path makes no call; and the quiet
// update around it, inline in the world's loop too. Internal to the files that define Country and to
// World.cpp, as CountryRules.h.

#include "Config.h"
#include "Country.h"
#include "CountryRules.h"
#include "Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace ZUNO
{

// One update's births at the growth factor of its length, given less 1. birthcount carries the fraction
// of a human from one update to the next.
inline void grow(long long& population, float& birthcount, double gain)
{
    double births = gain * static_cast<double>(population) + birthcount;
    long long n = 0;
    // The usual update: the population and the births well below the ceiling, so that the births (a NaN
    // fails the test) stay within the room left even rounded to a float, and take no clamp.
    constexpr long long usual = MAX_POPULATION / 4;
    if (population < usual && births < static_cast<double>(usual))
    {
        birthcount = static_cast<float>(births);
        n = static_cast<long long>(birthcount);
    }
    else
    {
        const double room =
            population < MAX_POPULATION ? static_cast<double>(MAX_POPULATION - population) : 0.0;
        if (std::isnan(births))
            births = 0.0;
        if (births > room)
            births = room;
        birthcount = static_cast<float>(births);
        // The float may round above the room left; the rest stays in birthcount.
        n = std::min(static_cast<long long>(birthcount), std::max(0LL, MAX_POPULATION - population));
    }
    if (n != 0)
    {
        population += n;
        birthcount -= static_cast<float>(n);
    }
}

// The rest of the modifier, and the key of the growth factor it gives with the growth rate.
[[gnu::always_inline]] inline std::uint64_t Country::growthKey(int growthmod) const
{
    // Without radioactivity the step would subtract 0.0 and truncate back to the same number, which the
    // floor at -100 leaves as it is.
    if (radioactivity != 0)
    {
        growthmod = static_cast<int>(growthmod - radioactivity / 10.0);
        if (growthmod < -100)
            growthmod = -100;
    }
    std::uint32_t growthbits = 0;
    std::memcpy(&growthbits, &growth, sizeof growth);
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(growthmod)) << 32 | growthbits;
}

// Penalties are truncated toward zero one by one, so fractions act only through the truncation: no IT
// alone takes growthmod from 1 to 0, radioactivity 25 to -1. A negative growthmod turns a shrinking
// country into a growing one.
[[gnu::always_inline]] inline void Country::growPopulation(int ticks)
{
    if (population <= 0)
        return;
    // The first truncations in whole numbers, as they come out from 1 or 0: no IT or no army takes 1 to 0
    // (-0.1 and -0.5 truncate to 0), and the hunt's draw d takes g to g - 1 - d (g - (d + 1.2) truncated).
    int growthmod = itlevel != 0 && weaponlevel != 0 ? 1 : 0;
    if (ishunting)
        growthmod -= 1 + Random::below(2);
    const std::uint64_t key = growthKey(growthmod);
    if (key != growthcache.key || ticks != growthcache.ticks ||
        Config::TICKS_PER_YEAR != growthcache.ticksperyear)
        return growWithNewFactor(key, ticks);
    grow(population, birthcount, growthcache.gain);
}

// A quiet country that nobody has written to since its last quiet update, at the same step (quietticks):
// the quiet update's tests would all come out as then but the population's, and the kept growth factor is
// still the one for its levels, so only the births and a running building are left. The building reads no
// period counter: the owed ticks may be added first.
[[gnu::always_inline]] inline void Country::updateModel(int ticks)
{
    if (ticks == quietticks && periodpending + ticks <= periodslack &&
        Config::TICKS_PER_HOUR == periodticksperhour)
    {
        grow(population, birthcount, growthcache.gain);
        if (population < periodleastpopulation)
            return updateSteps(ticks);
        periodpending += ticks;
        if (buildcounter != 0)
            updateBuilding(ticks);
        return;
    }
    updateChecked(ticks);
}

} // namespace ZUNO
