/*
 * Checks SDLClock against a fake tick source that each test sets by hand: the clock takes its zero
 * from the ticks read at construction or at reset(), and getTime() returns the ticks since then.
 * SetUp routes SDLTicks to readFake and TearDown puts back the default source and the saved log
 * level.
 */
#include "UserInterface/SDL/SDLClock.h"

#include "Logger.h"
#include "UserInterface/SDL/SDLTicks.h"

#include <gtest/gtest.h>

namespace ZUNO
{
namespace
{

// Shared by readFake and the tests; it is set before each clock is built, so the clock reads it as
// its zero.
Uint32 faketicks = 0;
Uint32 readFake()
{
    return faketicks;
}

class SDLClockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = Logger::getVerbosity();
        Logger::setVerbosity(WARNING);
        SDLTicks::setSource(&readFake);
    }
    void TearDown() override
    {
        SDLTicks::setSource(nullptr);
        Logger::setVerbosity(saved);
    }
    LogDebugLevel saved = VERBOSE;
};

TEST_F(SDLClockTest, CountsTicksSinceItsZeroAcrossTheWrap)
{
    struct Case
    {
        Uint32 zero;
        Uint32 now;
        long long expected;
    };
    // Unsigned subtraction keeps a wrapped count right: from 0xFFFFFF00 to 0x100 is 0x100 + 0x100
    // = 0x200 ticks, and 0x7FFFFFFF - 0x80000000 comes out as 0xFFFFFFFF.
    const Case cases[] = {
        {0, 0, 0},
        {1000, 1500, 500},
        // SDL's tick counter wraps after 49.7 days; the difference stays right and never turns negative.
        {0xFFFFFF00u, 0x100u, 0x200},
        {0x80000000u, 0x7FFFFFFFu, 0xFFFFFFFFLL},
    };
    for (const Case& c : cases)
    {
        faketicks = c.zero;
        SDLClock clock;
        faketicks = c.now;
        EXPECT_EQ(clock.getTime(), c.expected) << "zero " << c.zero << " now " << c.now;
    }
}

TEST_F(SDLClockTest, ResetMakesNowTimeZero)
{
    faketicks = 100;
    SDLClock clock;
    faketicks = 5000;
    clock.reset();
    EXPECT_EQ(clock.getTime(), 0);
    faketicks = 5250;
    EXPECT_EQ(clock.getTime(), 250);
}

TEST_F(SDLClockTest, SetTimeIsReadBackAtOnceAndRunsOn)
{
    const struct
    {
        Uint32 now;
        long long t;
    } cases[] = {{5000, 0}, {5000, 1234}, {100, 7884000}, {0xFFFFFFF0u, 900}, {42, 42}};
    for (const auto& c : cases)
    {
        faketicks = 7;
        SDLClock clock;
        faketicks = c.now;
        // setTime moves the clock's zero so that the current ticks read as t, and later ticks add
        // to it one for one.
        clock.setTime(c.t);
        EXPECT_EQ(clock.getTime(), c.t) << "at ticks " << c.now;
        faketicks = c.now + 10;
        EXPECT_EQ(clock.getTime(), c.t + 10);
    }
}

} // namespace
} // namespace ZUNO
