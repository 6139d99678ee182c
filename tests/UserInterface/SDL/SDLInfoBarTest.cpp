/*
 * Tests for SDLInfoBar, a gauge anchored at a point. Each test builds a bar with initialize,
 * optionally sets direction, size, mirroring or blinking, calls update with a value, and then
 * reads back the bar surface, the stored value or the screen pixels through the fixture's rgbAt.
 * The fixture's screen is cleared to black first, so any pixel that is not 0 was drawn by the bar.
 * The cases cover length scaling, non-positive values, the border, growth direction, hit testing,
 * blinking by tick time and very large values.
 */
#include "UserInterface/SDL/SDLInfoBar.h"

#include "UserInterface/SDL/SDLColors.h"
#include "support/SDLFixture.h"

namespace ZUNO
{
namespace
{

// The expected border colour and the expected fill, read back as 0xRRGGBB; a bar drawn with
// green() should show FILL.
const Uint32 GRAY = 0x505050;
const Uint32 FILL = 0x00c800;

class SDLInfoBarTest : public SDLFixture
{
protected:
    void SetUp() override
    {
        SDLFixture::SetUp();
        // With a black screen, 0 at a pixel means the bar left it untouched.
        SDL_FillRect(screen(), nullptr, 0);
    }
    Uint32 green() const { return SDLColors::Color2Uint(SDLColors::green); }
};

TEST_F(SDLInfoBarTest, LengthFollowsTheValueWithAOnePixelMinimum)
{
    // The population gauge: 100 pixels for 1000000000 people.
    const struct
    {
        long value;
        int length;
    } cases[] = {{500000000, 50}, {1000000000, 100}, {5000000, 1}, {1, 1}, {1500000000, 150}};
    for (const auto& c : cases)
    {
        SDLInfoBar bar;
        bar.initialize(400, 100, green());
        bar.setDirection(SDLInfoBar::VERTICAL);
        // Thickness 4 and 100 pixels for a value of 1000000000; the 4 comes back as the vertical
        // bar's width.
        bar.setSize(4, 100, 1000000000);
        bar.update(c.value);
        ASSERT_NE(bar.getBar(), nullptr) << c.value;
        EXPECT_EQ(bar.getBar()->h, c.length) << c.value;
        EXPECT_EQ(bar.getBar()->w, 4);
        EXPECT_EQ(bar.getValue(), c.value);
    }
}

TEST_F(SDLInfoBarTest, ZeroOrNegativeValuesDrawNothingNotEvenTheBorder)
{
    // For 0 and -5 no surface is made, nothing is drawn at the anchor or at (199, 199) where a
    // border corner would be, and the bar cannot be hit.
    for (long value : {0L, -5L})
    {
        SDLInfoBar bar;
        bar.initialize(200, 200, green());
        bar.update(value);
        EXPECT_EQ(bar.getBar(), nullptr);
        EXPECT_EQ(rgbAt(199, 199), 0u);
        EXPECT_EQ(rgbAt(200, 200), 0u);
        EXPECT_FALSE(bar.isInside(200, 200));
    }
}

TEST_F(SDLInfoBarTest, DrawsWithAGreyBorderAndGrowsTheMirroredWay)
{
    struct Case
    {
        SDLInfoBar::Direction direction;
        bool mirrored;
        SDL_Rect bar; // where the 20 x 6 (or 6 x 20) bar lands for anchor (300, 300)
    };
    // Without setSize, update(20) gives a bar 20 long and 6 thick. Mirroring moves it back from
    // the anchor by its length, so 300 - 20 = 280.
    const Case cases[] = {
        {SDLInfoBar::HORIZONTAL, false, {300, 300, 20, 6}},
        {SDLInfoBar::HORIZONTAL, true, {280, 300, 20, 6}},
        {SDLInfoBar::VERTICAL, false, {300, 300, 6, 20}},
        {SDLInfoBar::VERTICAL, true, {300, 280, 6, 20}},
    };
    for (const Case& c : cases)
    {
        SDL_FillRect(screen(), nullptr, 0);
        SDLInfoBar bar;
        bar.initialize(300, 300, green());
        bar.setDirection(c.direction);
        bar.setMirrored(c.mirrored);
        bar.update(20);
        const SDL_Rect& r = c.bar;
        EXPECT_EQ(rgbAt(r.x, r.y), FILL) << "direction " << c.direction << " mirrored " << c.mirrored;
        EXPECT_EQ(rgbAt(r.x + r.w - 1, r.y + r.h - 1), FILL);
        // One pixel outside each corner is grey, and two pixels past the fill is still black, so
        // the border is exactly one pixel wide.
        EXPECT_EQ(rgbAt(r.x - 1, r.y - 1), GRAY);
        EXPECT_EQ(rgbAt(r.x + r.w, r.y + r.h), GRAY);
        EXPECT_EQ(rgbAt(r.x + r.w + 1, r.y), 0u);
    }
}

TEST_F(SDLInfoBarTest, HitTestIsInclusiveFromTheAnchor)
{
    SDLInfoBar bar;
    bar.initialize(100, 100, green());
    // A horizontal bar of 10 is hit from x 100 to 110 and from y 100 to 106, one pixel beyond its
    // last filled column and row.
    bar.update(10);
    EXPECT_TRUE(bar.isInside(100, 100));
    EXPECT_TRUE(bar.isInside(110, 106));
    EXPECT_FALSE(bar.isInside(111, 100));
    EXPECT_FALSE(bar.isInside(99, 100));
}

TEST_F(SDLInfoBarTest, BlinkingBarHidesEveryOtherHalfSecond)
{
    SDLInfoBar bar;
    bar.initialize(100, 100, green());
    bar.setBlinking(true);
    // At 600 ms the bar falls in its hidden half-second and nothing is drawn; at 1100 ms the fill
    // shows.
    setTicks(600);
    bar.update(10);
    EXPECT_EQ(rgbAt(100, 100), 0u);
    setTicks(1100);
    bar.update(10);
    EXPECT_EQ(rgbAt(100, 100), FILL);
}

TEST_F(SDLInfoBarTest, AbsurdValuesStayWithinTheScreen)
{
    SDLInfoBar bar;
    // A mirrored bar anchored at x 1270 with a value of 2000000000 would reach far off the left
    // edge. Its surface stays at most 8192 wide, and the fill reaches x 0.
    bar.initialize(1270, 700, green());
    bar.setMirrored(true);
    bar.update(2000000000L);
    ASSERT_NE(bar.getBar(), nullptr);
    EXPECT_LE(bar.getBar()->w, 8192);
    EXPECT_EQ(rgbAt(0, 700), FILL);
}

} // namespace
} // namespace ZUNO
