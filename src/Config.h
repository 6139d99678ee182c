#pragma once

namespace ZUNO
{

// Tuning constants, command words and the run-time time base (ticks per game second, hour and year).
// Everything is static; the time base changes only through UpdateSpeedup.
class Config
{
public:
    // Sets the game speed (game seconds per real second) and recomputes the three tick values.
    // Refuses (false, nothing changed) a rate below 1 or one so high that a game hour lasts no tick,
    // since either would leave the time base undefined or stop every process timer.
    static bool UpdateSpeedup(int r);

public:
    // Command words of the command language.
    static const char* COMMAND_SPEED;
    static const char* COMMAND_HACK;
    static const char* COMMAND_CLONE;
    static const char* COMMAND_MAKE;
    static const char* COMMAND_CANCEL;
    static const char* COMMAND_QUIT;
    static const char* COMMAND_PAUSE;
    static const char* COMMAND_RESUME;
    static const char* COMMAND_ATTACK;
    static const char* COMMAND_MOVE;
    static const char* COMMAND_HUNT;
    static const char* COMMAND_HIJACK;
    static const char* COMMAND_HIJACKNUKE;
    static const char* COMMAND_FRAUD;
    static const char* COMMAND_MAKENUKE;
    static const char* COMMAND_NUKE;
    static const char* COMMAND_SAVE;
    static const char* COMMAND_LOAD;
    static const char* COMMAND_BUILD;

    // The program's version, set once by the build (the project's version in CMakeLists.txt); the save
    // file's header carries it.
    static const char* VERSION;

    // The save file, relative to the working directory.
    static const char* SAVEFILE;
    // Beside it, the autosave: the game a load replaced, or the game as of the last change of month.
    static const char* AUTOSAVEFILE;

    // Time base: one tick is one millisecond of unpaused real time.
    static int SPEEDUP_RATE;
    static float TICKS_PER_SECOND;
    static long long TICKS_PER_HOUR;
    static long long TICKS_PER_YEAR;

    // Calendar limits, seconds since 1970-01-01 UTC.
    static const long long START_DATE = 1642982400LL;      // 2022-01-24 00:00:00 UTC
    static const long long ARMAGEDDON_DATE = 2146651200LL; // 2038-01-09 12:00:00 UTC

    // Game rules.
    static const int STARTING_POWER = 1;
    static const int HACK_BASE_TIME_SECS = 1000;
    static const int MAKE_BASE_TIME_SECS = 100000;
    static const int BUILD_BASE_TIME_SECS = 1000000;
    static const int MAKENUKE_BASE_TIME_SECS = 500000;
    static const int CLONING_TIME_SECS = 432000;
    static const int HACK_DISCOVER_LIMIT = 100000;
    static const int ALARM_TIME_HOURS = 2;
    static const int HUMANS_PER_WEAPON = 100000;
    static const int ARMY_MOVING_PER_HOUR = 15;
    static const int MISSILE_MOVING_PER_HOUR = 50;
    static const int HUNT_PER_HOUR = 2000;
    static const int SAFE_HOURS = 168;

private:
    Config() = delete;

    // The three steps of the time base, shared by start-up and UpdateSpeedup.
    static float ticksPerSecond(int r);
    static long long ticksPerHour(float tickspersecond);
    static long long ticksPerYear(long long ticksperhour);
};

} // namespace ZUNO
