#pragma once

#include <string>

namespace ZUNO
{

class Recording;
class Zuno;

// The command line shared by zuno and zuno-console: the seed, the recording of the game, and a replay.
class ProgramOptions
{
public:
    // Reads argv; -1 to go on, otherwise the exit status: 0 after --help or --version, 2 for a bad option
    // (the message is printed).
    int parse(int argc, char** argv, const std::string& program, const std::string& description);
    // Hands the choices to the driver before it is initialized; false when a file cannot be used (the
    // message is printed).
    bool apply(Zuno& zuno);
    // Whether a replay shows its frames (a window) or runs them unseen (a terminal).
    bool showreplay = true;

    // A calendar date "YYYY-MM-DD" or "YYYY-MM-DD HH:MM[:SS]" (UTC) in seconds since 1970; false when the
    // text is no such date.
    static bool parseDate(const std::string& text, long long& seconds);
    // The same within the game's calendar (2022-01-24 to the end of time); false with why set otherwise.
    static bool parseGameDate(const std::string& text, long long& seconds, std::string& why);
    // A seed as typed: digits alone, 1 to MAX_SEED; false with why set otherwise. Seed 0 would play seed
    // 1's game, so it is refused rather than being a second name for it.
    static bool parseSeed(const std::string& text, unsigned& value, std::string& why);
    static const unsigned long long MAX_SEED = 4294967295ULL;

public:
    bool seeded = false;
    unsigned seed = 0;
    std::string record = "lastgame.zrec";
    bool norecord = false;
    std::string replay;
    std::string until;
    // until read as a date.
    long long untildate = 0;
    // The recording being replayed; kept here because the game reads it to its end.
    Recording* recording = nullptr;
    ~ProgramOptions();
};

} // namespace ZUNO
