#include "UserInterface/console/ConsoleClock.h"

#include "Logger.h"
#include "support/StreamCapture.h"

#include <gtest/gtest.h>

#include <iostream>

namespace ZUNO
{
namespace
{

// The console clock with a wall clock that the test sets, in whole seconds.
class SetWallConsoleClock : public ConsoleClock
{
public:
    long long wall = 1700000000;

protected:
    long long now() const override { return wall; }
};

TEST(ConsoleClockTest, CountsWholeSecondsInMilliseconds)
{
    SetWallConsoleClock clock;
    clock.reset();
    EXPECT_EQ(clock.getTime(), 0);
    clock.wall += 1;
    EXPECT_EQ(clock.getTime(), 1000);
    clock.wall += 59;
    EXPECT_EQ(clock.getTime(), 60000);
    clock.reset();
    EXPECT_EQ(clock.getTime(), 0);
}

struct SetTimeCase
{
    long long set;
    long long read;
};

// setTime keeps whole seconds only: 999 ticks past a second read as that second.
TEST(ConsoleClockTest, SetTimeRoundsDownToAWholeSecond)
{
    const SetTimeCase cases[] = {{0, 0}, {5000, 5000}, {5999, 5000}, {999, 0}, {123456789, 123456000}};
    SetWallConsoleClock clock;
    for (const SetTimeCase& c : cases)
    {
        clock.setTime(c.set);
        EXPECT_EQ(clock.getTime(), c.read) << c.set;
    }
}

TEST(ConsoleClockTest, AnnouncesItselfOnConstruction)
{
    const LogDebugLevel saved = Logger::getVerbosity();
    Logger::setVerbosity(INFO);
    StreamCapture out(std::cout);
    SetWallConsoleClock clock;
    EXPECT_EQ(out.str(), "Starting clock with 1000000 clicks per second\n");
    Logger::setVerbosity(saved);
}

} // namespace
} // namespace ZUNO
