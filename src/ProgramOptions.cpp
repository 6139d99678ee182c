#include "ProgramOptions.h"

#include "Config.h"
#include "Logger.h"
#include "Recording.h"
#include "Zuno.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

namespace ZUNO
{

namespace
{

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

} // namespace

ProgramOptions::~ProgramOptions()
{
    delete recording;
}

bool ProgramOptions::parseDate(const std::string& text, long long& seconds)
{
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
    char rest = 0;
    const int got = sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &m, &d, &hh, &mm, &ss, &rest);
    const bool shape = got == 3 || got == 5 || got == 6;
    int n = 0;
    // sscanf skips blanks: insist on the written length.
    if (got == 3)
        sscanf(text.c_str(), "%*d-%*d-%*d%n", &n);
    else if (got == 5)
        sscanf(text.c_str(), "%*d-%*d-%*d %*d:%*d%n", &n);
    else if (got == 6)
        sscanf(text.c_str(), "%*d-%*d-%*d %*d:%*d:%*d%n", &n);
    if (!shape || n != static_cast<int>(text.size()) || y < 1970 || y > 9999 || m < 1 || m > 12 || d < 1 ||
        d > 31 || hh > 23 || mm > 59 || ss > 59 || hh < 0 || mm < 0 || ss < 0)
        return false;
    seconds = daysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) * 86400 + hh * 3600 +
              mm * 60 + ss;
    return true;
}

int ProgramOptions::parse(int argc, char** argv, const std::string& program, const std::string& description)
{
    CLI::App app(description, program);
    app.set_version_flag("--version", std::string(Config::VERSION));
    app.add_option("--seed", seed,
                   "Seed of the game's random draws (default: drawn and logged as \"Seed: N\")");
    auto* recordoption = app.add_option("--record", record, "Record the game to FILE")->default_val(record);
    app.add_flag("--no-record", norecord, "Record nothing")->excludes(recordoption);
    auto* replayoption = app.add_option("--replay", replay, "Replay the recorded game FILE (records nothing)")
                             ->check(CLI::ExistingFile);
    replayoption->excludes(recordoption);
    app.add_option("--until", until, "Stop the replay at DATE (YYYY-MM-DD [HH:MM]) and play on from there")
        ->needs(replayoption);
    try
    {
        app.parse(argc, argv);
        seeded = app.count("--seed") > 0;
        if (seeded && !replay.empty())
            throw CLI::ValidationError("--seed", "a replay takes the seed of its recording");
        if (!until.empty() && !parseDate(until, untildate))
            throw CLI::ValidationError("--until", "not a date (YYYY-MM-DD or YYYY-MM-DD HH:MM): " + until);
    }
    catch (const CLI::ParseError& e)
    {
        return app.exit(e) == 0 ? 0 : 2;
    }
    return -1;
}

bool ProgramOptions::apply(Zuno& zuno)
{
    if (!replay.empty())
    {
        delete recording;
        recording = new Recording();
        if (!recording->read(replay))
        {
            std::cerr << "Error: " << recording->problem << std::endl;
            return false;
        }
        if (!recording->problem.empty())
            std::cerr << "Warning: " << recording->problem << "; the replay stops there" << std::endl;
        zuno.replay(recording, untildate, !until.empty(), showreplay);
        return true;
    }
    if (seeded)
        zuno.setSeed(seed);
    // A game that cannot be recorded is still played.
    if (!norecord && !zuno.record(record))
        std::cerr << "Warning: the game is not recorded: can't write " << record << std::endl;
    return true;
}

} // namespace ZUNO
