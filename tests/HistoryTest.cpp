#include "History.h"

#include "Config.h"
#include "Country.h"
#include "Random.h"
#include "World.h"
#include "support/WorldTestPeer.h"
#include "support/ZunoFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace ZUNO
{
namespace
{

// A game day of running time at the fixture's speed of 4000: 86,400 game seconds in 21.6 s.
const long long DAY_TICKS = 21600;

class HistoryTest : public ZunoFixture
{
protected:
    void SetUp() override
    {
        ZunoFixture::SetUp();
        startGame("EUR");
        step(1); // the first reading that books no time
    }

    const History& history() { return world()->getHistory(); }
    long long today() { return world()->getWorldTime() / History::SECONDS_PER_DAY; }
};

TEST_F(HistoryTest, StepOverThreeDaysTakesThreeSamplesWithThatUpdatesValues)
{
    const long long startday = today();
    step(3 * DAY_TICKS);
    ASSERT_EQ(history().size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        const History::Sample& s = history().at(i);
        EXPECT_EQ(s.day, startday + 1 + static_cast<long long>(i));
        EXPECT_EQ(s.population, world()->totalPopulation());
        EXPECT_EQ(s.instances, world()->getTotalInstances());
        EXPECT_EQ(s.itpower, world()->getZunoITLevel());
        EXPECT_EQ(s.hacking, world()->getHackingCount());
        EXPECT_EQ(s.extinction, world()->calcExtinctionRate());
        EXPECT_EQ(s.countries, history().at(0).countries);
    }
    const int eur = history().countryIndex("EUR");
    ASSERT_GE(eur, 0);
    EXPECT_TRUE(history().at(2).countries[eur].flags & History::HAS_INSTANCE);
    EXPECT_FALSE(history().at(2).countries[history().countryIndex("USA")].flags & History::HAS_INSTANCE);
    EXPECT_EQ(history().at(2).day, today());
}

// Whatever the steps, there is one sample for every day boundary the calendar passed, on consecutive days.
TEST_F(HistoryTest, OneSamplePerDayCrossedWhateverTheSteps)
{
    const long long startday = today();
    Random::seed(7);
    for (int i = 0; i < 400; ++i)
    {
        // Mostly frame-sized steps, now and then a jump of several days.
        step(i % 50 == 0 ? Random::draw() % (5 * DAY_TICKS) : Random::draw() % 2000);
        ASSERT_EQ(static_cast<long long>(history().size()), today() - startday);
    }
    for (size_t i = 0; i < history().size(); ++i)
        EXPECT_EQ(history().at(i).day, startday + 1 + static_cast<long long>(i));
}

TEST_F(HistoryTest, PausedGameTakesNoSample)
{
    const long long startday = today();
    world()->pause();
    step(10 * DAY_TICKS);
    EXPECT_TRUE(history().empty());
    world()->resume();
    step(DAY_TICKS);
    ASSERT_EQ(history().size(), 1u);
    EXPECT_EQ(history().at(0).day, startday + 1);
}

TEST_F(HistoryTest, LoadStartsTheHistoryAtTheLoadedDay)
{
    const std::string save = world()->getSaveString();
    const long long saveday = today();
    step(5 * DAY_TICKS);
    ASSERT_EQ(history().size(), 5u);
    ASSERT_TRUE(world()->loadFromString(save));
    EXPECT_TRUE(history().empty());
    world()->update();
    step(2 * DAY_TICKS);
    ASSERT_EQ(history().size(), 2u);
    EXPECT_EQ(history().at(0).day, saveday + 1);
}

// The longest game there is, from the start date to the end of time, holds every day within 4 MB.
TEST_F(HistoryTest, WholeGameFitsTheBound)
{
    const long long startday = today();
    while (world()->getWorldTime() < Config::ARMAGEDDON_DATE)
        step(DAY_TICKS / 2);
    EXPECT_EQ(static_cast<long long>(history().size()), today() - startday);
    EXPECT_GT(history().size(), 5800u);
    EXPECT_LE(history().memoryUsage(), 4u * 1024 * 1024);
}

// Beyond its capacity the history keeps what it has and drops later days; memory stays bounded.
TEST(HistoryRecorder, DaysBeyondTheCapacityAreDropped)
{
    History h({"AUS", "BRA"});
    EXPECT_EQ(h.daysCrossed(0), 0);
    EXPECT_EQ(h.daysCrossed(History::SECONDS_PER_DAY - 1), 0);
    const long long days = History::MAX_SAMPLES + 100;
    ASSERT_EQ(h.daysCrossed(days * History::SECONDS_PER_DAY), days);
    History::Sample s;
    s.population = 42;
    h.record(s, days);
    EXPECT_EQ(h.size(), static_cast<size_t>(History::MAX_SAMPLES));
    EXPECT_EQ(h.at(0).day, 1);
    EXPECT_EQ(h.at(h.size() - 1).day, History::MAX_SAMPLES);
    EXPECT_EQ(h.at(h.size() - 1).population, 42);
    EXPECT_LE(h.memoryUsage(), 4u * 1024 * 1024);
}

TEST(HistoryRecorder, NarrowingSaturates)
{
    const struct
    {
        long long value;
        unsigned expected16;
    } cases[] = {{-5, 0}, {0, 0}, {300, 300}, {65535, 65535}, {65536, 65535}, {1LL << 40, 65535}};
    for (const auto& c : cases)
        EXPECT_EQ(History::saturate16(c.value), c.expected16) << c.value;
    EXPECT_EQ(History::saturate32(1LL << 40), 2147483647);
    EXPECT_EQ(History::saturate32(-(1LL << 40)), -2147483647 - 1);
}

} // namespace
} // namespace ZUNO
