#pragma once

// The population step, which every country runs in every update: inline, so that the update calls nothing
// for it (Country.cpp), and out of line as updatePopulation for the tests (CountryProcesses.cpp). Internal:
// no other class includes it.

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

// One update's births at the growth factor of its length. birthcount carries the fraction of a human from
// one update to the next.
inline void growPopulation(long long& population, float& birthcount, double factor)
{
    double births = (factor - 1.0) * static_cast<double>(population) + birthcount;
    const double room = population < MAX_POPULATION ? static_cast<double>(MAX_POPULATION - population) : 0.0;
    if (std::isnan(births))
        births = 0.0;
    if (births > room)
        births = room;
    birthcount = static_cast<float>(births);
    // The float may round above the room left; the rest stays in birthcount.
    const long long n =
        std::min(static_cast<long long>(birthcount), std::max(0LL, MAX_POPULATION - population));
    if (n != 0)
    {
        population += n;
        birthcount -= static_cast<float>(n);
    }
}

// Penalties are truncated toward zero one by one, so fractions act only through the truncation: no IT
// alone takes growthmod from 1 to 0, radioactivity 25 to -1. A negative growthmod turns a shrinking
// country into a growing one.
[[gnu::always_inline]] inline void Country::stepPopulation(int ticks)
{
    if (population <= 0)
        return;
    // The first truncations in whole numbers, as they come out from 1 or 0: no IT or no army takes 1 to 0
    // (-0.1 and -0.5 truncate to 0), and the hunt's draw d takes g to g - 1 - d (g - (d + 1.2) truncated).
    int growthmod = itlevel != 0 && weaponlevel != 0 ? 1 : 0;
    if (ishunting)
        growthmod -= 1 + Random::draw() % 2;
    // Without radioactivity the step would subtract 0.0 and truncate back to the same number.
    if (radioactivity != 0)
        growthmod = static_cast<int>(growthmod - radioactivity / 10.0);
    if (growthmod < -100)
        growthmod = -100;
    // A yearly factor below 0 has no real power; at 0 the country loses everyone within the update.
    double base = static_cast<float>(growthmod) * growth / 100.0 + 1.0;
    if (base < 0.0)
        base = 0.0;
    const double exponent = static_cast<double>(ticks) / static_cast<double>(Config::TICKS_PER_YEAR);
    std::uint64_t basebits = 0;
    std::uint64_t exponentbits = 0;
    std::memcpy(&basebits, &base, sizeof base);
    std::memcpy(&exponentbits, &exponent, sizeof exponent);
    if (!growthcache.valid || basebits != growthcache.base || exponentbits != growthcache.exponent)
        return growWithNewFactor(base, exponent);
    growPopulation(population, birthcount, growthcache.factor);
}

} // namespace ZUNO
