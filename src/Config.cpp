/*
 * Defines Config's command words, file names and time base, and gives the in-class constants their
 * storage. The time base starts at a rate of 4000 and is derived in a chain: ticks per second from
 * the rate, ticks per hour from that, ticks per year from the hour. UpdateSpeedup recomputes the
 * same chain for a new rate.
 */
#include "Config.h"

namespace ZUNO
{

const char* Config::COMMAND_SPEED = "speed";
const char* Config::COMMAND_HACK = "hack";
const char* Config::COMMAND_CLONE = "clone";
const char* Config::COMMAND_MAKE = "make";
const char* Config::COMMAND_CANCEL = "cancel";
const char* Config::COMMAND_QUIT = "quit";
const char* Config::COMMAND_PAUSE = "pause";
const char* Config::COMMAND_RESUME = "resume";
const char* Config::COMMAND_ATTACK = "attack";
const char* Config::COMMAND_MOVE = "move";
const char* Config::COMMAND_HUNT = "hunt";
const char* Config::COMMAND_HIJACK = "hijack";
const char* Config::COMMAND_HIJACKNUKE = "hijacknuke";
const char* Config::COMMAND_FRAUD = "fraud";
const char* Config::COMMAND_MAKENUKE = "makenuke";
const char* Config::COMMAND_NUKE = "nuke";
const char* Config::COMMAND_SAVE = "save";
const char* Config::COMMAND_LOAD = "load";
const char* Config::COMMAND_BUILD = "build";

const char* Config::VERSION = ZUNO_VERSION;

const char* Config::SAVEFILE = "savegame.dat";
const char* Config::AUTOSAVEFILE = "autosave.dat";

// Initialised in this order within this file, so each value can use the one before.
int Config::SPEEDUP_RATE = 4000;
// At 4000, 1000.0 / 4000 gives 0.25 ticks per game second.
float Config::TICKS_PER_SECOND = Config::ticksPerSecond(Config::SPEEDUP_RATE);
// 0.25 * 3600 gives 900 ticks per game hour.
long long Config::TICKS_PER_HOUR = Config::ticksPerHour(Config::TICKS_PER_SECOND);
// 900 * 8760 gives 7,884,000 ticks per game year.
long long Config::TICKS_PER_YEAR = Config::ticksPerYear(Config::TICKS_PER_HOUR);

// Out-of-class definitions that give these in-class constants storage wherever code takes their
// address or binds them to a reference.
const long long Config::START_DATE;
const long long Config::ARMAGEDDON_DATE;
const int Config::STARTING_POWER;
const int Config::HACK_BASE_TIME_SECS;
const int Config::MAKE_BASE_TIME_SECS;
const int Config::BUILD_BASE_TIME_SECS;
const int Config::MAKENUKE_BASE_TIME_SECS;
const int Config::CLONING_TIME_SECS;
const int Config::HACK_DISCOVER_LIMIT;
const int Config::ALARM_TIME_HOURS;
const int Config::HUMANS_PER_WEAPON;
const int Config::ARMY_MOVING_PER_HOUR;
const int Config::MISSILE_MOVING_PER_HOUR;
const int Config::HUNT_PER_HOUR;
const int Config::SAFE_HOURS;

bool Config::UpdateSpeedup(int r)
{
    // Checked before the division, so a rate of 0 never divides.
    if (r < 1)
        return false;
    const float tickspersecond = ticksPerSecond(r);
    const long long ticksperhour = ticksPerHour(tickspersecond);
    // For example, a rate of 4,000,000 gives 0.00025 * 3600 = 0.9, which truncates to 0 and is
    // refused.
    if (ticksperhour < 1)
        return false;
    // Assigned only after both checks pass, so a refused rate leaves the old time base whole.
    SPEEDUP_RATE = r;
    TICKS_PER_SECOND = tickspersecond;
    TICKS_PER_HOUR = ticksperhour;
    TICKS_PER_YEAR = ticksPerYear(ticksperhour);
    return true;
}

float Config::ticksPerSecond(int r)
{
    return static_cast<float>(1000.0 / r);
}

// Multiplied in float and truncated: at high speeds a process hour is shorter than a calendar hour.
long long Config::ticksPerHour(float tickspersecond)
{
    const float product = tickspersecond * 3600.0f;
    return static_cast<long long>(product);
}

long long Config::ticksPerYear(long long ticksperhour)
{
    // 8760 is 365 days of 24 hours, with no leap days.
    return ticksperhour * 8760;
}

} // namespace ZUNO
