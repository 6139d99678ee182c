/*
 * Checks that each named SDL colour, turned into a pixel value by Color2Uint, equals what
 * SDL_MapRGB gives for the same red, green and blue on the screen's format.
 */
#include "UserInterface/SDL/SDLColors.h"

#include "support/SDLFixture.h"

namespace ZUNO
{
namespace
{

using SDLColorsTest = SDLFixture;

TEST_F(SDLColorsTest, NamedColoursMapToTheScreensPixelValues)
{
    SDL_PixelFormat* f = screen()->format;
    // The comparison only means something on the 32-bit screen format.
    ASSERT_EQ(f->BitsPerPixel, 32);
    const struct
    {
        const char* name;
        SDL_Color color;
        Uint8 r, g, b;
    } cases[] = {
        {"gray", SDLColors::gray, 80, 80, 80},      {"black", SDLColors::black, 0, 0, 0},
        {"blue", SDLColors::blue, 0, 20, 255},      {"green", SDLColors::green, 0, 200, 0},
        {"red", SDLColors::red, 200, 0, 0},         {"yellow", SDLColors::yellow, 200, 200, 0},
        {"white", SDLColors::white, 200, 200, 200},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SDLColors::Color2Uint(c.color), SDL_MapRGB(f, c.r, c.g, c.b)) << c.name;
    // White is the soft white of the game, not full white.
    EXPECT_NE(SDLColors::Color2Uint(SDLColors::white), SDL_MapRGB(f, 255, 255, 255));
}

} // namespace
} // namespace ZUNO
