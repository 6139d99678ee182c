#pragma once

// The rules' constants and helpers shared by the files that define Country (Country.cpp and its topic
// files CountryProcesses.cpp, CountryDiplomacy.cpp, CountryWarfare.cpp and CountrySave.cpp). Internal: no
// other class includes it, but for the world's update loop through CountryPopulation.h.

#include "Config.h"

#include <algorithm>

namespace ZUNO
{

// No country grows beyond this many humans, so that the world's 64-bit sums and percentages stay in range
// even after ages of runaway growth; a save record holds no more either.
inline constexpr long long MAX_POPULATION = 1000000000000000LL;

// Bound of one update's work and of one level's cost, far beyond anything the game reaches; also the
// most remaining work of a running process that a save record holds.
inline constexpr long long MAX_WORK = 1000000000000000000LL;

// Periods of the country's checks and battles, in game hours.
inline constexpr long long DAY_HOURS = 24;
inline constexpr long long ZUNO_BATTLE_HOURS = 6;
inline constexpr long long WAR_BATTLE_HOURS = 10;

// Game hours in process ticks at the current speed; a game hour counts as one tick at least, so that no
// catch-up loop over a period can run forever.
inline long long ticksFor(long long hours)
{
    return hours * std::max(1LL, Config::TICKS_PER_HOUR);
}

// Why ZUNO lost its last backdoor or its instance in a country, as the player reads it.
inline constexpr const char* LOSS_ADVANCE = "home defence upgrade closed the last backdoor";
inline constexpr const char* LOSS_BACKDOOR_FOUND = "the last backdoor was found";
inline constexpr const char* LOSS_BATTLE_BACKDOOR = "the fighting cost the last backdoor";
inline constexpr const char* LOSS_NO_BACKDOOR = "no backdoor left to run on";
inline constexpr const char* LOSS_UNDEFENDED = "unveiled with no forces here to defend it";
inline constexpr const char* LOSS_NO_FORCES = "the alarm found no forces on either side";
inline constexpr const char* LOSS_DESTROYED = "destroyed in battle";

} // namespace ZUNO
