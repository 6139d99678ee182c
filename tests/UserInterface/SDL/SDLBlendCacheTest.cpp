#include "UserInterface/SDL/SDLBlendCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace ZUNO
{
namespace
{

SDL_Surface* screenLike(int w, int h)
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0);
}

void scribble(SDL_Surface* s, std::mt19937& rng, int x, int y, int w, int h)
{
    for (int row = y; row < y + h && row < s->h; ++row)
        for (int col = x; col < x + w && col < s->w; ++col)
            if (row >= 0 && col >= 0)
                static_cast<Uint32*>(s->pixels)[row * s->pitch / 4 + col] = static_cast<Uint32>(rng());
}

bool sameBytes(const SDL_Surface* a, const SDL_Surface* b)
{
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, a->w * 4) != 0)
            return false;
    return true;
}

// Frame after frame, the cached blit gives the bytes of a plain blit onto a twin surface, whatever changed
// under the picture between frames (some rows, all, none), wherever the picture lies (clipped at every
// edge), for pictures with their own alpha, a colour key and a surface alpha, run-length encoded or not,
// and when the picture's alpha changes between frames.
TEST(SDLBlendCacheTest, EveryFrameGetsTheBytesOfAPlainBlit)
{
    std::mt19937 rng(7);
    const struct
    {
        const char* what;
        bool peralpha;
        bool keyed;
        bool rle;
    } kinds[] = {
        {"per-pixel alpha", true, false, false},
        {"per-pixel alpha, run-length encoded", true, false, true},
        {"colour key and surface alpha, run-length encoded", false, true, true},
        {"colour key, opaque", false, true, false},
    };
    const int W = 64;
    const int H = 48;
    for (const auto& kind : kinds)
    {
        SDL_Surface* picture = kind.peralpha
                                   ? SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, 30, 20, 32,
                                                          0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000)
                                   : screenLike(30, 20);
        ASSERT_NE(picture, nullptr);
        scribble(picture, rng, 0, 0, 30, 20);
        if (kind.keyed)
        {
            // A good share of the pixels take the key.
            for (int i = 0; i < 30 * 20; i += 3)
                static_cast<Uint32*>(picture->pixels)[i] = 0x123456;
            SDL_SetColorKey(picture, SDL_SRCCOLORKEY | (kind.rle ? SDL_RLEACCEL : 0), 0x123456);
            SDL_SetAlpha(picture, SDL_SRCALPHA | (kind.rle ? SDL_RLEACCEL : 0), 140);
        }
        else
            SDL_SetAlpha(picture, SDL_SRCALPHA | (kind.rle ? SDL_RLEACCEL : 0), 255);
        SDL_Surface* cached = screenLike(W, H);
        SDL_Surface* plain = screenLike(W, H);
        SDLBlendCache cache;
        const int places[][2] = {{10, 10}, {-7, 5}, {50, -4}, {40, 35}, {10, 10}};
        for (const auto& place : places)
            for (int frame = 0; frame < 12; ++frame)
            {
                // Some frames change nothing, some a few rows, some everything.
                if (frame == 0 || frame % 4 == 3)
                    scribble(cached, rng, 0, 0, W, H);
                else if (frame % 4 == 1)
                    scribble(cached, rng, static_cast<int>(rng() % W), static_cast<int>(rng() % H), 5, 3);
                if (kind.keyed && frame == 6)
                    SDL_SetAlpha(picture, SDL_SRCALPHA | (kind.rle ? SDL_RLEACCEL : 0), 200);
                std::memcpy(plain->pixels, cached->pixels, static_cast<size_t>(H) * cached->pitch);
                cache.blit(picture, cached, place[0], place[1]);
                SDL_Rect at = {static_cast<Sint16>(place[0]), static_cast<Sint16>(place[1]), 0, 0};
                SDL_BlitSurface(picture, nullptr, plain, &at);
                ASSERT_TRUE(sameBytes(cached, plain))
                    << kind.what << " at " << place[0] << ":" << place[1] << ", frame " << frame;
            }
        SDL_FreeSurface(picture);
        SDL_FreeSurface(cached);
        SDL_FreeSurface(plain);
    }
}

// A picture rewritten in place is drawn afresh once the cache is told; the screen never gets a stale copy.
TEST(SDLBlendCacheTest, ForgettingDrawsARewrittenPictureAfresh)
{
    SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, 4, 4, 32, 0x00ff0000,
                                                0x0000ff00, 0x000000ff, 0xff000000);
    SDL_Surface* target = screenLike(8, 8);
    SDL_FillRect(picture, nullptr, 0xff00ff00);
    SDLBlendCache cache;
    cache.blit(picture, target, 2, 2);
    EXPECT_EQ(static_cast<Uint32*>(target->pixels)[2 * target->pitch / 4 + 2] & 0xffffff, 0x00ff00u);
    SDL_FillRect(target, nullptr, 0);
    SDL_FillRect(picture, nullptr, 0xffff0000);
    cache.forget();
    cache.blit(picture, target, 2, 2);
    EXPECT_EQ(static_cast<Uint32*>(target->pixels)[2 * target->pitch / 4 + 2] & 0xffffff, 0xff0000u);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(target);
}

} // namespace
} // namespace ZUNO
