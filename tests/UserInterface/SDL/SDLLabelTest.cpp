/*
 * Tests SDLLabel, a positioned text with an optional background picture that is rendered with a
 * font when update is called. getRenderCount lets the tests check that text is rendered again only
 * when the text or the active state changes, and that update(nullptr) keeps what is there. Other
 * tests cover placement by alignment and offset, blinking by tick time, hit testing, who frees the
 * background, shadows and labels without a font. SetUp clears the screen to black. picture() makes
 * solid-colour backgrounds, and font() is the fixture's small font.
 */
#include "UserInterface/SDL/SDLLabel.h"

#include "UserInterface/SDL/SDLColors.h"
#include "support/SDLFixture.h"

#include <memory>

namespace ZUNO
{
namespace
{

class SDLLabelTest : public SDLFixture
{
protected:
    void SetUp() override
    {
        SDLFixture::SetUp();
        SDL_FillRect(screen(), nullptr, 0);
    }

    // A picture of w x h in one colour, in the screen's format.
    static SDL_Surface* picture(int w, int h, Uint32 rgb)
    {
        // The masks give 0xRRGGBB pixels, so rgb is split into red, green and blue bytes by
        // shifting.
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xff0000, 0xff00, 0xff, 0);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff));
        return s;
    }
    TTF_Font* font() const { return ui()->getFont(SDLUserInterface::FONTSMALL); }
};

TEST_F(SDLLabelTest, RendersATextOnlyWhenItChanges)
{
    SDLLabel label;
    label.initialize(100, 100, font());
    // The same text twice causes one render, not two.
    label.update("12 (1 instance)");
    label.update("12 (1 instance)");
    EXPECT_EQ(label.getRenderCount(), 1);
    SDL_Surface* first = label.getTextSurface();
    // A null text keeps the current surface; it neither clears it nor renders it again.
    label.update(nullptr);
    EXPECT_EQ(label.getTextSurface(), first);
    label.update("13 (1 instance)");
    EXPECT_EQ(label.getRenderCount(), 2);
    EXPECT_EQ(label.getText(), "13 (1 instance)");
}

TEST_F(SDLLabelTest, ChangingActiveRendersTheSameTextAgainInTheOtherColour)
{
    SDLLabel label;
    label.initialize(100, 100, font());
    label.update("HACK");
    // The rendered text is paletted, with the text colour at index 1; an active label uses green.
    SDL_Color active = label.getTextSurface()->format->palette->colors[1];
    EXPECT_EQ(active.g, SDLColors::green.g);

    // Changing to inactive forces the unchanged text to be rendered again, now in grey.
    label.setActive(false);
    label.update("HACK");
    EXPECT_EQ(label.getRenderCount(), 2);
    SDL_Color inactive = label.getTextSurface()->format->palette->colors[1];
    EXPECT_EQ(inactive.r, SDLColors::gray.r);
    EXPECT_EQ(inactive.g, SDLColors::gray.g);

    // Setting the same state again renders nothing new.
    label.setActive(false);
    // Setting the state the label already has, then updating with the same text, leaves the count
    // at 2.
    label.update("HACK");
    EXPECT_EQ(label.getRenderCount(), 2);
}

// Each label renders its own surface even for equal text, so freeing one cannot free the other's.
TEST_F(SDLLabelTest, TwoLabelsWithTheSameTextOwnTheirOwnCopies)
{
    SDLLabel a;
    SDLLabel b;
    a.initialize(0, 100, font());
    b.initialize(0, 200, font());
    a.update("same");
    b.update("same");
    ASSERT_NE(a.getTextSurface(), nullptr);
    EXPECT_NE(a.getTextSurface(), b.getTextSurface());
}

TEST_F(SDLLabelTest, PlacesTheTextByAlignmentAndOffset)
{
    SDLLabel probe;
    probe.initialize(0, 0, font());
    // The probe measures "Mj" so that the expected positions below can be worked out from its
    // width and height.
    probe.update("Mj");
    const int tw = probe.getTextSurface()->w;
    const int th = probe.getTextSurface()->h;

    struct Case
    {
        SDLLabel::HAlign h;
        SDLLabel::VAlign v;
        bool background;
        int x;
        int y;
    };
    // The label sits at (200, 300) with offset (7, 3); the background is 100 x 40.
    const Case cases[] = {
        {SDLLabel::LEFT, SDLLabel::TOP, true, 207, 303},
        {SDLLabel::CENTER, SDLLabel::MIDDLE, true, 207 + 50 - tw / 2, 303 + 20 - th / 2},
        {SDLLabel::RIGHT, SDLLabel::BOTTOM, true, 207 + 100 - tw, 303 + 40 - th},
        // Without a background, centred text is centred on the position and right-aligned text ends there.
        {SDLLabel::CENTER, SDLLabel::TOP, false, 207 - tw / 2, 303},
        {SDLLabel::RIGHT, SDLLabel::BOTTOM, false, 207 - tw, 303 - th},
    };
    // In every case the reference point is the position plus the offset, (207, 303). The
    // background then sets the box that alignment works within; without one, alignment is relative
    // to that point alone.
    for (const Case& c : cases)
    {
        SDLLabel label;
        // The background is given before initialize, in the same order the other tests use.
        if (c.background)
            label.setBackground(picture(100, 40, 0x404040), false);
        label.initialize(200, 300, font());
        label.setAlign(c.h, c.v);
        label.setOffset(7, 3);
        label.update("Mj");
        EXPECT_EQ(label.getTextRect().x, c.x)
            << "align " << c.h << "/" << c.v << " background " << c.background;
        EXPECT_EQ(label.getTextRect().y, c.y)
            << "align " << c.h << "/" << c.v << " background " << c.background;
    }
}

