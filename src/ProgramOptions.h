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
