/*
 * Tests the Profiler timer and the ProfilerManager it reports to, using a tick source the test
 * moves by hand. A Profiler reads the ticks when it is built and again when it is destroyed, and
 * the difference is added under its label. dump prints a frame line, then one row per label in
 * label order with the summed milliseconds, then a total row. The manager is a process-wide
 * singleton, so SetUp and TearDown both clear it.
 */
#include "Profiler.h"

#include "Logger.h"
#include "ProfilerManager.h"
#include "support/StreamCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <string>

namespace ZUNO
{
namespace
{

// The value fakeTicks returns; tests set it before a Profiler is built and again before it is
// destroyed.
std::uint32_t faketicks = 0;

std::uint32_t fakeTicks()
{
    return faketicks;
}

// The profiled build's timers, with a tick source the test moves by hand.
class ProfilerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = Logger::getVerbosity();
        Logger::setVerbosity(DEBUG);
        // From here on, timers read faketicks instead of the real counter.
        Profiler::setTickSource(fakeTicks);
        ProfilerManager::instance()->clear();
        faketicks = 0;
    }
    void TearDown() override
    {
        // Takes the fake source back out, so later tests do not read faketicks.
        Profiler::setTickSource(nullptr);
        ProfilerManager::instance()->clear();
        Logger::setVerbosity(saved);
    }

    // Runs one timed scope from start to end ticks.
    void timeScope(const char* label, std::uint32_t start, std::uint32_t end, bool show = false)
    {
        faketicks = start;
        Profiler profiler(label, show);
        // The Profiler is destroyed at the closing brace, after this line, so it measures end -
        // start.
        faketicks = end;
    }

    static std::string row(const std::string& label, unsigned msecs)
    {
        // Pads the label out to 60 columns, so labels passed here must be at most 60 characters
        // long.
        return "== PROFILING:\t" + label + std::string(60 - label.size(), ' ') + "=\t" +
               std::to_string(msecs) + "\tmsecs\n";
    }
    static std::string total(unsigned msecs)
    {
        return "=============\t" + std::string(60, ' ') + "=\t" + std::to_string(msecs) + "\tmsecs\n";
    }

private:
    LogDebugLevel saved = VERBOSE;
};

TEST_F(ProfilerTest, EmptyDumpPrintsOnlyTheFrameWithTotalZero)
{
    StreamCapture out(std::cout);
    ProfilerManager::instance()->dump();
    EXPECT_EQ(out.str(), "=============\n" + total(0));
}

TEST_F(ProfilerTest, DumpAddsUpPerLabelInLabelOrder)
{
    timeScope("World::update", 100, 130);
    timeScope("Country::update", 200, 205);
    // World::update sums to 30 + 12 = 42 ms, Country::update sorts first with 5, and the total is
    // 47.
    timeScope("World::update", 1000, 1012);
    StreamCapture out(std::cout);
    ProfilerManager::instance()->dump();
    EXPECT_EQ(out.str(),
              "=============\n" + row("Country::update", 5) + row("World::update", 42) + total(47));
}

TEST_F(ProfilerTest, HiddenTimerLogsNothingAndShownTimerLogsStartAndEnd)
{
    StreamCapture out(std::cout);
    timeScope("SDLLabel::update", 10, 20);
    EXPECT_EQ(out.str(), "");
    timeScope("SDLLabel::update", 10, 17, true);
    // The ENDED line carries a blank after "msecs".
    EXPECT_EQ(out.str(), "== START: SDLLabel::update\n== ENDED: SDLLabel::update -> 7 msecs \n");
}

// The tick counter wraps after about 49.7 days; the difference is taken in unsigned 32-bit arithmetic.
TEST_F(ProfilerTest, ElapsedTimeSurvivesTheTickCounterWrapping)
{
    // 0x10 - 0xFFFFFFF0 in unsigned 32-bit arithmetic is 0x20, which is 32 ms.
    timeScope("World::update", 0xFFFFFFF0u, 0x10u);
    StreamCapture out(std::cout);
    ProfilerManager::instance()->dump();
    EXPECT_EQ(out.str(), "=============\n" + row("World::update", 0x20) + total(0x20));
}

// A label that fills the 60-character column keeps one blank before the "=".
TEST_F(ProfilerTest, LongLabelKeepsOneBlank)
{
    const std::string label(64, 'L');
    timeScope(label.c_str(), 0, 3);
    StreamCapture out(std::cout);
    ProfilerManager::instance()->dump();
    EXPECT_EQ(out.str(), "=============\n== PROFILING:\t" + label + " =\t3\tmsecs\n" + total(3));
}

TEST_F(ProfilerTest, LabelIsCopiedSoTheCallerMayReuseItsBuffer)
{
    char label[] = "SDLInfoBar::update";
    {
        faketicks = 0;
        Profiler profiler(label, false);
        // Changed while the Profiler is still alive; the dump must still show the original label.
        label[0] = 'X';
        faketicks = 4;
    }
    StreamCapture out(std::cout);
    ProfilerManager::instance()->dump();
    EXPECT_EQ(out.str(), "=============\n" + row("SDLInfoBar::update", 4) + total(4));
}

} // namespace
} // namespace ZUNO