TEST_F(SDLLabelTest, BlinkingLabelShowsForHalfASecondAndHidesForHalfASecond)
{
    SDLLabel label;
    label.setBackground(picture(20, 20, 0xff0000), false);
    label.initialize(50, 50, font());
    label.setBlinking(true);
    const struct
    {
        Uint32 ticks;
        bool shown;
    } cases[] = {{0, true}, {499, true}, {500, false}, {999, false}, {1000, true}, {1700, false}};
    for (const auto& c : cases)
    {
        SDL_FillRect(screen(), nullptr, 0);
        setTicks(c.ticks);
        label.update(nullptr);
        // (55, 55) lies inside the 20 x 20 red background placed at (50, 50).
        EXPECT_EQ(rgbAt(55, 55) == 0xff0000, c.shown) << "at " << c.ticks << " ms";
    }
}

TEST_F(SDLLabelTest, HitTestCoversTheBackgroundInclusiveThenTheText)
{
    SDLLabel button;
    button.setBackground(picture(48, 48, 0x202020), false);
    button.initialize(100, 100, font());
    button.update(nullptr);
    // A 48-pixel background at 100 is hit from 100 to 148 inclusive, one past its last pixel at
    // 147.
    EXPECT_TRUE(button.isInside(100, 100));
    EXPECT_TRUE(button.isInside(148, 148));
    EXPECT_FALSE(button.isInside(99, 120));
    EXPECT_FALSE(button.isInside(149, 120));

    SDLLabel text;
    text.initialize(300, 300, font());
    // Before any update there is no text rectangle, so nothing is hit.
    EXPECT_FALSE(text.isInside(300, 300)) << "neither background nor text";
    text.update("OK");
    const SDL_Rect r = text.getTextRect();
    EXPECT_TRUE(text.isInside(r.x, r.y));
    // The far corner r.x + r.w, r.y + r.h is still inside; one pixel further to the right is not.
    EXPECT_TRUE(text.isInside(r.x + r.w, r.y + r.h));
    EXPECT_FALSE(text.isInside(r.x + r.w + 1, r.y));
}

TEST_F(SDLLabelTest, FreesItsOwnBackgroundButNeverALinkedOne)
{
    SDL_Surface* shared = picture(16, 16, 0x00ff00);
    SDL_Surface* owned = picture(16, 16, 0x0000ff);
    // A refcount of 2 keeps each surface alive after a label frees it, so the counts can be read
    // afterwards. The linked background keeps 2, the owned one drops to 1, and the frees that
    // follow release what is left.
    shared->refcount = 2;
    owned->refcount = 2;
    {
        SDLLabel a;
        a.setBackground(shared, true);
        SDLLabel b;
        b.setBackground(owned, false);
    }
    EXPECT_EQ(shared->refcount, 2);
    EXPECT_EQ(owned->refcount, 1);
    SDL_FreeSurface(shared);
    SDL_FreeSurface(shared);
    SDL_FreeSurface(owned);
}

TEST_F(SDLLabelTest, ShadowedTextGetsABlackCopyOnePixelDownAndRight)
{
    for (bool shadowed : {false, true})
    {
        // A grey screen makes black shadow pixels stand out both from the background and from the
        // 0x00c800 text.
        SDL_FillRect(screen(), nullptr, SDL_MapRGB(screen()->format, 100, 100, 100));
        SDLLabel label;
        label.initialize(100, 100, font());
        label.setShadow(shadowed);
        label.update("7371 M");
        const SDL_Rect r = label.getTextRect();
        int black = 0;
        for (int y = r.y; y <= r.y + r.h; ++y)
            for (int x = r.x; x <= r.x + r.w; ++x)
                if (rgbAt(x, y) == 0x00c800u)
                    black += rgbAt(x + 1, y + 1) == 0 ? 1 : 0;
        EXPECT_EQ(black > 0, shadowed) << "shadowed " << shadowed;
        // The shadow is made in the same render as the text, so each label still counts exactly
        // one render.
        EXPECT_EQ(label.getRenderCount(), 1) << "the shadow is rendered with the text, once";
    }
}

TEST_F(SDLLabelTest, WithoutFontDrawsItsBackgroundAndNoText)
{
    SDLLabel label;
    label.setBackground(picture(30, 30, 0x0000ff), false);
    // With no font, update draws the background but no text surface is ever made.
    label.initialize(10, 10, nullptr);
    label.update("text that cannot be rendered");
    EXPECT_EQ(label.getTextSurface(), nullptr);
    EXPECT_EQ(rgbAt(15, 15), 0x0000ffu);
}

} // namespace
} // namespace ZUNO
