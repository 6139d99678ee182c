#include "Config.h"

#include <gtest/gtest.h>

#include <ctime>

namespace ZUNO
{
namespace
{

class ConfigTest : public ::testing::Test
{
protected:
    void TearDown() override { Config::UpdateSpeedup(4000); }
};

struct TimeBaseCase
{
    int rate;
    float tickspersecond;
    long long ticksperhour;
    long long ticksperyear;
};

// The float multiplication and truncation of the hour is the rule: 112.5 gives 112, 56.25 gives 56.
TEST_F(ConfigTest, TimeBaseFollowsTheSpeedTable)
{
    const TimeBaseCase cases[] = {
        {1000, 1.0f, 3600, 31536000},   {4000, 0.25f, 900, 7884000},        {8000, 0.125f, 450, 3942000},
        {16000, 0.0625f, 225, 1971000}, {32000, 0.03125f, 112, 981120},     {48000, 0.020833334f, 75, 657000},
        {64000, 0.015625f, 56, 490560}, {1500, 0.6666667f, 2400, 21024000},
    };
    for (const TimeBaseCase& c : cases)
    {
        SCOPED_TRACE(c.rate);
        EXPECT_TRUE(Config::UpdateSpeedup(c.rate));
        EXPECT_EQ(Config::SPEEDUP_RATE, c.rate);
        EXPECT_FLOAT_EQ(Config::TICKS_PER_SECOND, c.tickspersecond);
        EXPECT_EQ(Config::TICKS_PER_HOUR, c.ticksperhour);
        EXPECT_EQ(Config::TICKS_PER_YEAR, c.ticksperyear);
    }
}

TEST_F(ConfigTest, StartValuesAreThoseOfSpeed4000)
{
    // Another test may have changed the speed before; TearDown puts it back to the start value.
    EXPECT_EQ(Config::SPEEDUP_RATE, 4000);
    EXPECT_EQ(Config::TICKS_PER_HOUR, 900);
    EXPECT_EQ(Config::TICKS_PER_YEAR, 7884000);
}

// A rate below 1 would make the time base infinite or reversed, and one so high that an hour lasts no
// tick would stop every process timer; such rates leave the time base as it was.
TEST_F(ConfigTest, RatesThatBreakTheTimeBaseAreRefused)
{
    Config::UpdateSpeedup(8000);
    for (int rate : {0, -1, -4000, 4000000, 2147483647})
    {
        SCOPED_TRACE(rate);
        EXPECT_FALSE(Config::UpdateSpeedup(rate));
        EXPECT_EQ(Config::SPEEDUP_RATE, 8000);
        EXPECT_EQ(Config::TICKS_PER_HOUR, 450);
    }
    EXPECT_TRUE(Config::UpdateSpeedup(1));
    EXPECT_EQ(Config::TICKS_PER_HOUR, 3600000);
}

TEST_F(ConfigTest, CalendarLimitsAreTheStatedUtcMoments)
{
    struct tm start = {};
    start.tm_year = 2022 - 1900;
    start.tm_mon = 0;
    start.tm_mday = 24;
    EXPECT_EQ(static_cast<long long>(timegm(&start)), Config::START_DATE);
    struct tm end = {};
    end.tm_year = 2038 - 1900;
    end.tm_mon = 0;
    end.tm_mday = 9;
    end.tm_hour = 12;
    EXPECT_EQ(static_cast<long long>(timegm(&end)), Config::ARMAGEDDON_DATE);
}

} // namespace
} // namespace ZUNO
