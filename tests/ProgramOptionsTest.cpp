/*
 * Tests the parsers behind the program's options. parseDate reads a calendar date with an optional
 * time of day into seconds, counted the way timegm counts them. parseGameDate also holds that
 * result to the game's calendar, and parseSeed reads a seed. Both of these fill in a reason when
 * they refuse.
 */
#include "ProgramOptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>

namespace ZUNO
{
namespace
{

TEST(ProgramOptionsTest, ADateIsARealCalendarDateWrittenInFull)
{
    const struct
    {
        const char* text;
        // For an accepted text, the seconds since the epoch in UTC.
        long long seconds; // -1: refused
    } cases[] = {
        {"2022-01-24", 1642982400},
        {"2022-03-15 12:30", 1647347400},
        {"2022-03-15 12:30:59", 1647347459},
        {"2024-02-29", 1709164800},
        {"2000-02-29", 951782400},
        {"2022-1-5", 1641340800},
        {"2022-12-31 23:59:59", 1672531199},
        {"2022-02-29", -1},
        {"1900-02-29", -1},
        {"2100-02-29", -1},
        {"2022-02-31", -1},
        {"2022-04-31", -1},
        {"2022-13-01", -1},
        {"2022-00-10", -1},
        {"2022-01-00", -1},
        {"2022-01-24 24:00", -1},
        {"2022-01-24 12:60", -1},
        {"2022-01-24 12:00:60", -1},
        {"2022-01-24 12", -1},
        {"2022-01-24 ", -1},
        {" 2022-01-24", -1},
        {"2022-01-24x", -1},
        {"2022-+1-24", -1},
        {"2022-01--4", -1},
        {"2022-01-24  12:00", -1},
        {"2022-01-24\t12:00", -1},
        {"22-01-24", -1},
        {"20222-01-24", -1},
        {"1969-12-31", -1},
        {"", -1},
        {"tomorrow", -1},
    };
    // From the table: years have four digits, months and days have one or two, and a single blank
    // comes before an optional HH:MM or HH:MM:SS. No signs or other whitespace are allowed. Only
    // real days pass, under the full leap-year rule with centuries included, and nothing before
    // the epoch is accepted.
    for (const auto& c : cases)
    {
        long long seconds = -1;
        const bool ok = ProgramOptions::parseDate(c.text, seconds);
        // A refused text must report false; the value is compared only for accepted texts.
        EXPECT_EQ(c.seconds >= 0, ok) << "'" << c.text << "'";
        if (ok)
        {
            EXPECT_EQ(c.seconds, seconds) << c.text;
        }
    }
}

// Every day of the game's years, and the day after each month's last, reads as the calendar (timegm) has
// it, at a time of day that changes from day to day, written without a time, with HH:MM and with HH:MM:SS.
TEST(ProgramOptionsTest, EveryDayOfTheGamesYearsReadsAsTheCalendarHasIt)
{
    int walked = 0;
    // Counts every year, month and day combination, day 32 included, so the time of day moves on
    // with each one.
    for (int year = 2022; year <= 2038; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= 32; ++day, ++walked)
            {
                struct tm date = {};
                date.tm_year = year - 1900;
                date.tm_mon = month - 1;
                date.tm_mday = day;
                date.tm_hour = walked % 24;
                date.tm_min = walked * 7 % 60;
                date.tm_sec = walked * 13 % 60;
                const int hour = date.tm_hour, minute = date.tm_min, second = date.tm_sec;
                // Called only after the time fields were copied out, because timegm rewrites date
                // in place.
                const long long expected = static_cast<long long>(timegm(&date));
                // timegm carries a day the month does not have into the next month.
                const bool real = date.tm_mday == day;
                char text[3][96];
                snprintf(text[0], sizeof(text[0]), "%04d-%02d-%02d", year, month, day);
                snprintf(text[1], sizeof(text[1]), "%04d-%02d-%02d %02d:%02d", year, month, day, hour,
                         minute);
                snprintf(text[2], sizeof(text[2]), "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour,
                         minute, second);
                // Without a time, the text means midnight, so the whole time of day comes off;
                // HH:MM drops only the seconds.
                const long long wanted[3] = {expected - hour * 3600 - minute * 60 - second, expected - second,
                                             expected};
                for (int form = 0; form < 3; ++form)
                {
                    long long seconds = -1;
                    // ASSERT stops at the first wrong day instead of reporting thousands of
                    // failures.
                    ASSERT_EQ(ProgramOptions::parseDate(text[form], seconds), real) << text[form];
                    if (real)
                    {
                        ASSERT_EQ(seconds, wanted[form]) << text[form];
                    }
                }
            }
}

TEST(ProgramOptionsTest, AGameDateLiesWithinTheGamesCalendar)
{
    const struct
    {
        const char* text;
        bool ok;
        const char* why;
    } cases[] = {
        {"2022-01-24", true, ""},
        {"2038-01-09 12:00", true, ""},
        {"2022-01-23 23:59:59", false, "outside the game's calendar"},
        {"2038-01-09 12:00:01", false, "outside the game's calendar"},
        {"2022-02-31", false, "not a date"},
        {"", false, "not a date"},
    };
    for (const auto& c : cases)
    {
        long long seconds = 0;
        std::string why;
        // Each accepted bound has a refused neighbour one second outside it, which shows that both
        // ends of the calendar are inclusive.
        EXPECT_EQ(c.ok, ProgramOptions::parseGameDate(c.text, seconds, why)) << c.text;
        // An empty expectation is found in any reason, so accepted texts pass whatever why holds.
        EXPECT_NE(std::string::npos, why.find(c.why)) << c.text << ": " << why;
    }
}

TEST(ProgramOptionsTest, ASeedIsOneNumberFrom1To4294967295)
{
    const struct
    {
        const char* text;
        unsigned long long seed; // 0: refused
    } cases[] = {
        {"1", 1},   {"38", 38},        {"4294967295", 4294967295ULL},
        {"007", 7}, {"0", 0},          {"00", 0},
        {"", 0},    {"12abc", 0},      {"-1", 0},
        {"+5", 0},  {"4294967296", 0}, {" 5", 0},
        {"5 ", 0},  {"0x10", 0},       {"99999999999", 0},
    };
    for (const auto& c : cases)
    {
        unsigned seed = 0;
        std::string why;
        const bool ok = ProgramOptions::parseSeed(c.text, seed, why);
        // Only decimal digits with nothing around them are read. Leading zeros are allowed, and
        // the value must lie from 1 to 4294967295, so 0 and anything past 32 bits are refused.
        EXPECT_EQ(c.seed != 0, ok) << "'" << c.text << "'";
        if (ok)
        {
            EXPECT_EQ(c.seed, seed);
        }
        else
        {
            EXPECT_FALSE(why.empty());
        }
    }
    unsigned seed = 0;
    std::string why;
    // Zero is refused with its own reason, which points to seed 1.
    EXPECT_FALSE(ProgramOptions::parseSeed("0", seed, why));
    EXPECT_NE(std::string::npos, why.find("same game as seed 1")) << why;
}

} // namespace
} // namespace ZUNO
