#include "UserInterface/SDL/SDLFpsCounter.h"

#include "UserInterface/SDL/SDLTicks.h"

#include <gtest/gtest.h>

namespace ZUNO
{
namespace
{

Uint32 faketicks = 0;
Uint32 readFake()
{
    return faketicks;
}

class SDLFpsCounterTest : public ::testing::Test
{
protected:
    void SetUp() override { SDLTicks::setSource(&readFake); }
    void TearDown() override { SDLTicks::setSource(nullptr); }
};

TEST_F(SDLFpsCounterTest, ComputesTheRateOncePerSecond)
{
    SDLFpsCounter counter;
    // 59 frames within the first second keep the previous figure (none yet).
    faketicks = 400;
    for (int i = 0; i < 59; ++i)
        EXPECT_EQ(counter.update(), 0);
    // The 60th call, exactly 1000 ms after the start, gives 60.
    faketicks = 1000;
    EXPECT_EQ(counter.update(), 60);

    // 49 more frames before the next second repeat 60; the 50th, 1250 ms later, gives 40.
    faketicks = 1900;
    for (int i = 0; i < 49; ++i)
        EXPECT_EQ(counter.update(), 60);
    faketicks = 2250;
    EXPECT_EQ(counter.update(), 40);
}

TEST_F(SDLFpsCounterTest, KeepsCountingAcrossTheTickWrap)
{
    SDLFpsCounter counter;
    faketicks = 0xFFFFFF00u;
    counter.update();
    // 0x100 - 0xFFFFFF00 is 512 ms on the wrapped counter: not a second yet.
    faketicks = 0x100u;
    EXPECT_EQ(counter.update(), 0);
    // 1000 ms after 0xFFFFFF00, two frames counted.
    faketicks = 0x2E8u;
    EXPECT_EQ(counter.update(), 2);
}

} // namespace
} // namespace ZUNO
