#include "UserInterface/SDL/SDLSlider.h"

#include "support/SDLFixture.h"

namespace ZUNO
{
namespace
{

// A slider at (100, 200) with a 200 x 100 frame: the track runs from x 120 to x 280,
// and the band that sets the value from y 240 to y 270.
class SDLSliderTest : public SDLFixture
{
protected:
    void SetUp() override
    {
        SDLFixture::SetUp();
        SDL_Surface* frame = SDL_CreateRGBSurface(SDL_SWSURFACE, 200, 100, 32, 0xff0000, 0xff00, 0xff, 0);
        slider.setBackground(frame, false);
        slider.initialize(100, 200, ui()->getFont(SDLUserInterface::FONTSMALL));
        slider.setMaxValue(100);
        slider.setValue(10);
        slider.update("HOW MUCH?");
    }
    SDLSlider slider;
};

TEST_F(SDLSliderTest, TrackMapsItsEndsToZeroAndTheMaximum)
{
    const struct
    {
        int x;
        int y;
        long value;
    } cases[] = {{120, 250, 0}, {280, 250, 100}, {200, 250, 50}, {121, 240, 0}, {279, 270, 99}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(slider.click(c.x, c.y), -1) << c.x << ":" << c.y;
        EXPECT_EQ(slider.getValue(), c.value) << c.x << ":" << c.y;
    }
}

TEST_F(SDLSliderTest, PointsOffTheTrackLeaveTheValue)
{
    for (auto p : {std::pair<int, int>{119, 250}, {281, 250}, {200, 239}, {200, 271}})
    {
        slider.click(p.first, p.second);
        EXPECT_EQ(slider.getValue(), 10) << p.first << ":" << p.second;
    }
    EXPECT_EQ(slider.click(50, 50), -2) << "outside the frame";
}

TEST_F(SDLSliderTest, OkConfirmsTheValueWithoutChangingIt)
{
    slider.setValue(37);
    slider.update("HOW MUCH?");
    // The OK button's text starts at (x + W / 2 - 20, y + H - 20).
    EXPECT_EQ(slider.click(182, 282), 37);
    EXPECT_EQ(slider.getValue(), 37);
}

TEST_F(SDLSliderTest, LargeRangesAreComputedIn64Bits)
{
    slider.setMaxValue(3000000000L);
    slider.click(280, 250);
    EXPECT_EQ(slider.getValue(), 3000000000L);
    slider.click(200, 250);
    EXPECT_EQ(slider.getValue(), 1500000000L);
}

TEST_F(SDLSliderTest, SetScreenRepointsEveryPart)
{
    SDL_Surface* other = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0xff0000, 0xff00, 0xff, 0);
    slider.setScreen(other);
    slider.update("HOW MUCH?");
    EXPECT_EQ(slider.getScreen(), other);
    // The value bar (10 of 100 on a 160-pixel track) lands on the new surface.
    EXPECT_EQ(rgbOf(other, 120, 250), 0xc8c8c8u);
    slider.setScreen(screen());
    SDL_FreeSurface(other);
}

TEST_F(SDLFixture, ASliderWithoutItsPictureHasATrackOfNoWidthAndStillConfirms)
{
    // The frame counts as 0 x 0: the track's both ends and its band are at the slider's position.
    SDLSlider bare;
    bare.initialize(300, 300, ui()->getFont(SDLUserInterface::FONTSMALL));
    bare.setMaxValue(100);
    bare.setValue(10);
    bare.update("HOW MUCH?");
    for (int y : {300, 305, 310})
    {
        EXPECT_EQ(bare.click(300, y), -1) << "the prompt's text is the frame";
        EXPECT_EQ(bare.getValue(), 10);
    }
    // The OK text starts at (x - 20, y - 20).
    EXPECT_EQ(bare.click(284, 286), 10);
}

} // namespace
} // namespace ZUNO
