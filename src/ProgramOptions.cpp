/*
 * Turns the command line into a seed, a recording file or a replay, then hands those choices to
 * the game driver. parse runs CLI11 over argv and checks what CLI11 cannot express through the
 * static parsers parseSeed and parseGameDate; parseGameDate rests on parseDate and the two
 * calendar helpers. apply is meant to follow a parse that returned -1. It either loads the
 * recording for a replay, which stays owned here until destruction, or settles the seed and starts
 * recording.
 */
#include "ProgramOptions.h"

#include "Config.h"
#include "Logger.h"
#include "Recording.h"
#include "Zuno.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <cstdio>
#include <iostream>

namespace ZUNO
{

namespace
{

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    // Counts years from March, so January and February belong to the year before and a leap day
    // falls at the end of the counted year.
    y -= m <= 2;
    // Each era is 400 years of 146097 days; subtracting 399 first makes the division round down
    // for negative years.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from March 1: m = 3 gives (153*0+2)/5 = 0, m = 4 gives 155/5 = 31,
    // and m = 1 maps to 10 and gives 1532/5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    // Day of the era: 365 per year, plus one leap day every fourth year, less one every hundredth.
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

int daysInMonth(int y, int m)
{
    static const int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 2100 is not leap (divisible by 100 but not by 400), 2000 is (divisible by
    // 400).
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // m must be 1 to 12; parseDate checks the month before calling this.
    return m == 2 && leap ? 29 : DAYS[m - 1];
}

} // namespace

ProgramOptions::~ProgramOptions()
{
    delete recording;
}

bool ProgramOptions::parseDate(const std::string& text, long long& seconds)
{
    // The fields in order: the most digits each takes, and the character written before it.
    static const struct
    {
        size_t mindigits, maxdigits;
        char before;
    } FIELDS[] = {{4, 4, 0}, {1, 2, '-'}, {1, 2, '-'}, {1, 2, ' '}, {1, 2, ':'}, {1, 2, ':'}};
    // Fields that a short text leaves out stay 0, so a date without a time means midnight.
    int values[6] = {};
    size_t pos = 0;
    size_t fields = 0;
    for (const auto& field : FIELDS)
    {
        // The text may stop after the day or after the minutes but nowhere else; a text ending
        // after the hour fails at the ':' check below.
        if (pos == text.size() && (fields == 3 || fields == 5))
            break;
        // The first field has no separator (before is 0); every other field must be preceded by
        // exactly its character, which is consumed here.
        if (field.before && (pos >= text.size() || text[pos++] != field.before))
            return false;
        size_t digits = 0;
        // Stops at maxdigits, so a third month digit is left for the next separator check and
        // fails there.
        for (;
             pos < text.size() && isdigit(static_cast<unsigned char>(text[pos])) && digits < field.maxdigits;
             ++pos, ++digits)
            values[fields] = values[fields] * 10 + (text[pos] - '0');
        if (digits < field.mindigits)
            return false;
        ++fields;
    }
    const int y = values[0], m = values[1], d = values[2], hh = values[3], mm = values[4], ss = values[5];
    // Leftover text refuses the date, as do years before 1970 and a day past its month's end; no
    // field can be negative, since only digits are read.
    if (pos != text.size() || y < 1970 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m) || hh > 23 ||
        mm > 59 || ss > 59)
        return false;
    // Days since 1970 times 86400, plus the time of day in seconds.
    seconds = daysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) * 86400 + hh * 3600 +
              mm * 60 + ss;
    return true;
}

bool ProgramOptions::parseGameDate(const std::string& text, long long& seconds, std::string& why)
{
    if (!parseDate(text, seconds))
    {
        why = "not a date (YYYY-MM-DD or YYYY-MM-DD HH:MM): " + (text.empty() ? std::string("''") : text);
        return false;
    }
    // Both bounds come from Config and are in the same seconds as parseDate's result.
    if (seconds < Config::START_DATE || seconds > Config::ARMAGEDDON_DATE)
    {
        why = "outside the game's calendar (2022-01-24 to 2038-01-09 12:00): " + text;
        return false;
    }
    return true;
}

