/*
 * Checks SDLPixels: lines drawn as 2 x 2 dots at 8, 16 and 32 bits with clipping, 24-bit pixels
 * that are read but never written, null surfaces, filled and clipped boxes, and the opaque
 * loader's blits matching the alpha loader's blits byte for byte. Expected pixel sets are built by
 * dotsOn or by box corners and compared with the pixels the drawing actually wrote.
 */
#include "UserInterface/SDL/SDLPixels.h"

#include "Random.h"
#include "support/SDLFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <utility>
#include <vector>

namespace ZUNO
{
namespace
{

// The pixels of 2 x 2 dots at the given points that lie on a w x h surface.
Points dotsOn(std::initializer_list<std::pair<int, int>> at, int w, int h)
{
    Points out;
    // Each point becomes (x, y), (x+1, y), (x, y+1) and (x+1, y+1), minus the pixels off the
    // surface. For example, the dot at (19, 18) on 20 x 20 keeps only (19, 18) and (19, 19).
    for (const auto& p : at)
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                if (p.first + dx >= 0 && p.first + dx < w && p.second + dy >= 0 && p.second + dy < h)
                    out.insert({p.first + dx, p.second + dy});
    return out;
}

// The sloped, diagonal and steep lines leave out their end point, while horizontal and vertical
// lines include both ends. In "entering it", only the dots' lower rows reach y 0: dot -1 gives x
// 0, dot 0 gives x 0 and 1, and dot 1 gives x 1 and 2.
TEST(SDLPixelsTest, LinesArePlottedAsLargeDotsOnEveryPixelSize)
{
    const int W = 20;
    const int H = 20;
    const struct
    {
        const char* what;
        int x1, y1, x2, y2;
        std::initializer_list<std::pair<int, int>> dots;
    } lines[] = {
        {"sloped, its end point not plotted", 10, 10, 14, 11, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
        {"the same backwards", 14, 11, 10, 10, {{14, 11}, {13, 10}, {12, 10}, {11, 10}}},
        {"horizontal, both ends", 3, 5, 0, 5, {{0, 5}, {1, 5}, {2, 5}, {3, 5}}},
        {"vertical, both ends", 7, 4, 7, 2, {{7, 2}, {7, 3}, {7, 4}}},
        {"diagonal, stepped along y", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {"steep", 2, 0, 3, 5, {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}},
        {"a single point", 5, 5, 5, 5, {{5, 5}}},
        {"leaving the surface", 17, 18, 25, 18, {{17, 18}, {18, 18}, {19, 18}, {20, 18}, {21, 18}}},
        {"entering it", -3, -1, 1, -1, {{-3, -1}, {-2, -1}, {-1, -1}, {0, -1}, {1, -1}}},
        {"wholly off it", -50, 30, 60, 30, {}},
    };
    // Each colour fills its pixel width, so every written pixel must read back exactly as given.
    const struct
    {
        int bpp;
        Uint32 color;
    } formats[] = {{8, 0xab}, {16, 0xabcd}, {32, 0x89abcdef}};
    for (const auto& f : formats)
    {
        for (const auto& l : lines)
        {
            SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, f.bpp, 0, 0, 0, 0);
            ASSERT_NE(s, nullptr);
            SDLPixels::drawLine(s, l.x1, l.y1, l.x2, l.y2, f.color);
            const auto written = writtenPixels(s);
            EXPECT_EQ(keysOf(written), dotsOn(l.dots, W, H)) << l.what << ", " << f.bpp << " bits";
            for (const auto& p : written)
                EXPECT_EQ(p.second, f.color) << l.what << ", " << f.bpp << " bits";
            SDL_FreeSurface(s);
        }
    }

    // Pixels of 3 bytes are read (low byte first) but never written.
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, 24, 0xff0000, 0x00ff00, 0x0000ff, 0);
    // The byte arithmetic below depends on 3 bytes per pixel.
    ASSERT_EQ(s->format->BytesPerPixel, 3);
    SDLPixels::drawLine(s, 0, 0, 19, 19, 0x123456);
    SDLPixels::putPixel(s, 4, 4, 0x123456, false);
    // Neither the line nor the single pixel writes anything on 3-byte pixels.
    EXPECT_TRUE(writtenPixels(s).empty());
    // Pixel (3, 2) starts 2 rows of pitch in, plus 3 pixels of 3 bytes.
    Uint8* p = static_cast<Uint8*>(s->pixels) + 2 * s->pitch + 3 * 3;
    p[0] = 0x56;
    p[1] = 0x34;
    p[2] = 0x12;
    // The low-first bytes 0x56, 0x34 and 0x12 read back as 0x123456.
    EXPECT_EQ(SDLPixels::getPixel(s, 3, 2), 0x123456u);
    SDL_FreeSurface(s);

    // Reading off a surface, or without one, gives 0.
    EXPECT_EQ(SDLPixels::getPixel(nullptr, 0, 0), 0u);
    // Writing to a null surface only has to return.
    SDLPixels::putPixel(nullptr, 0, 0, 1, true);
}

// A height of 0 is read as the width, so 5 x 0 at (2, 3) fills x 2 to 6 and y 3 to 7. The box at
// (-2, -3) sized 4 x 4 covers x -2 to 1 and y -3 to 0, which clips to x 0 to 1 on row 0.
TEST(SDLPixelsTest, BoxesAreFilledAndClippedToTheSurface)
{
    const struct
    {
        const char* what;
        int x, y, w, h;
        int x0, y0, x1, y1; // the pixels filled, inclusive; x1 < x0 for none
    } boxes[] = {
        {"a box", 2, 3, 5, 4, 2, 3, 6, 6},
        {"height 0 makes a square", 2, 3, 5, 0, 2, 3, 6, 7},
        {"past the right and bottom edges", 17, 18, 6, 4, 17, 18, 19, 19},
        {"before the left and top edges", -2, -3, 4, 4, 0, 0, 1, 0},
        {"no width", 5, 5, 0, 4, 0, 0, -1, -1},
        {"wholly off the surface", 40, 5, 10, 4, 0, 0, -1, -1},
    };
    for (const auto& b : boxes)
    {
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 20, 20, 32, 0, 0, 0, 0);
        // The arguments run surface, x, y, colour, width, height.
        SDLPixels::drawBox(s, b.x, b.y, 0x00c8c8c8, b.w, b.h);
        Points expected;
        for (int y = b.y0; y <= b.y1; ++y)
            for (int x = b.x0; x <= b.x1; ++x)
                expected.insert({x, y});
        EXPECT_EQ(keysOf(writtenPixels(s)), expected) << b.what;
        SDL_FreeSurface(s);
    }
    // A null surface must be ignored.
    SDLPixels::drawBox(nullptr, 0, 0, 1, 4, 4);
}

// A picture loaded for blitting only gives, blitted centred on the game's screen (cleared as every frame
// clears it, or over earlier drawing), every byte that the same picture loaded with alpha gives; one
// without transparency (the map) is then converted without alpha, one with it is loaded as before.
class SDLPixelsBlitTest : public SDLFixture
{
};

TEST_F(SDLPixelsBlitTest, OpaqueLoadingBlitsTheSameBytesAsAlphaLoading)
{
    const struct
    {
        const char* file;
        bool opaque;
    } pictures[] = {
        {"data/map_black.png", true}, {"data/zuno-help.png", true}, {"data/messagebox.png", false}};
    SDL_Surface* s = screen();
    ASSERT_EQ(s->format->BytesPerPixel, 4);
    const size_t bytes = static_cast<size_t>(s->h) * s->pitch;
    // Earlier drawing: pixel values of the screen's colours only, as drawing leaves them.
    std::vector<Uint32> under(static_cast<size_t>(s->w) * s->h);
    // A fixed seed gives the same background pattern for every run of the test.
    Random::seed(7);
    for (Uint32& colour : under)
        colour = SDL_MapRGB(s->format, static_cast<Uint8>(Random::draw()), static_cast<Uint8>(Random::draw()),
                            static_cast<Uint8>(Random::draw()));
    auto blitOver = [&](SDL_Surface* picture, bool cleared)
    {
        // The screen is refilled on every call, and the pattern is copied row by row because the
        // pitch can exceed w * 4 bytes.
        SDL_FillRect(s, nullptr, 0);
        if (!cleared)
            for (int y = 0; y < s->h; ++y)
                std::memcpy(static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                            &under[static_cast<size_t>(y) * s->w],
                            static_cast<size_t>(s->w) * sizeof(Uint32));
        SDL_Rect at = {static_cast<Sint16>((s->w - picture->w) / 2),
                       static_cast<Sint16>((s->h - picture->h) / 2), 0, 0};
        SDL_BlitSurface(picture, nullptr, s, &at);
        const Uint8* p = static_cast<const Uint8*>(s->pixels);
        // A copy of the whole screen (h * pitch bytes) is returned so that the two loaders'
        // results can be compared.
        return std::vector<Uint8>(p, p + bytes);
    };
    const std::filesystem::path saved = std::filesystem::current_path();
    // The picture paths are relative to the source directory; the old directory is restored at the
    // end.
    std::filesystem::current_path(ZUNO_SOURCE_DIR);
    for (const auto& picture : pictures)
    {
        SDL_Surface* alpha = SDLPixels::loadImage(picture.file);
        SDL_Surface* blitonly = SDLPixels::loadOpaqueImage(picture.file);
        ASSERT_TRUE(alpha && blitonly) << picture.file;
        // Amask 0 means the surface has no alpha channel.
        EXPECT_EQ(blitonly->format->Amask == 0, picture.opaque) << picture.file;
        for (bool cleared : {true, false})
            EXPECT_TRUE(blitOver(alpha, cleared) == blitOver(blitonly, cleared))
                << picture.file << " " << cleared;
        SDL_FreeSurface(alpha);
        SDL_FreeSurface(blitonly);
    }
    // A file that does not exist gives nullptr.
    EXPECT_EQ(SDLPixels::loadOpaqueImage("data/no-such-picture.png"), nullptr);
    std::filesystem::current_path(saved);
}

} // namespace
} // namespace ZUNO
