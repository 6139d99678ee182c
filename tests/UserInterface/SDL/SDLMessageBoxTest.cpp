/*
 * Checks SDLMessageBox: the colour that a message's category word selects, where the newest lines
 * land inside a 400 x 100 box at the bottom of the window, the six-line limit that update
 * enforces, and that empty messages and a box without font or background are handled. The fixture
 * clears the screen, gives the box a background and a small font, and rowsOf scans the drawn
 * screen for a text colour.
 */
#include "UserInterface/SDL/SDLMessageBox.h"

#include "UserInterface/SDL/SDLColors.h"
#include "support/SDLFixture.h"

namespace ZUNO
{
namespace
{

// Only r, g and b are compared, so the fourth field of SDL_Color has no effect on a match.
bool sameColor(SDL_Color a, SDL_Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The first case expects yellow even though "WAR:" also appears later in it; the second case shows
// that "WAR:" alone gives red.
TEST(SDLMessageBoxColours, TheFirstCategoryWordFoundPicksTheColour)
{
    const struct
    {
        const char* msg;
        SDL_Color color;
    } cases[] = {
        {"EUR WARNING: a backdoor of yours has been found! WAR: soon", SDLColors::yellow},
        {"USA WAR: war declared", SDLColors::red},
        {"ERROR: unknown command", SDLColors::red},
        {"EUR NEWS: ERROR: in the news", SDLColors::red},
        {"EUR NEWS: elections held", SDLColors::white},
        {"INFO: full computer control", SDLColors::green},
        {"EUR You are alive in European Union!", SDLColors::green},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(sameColor(SDLMessageBox::colorOf(c.msg), c.color)) << c.msg;
}

// A box at (10, 610) whose background is 400 x 100, as at the bottom of the window.
class SDLMessageBoxTest : public SDLFixture
{
protected:
    void SetUp() override
    {
        SDLFixture::SetUp();
        // A black screen means any pixel rowsOf finds in a text colour was drawn by the box.
        SDL_FillRect(screen(), nullptr, 0);
        box.setBackground(SDL_CreateRGBSurface(SDL_SWSURFACE, 400, 100, 32, 0xff0000, 0xff00, 0xff, 0));
        box.initialize(10, 610, ui()->getFont(SDLUserInterface::FONTSMALL));
    }
    // Rows of the screen between y0 and y1 that hold a pixel of the colour, within the box's columns.
    std::pair<int, int> rowsOf(Uint32 rgb, int y0, int y1) const
    {
        // -1 stays in both when no row has the colour; the tests assert first >= 0 before using
        // the pair.
        int first = -1;
        int last = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 10; x < 410; ++x)
                if (rgbAt(x, y) == rgb)
                {
                    if (first < 0)
                        first = y;
                    last = y;
                    // One pixel is enough to mark the row, so the scan moves on to the next y.
                    break;
                }
        return {first, last};
    }
    SDLMessageBox box;
};

TEST_F(SDLMessageBoxTest, NewestLineSitsAtTheBottom)
{
    box.message("INFO: older");
    box.message("WARNING: newest");
    box.update();
    // The 610 to 720 range covers the whole 100-pixel box, whose rows are 610 to 709.
    auto yellow = rowsOf(0xc8c800, 610, 720);
    auto green = rowsOf(0x00c800, 610, 720);
    ASSERT_GE(yellow.first, 0);
    ASSERT_GE(green.first, 0);
    // The newest line starts 82 pixels below the top, the one before it 16 pixels higher.
    EXPECT_GE(yellow.first, 610 + 82);
    EXPECT_LT(yellow.second, 610 + 82 + 18);
    EXPECT_GE(green.first, 610 + 66);
    EXPECT_LT(green.second, 610 + 82);
}

TEST_F(SDLMessageBoxTest, KeepsSixLinesAndNeverBringsBackOneThatScrolledOff)
{
    for (int i = 1; i <= 7; ++i)
        box.message("INFO: line " + std::to_string(i));
    // Seven lines are kept until update trims them to six.
    EXPECT_EQ(box.getLineCount(), 7u);
    box.update();
    EXPECT_EQ(box.getLineCount(), 6u);
    box.message("INFO: line 8");
    box.update();
    EXPECT_EQ(box.getLineCount(), 6u);
    box.clear();
    EXPECT_EQ(box.getLineCount(), 0u);
    // Update on an empty box must run without failing.
    box.update();
}

TEST_F(SDLMessageBoxTest, EmptyMessagesAreNotAdded)
{
    box.message("");
    EXPECT_EQ(box.getLineCount(), 0u);
}

TEST_F(SDLMessageBoxTest, WithoutFontOrBackgroundNothingBreaks)
{
    SDLMessageBox bare;
    // A null font and no background: the message is not kept and the background height is 0.
    bare.initialize(10, 10, nullptr);
    bare.message("INFO: cannot be rendered");
    bare.update();
    EXPECT_EQ(bare.getLineCount(), 0u);
    EXPECT_EQ(bare.getBackgroundHeight(), 0);
}

} // namespace
} // namespace ZUNO