bool ProgramOptions::parseSeed(const std::string& text, unsigned& value, std::string& why)
{
    unsigned long long number = 0;
    // At most 10 digits keeps the number well within unsigned long long; leading zeros count as
    // digits.
    bool digits = !text.empty() && text.size() <= 10;
    for (const char c : text)
    {
        // After the first non-digit, digits stays false and accumulation stops.
        digits = digits && c >= '0' && c <= '9';
        if (digits)
            number = number * 10 + static_cast<unsigned>(c - '0');
    }
    // Ten digits can still exceed MAX_SEED, as 9999999999 does.
    if (!digits || number > MAX_SEED)
    {
        why =
            "not a seed (a whole number from 1 to 4294967295): " + (text.empty() ? std::string("''") : text);
        return false;
    }
    if (number == 0)
    {
        why = "seed 0 plays the same game as seed 1; seeds run from 1 to 4294967295";
        return false;
    }
    value = static_cast<unsigned>(number);
    return true;
}

int ProgramOptions::parse(int argc, char** argv, const std::string& program, const std::string& description)
{
    CLI::App app(description, program);
    app.set_version_flag("--version", std::string(Config::VERSION));
    std::string seedtext;
    app.add_option(
        "--seed", seedtext,
        "Seed of the game's random draws, 1 to 4294967295 (default: drawn and logged as \"Seed: N\")");
    // record keeps its default name unless given; an explicit empty name is refused after parsing.
    auto* recordoption = app.add_option("--record", record, "Record the game to FILE")->default_val(record);
    app.add_flag("--no-record", norecord, "Record nothing")->excludes(recordoption);
    auto* replayoption = app.add_option("--replay", replay, "Replay the recorded game FILE (records nothing)")
                             ->check(CLI::ExistingFile);
    replayoption->excludes(recordoption);
    // Kept as text here; it becomes untildate only after parsing.
    app.add_option("--until", until, "Stop the replay at DATE (YYYY-MM-DD [HH:MM]) and play on from there")
        ->needs(replayoption);
    try
    {
        app.parse(argc, argv);
        // Counted rather than tested on seedtext, so an explicit --seed with an empty value
        // reaches parseSeed and is refused.
        seeded = app.count("--seed") > 0;
        if (seeded && !replay.empty())
            throw CLI::ValidationError("--seed", "a replay takes the seed of its recording");
        std::string why;
        if (seeded && !parseSeed(seedtext, seed, why))
            throw CLI::ValidationError("--seed", why);
        if (app.count("--until") > 0 && !parseGameDate(until, untildate, why))
            throw CLI::ValidationError("--until", why);
        if (app.count("--record") > 0 && record.empty())
            throw CLI::ValidationError("--record", "an empty file name");
    }
    catch (const CLI::ParseError& e)
    {
        // app.exit prints the help, the version or the error; a zero result means --help or
        // --version was given.
        return app.exit(e) == 0 ? 0 : 2;
    }
    // -1 tells the caller to go on and call apply.
    return -1;
}

bool ProgramOptions::apply(Zuno& zuno)
{
    if (!replay.empty())
    {
        // Any earlier recording is freed first; the new one stays owned here, and the destructor
        // frees it, because the driver keeps reading it.
        delete recording;
        recording = new Recording();
        if (!recording->read(replay))
        {
            std::cerr << "Error: " << recording->problem << std::endl;
            return false;
        }
        // A read can succeed and still carry a problem, such as a cut-off tail; the replay runs up
        // to that point.
        if (!recording->problem.empty())
            std::cerr << "Warning: " << recording->problem << "; the replay stops there" << std::endl;
        // Whether --until was given is passed separately, since untildate stays 0 without it.
        zuno.replay(recording, untildate, !until.empty(), showreplay);
        return true;
    }
    // A drawn seed of 0 plays seed 1's game: it is logged and recorded as 1, a seed that can be typed.
    if (seeded)
        zuno.setSeed(seed);
    else if (zuno.getSeed() == 0)
        zuno.setSeed(1);
    // A game that cannot be recorded is still played.
    if (!norecord && !zuno.record(record))
        std::cerr << "Warning: the game is not recorded: can't write " << record << std::endl;
    return true;
}

} // namespace ZUNO
