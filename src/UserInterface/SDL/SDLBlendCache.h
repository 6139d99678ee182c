#pragma once

#include <SDL.h>

#include <vector>

namespace ZUNO
{

// Remembers one blit of a picture onto a surface, row by row: the destination's bytes before the blit and
// after it. The next blit of the same picture to the same place copies the remembered result into each row
// whose bytes are still those it was blended onto, and blits only the rows that changed. A blit's result in
// a pixel depends only on the picture's pixel and the pixel under it, so the screen gets the same bytes as
// from a plain blit, without blending every pixel of an alpha picture again each frame.
class SDLBlendCache
{
public:
    SDLBlendCache() = default;
    SDLBlendCache(const SDLBlendCache&) = delete;
    SDLBlendCache& operator=(const SDLBlendCache&) = delete;

    // Draws picture with its top-left corner at (x, y) on target, as SDL_BlitSurface does.
    void blit(SDL_Surface* picture, SDL_Surface* target, int x, int y);
    // The picture's pixels changed (or it was freed and another may take its address): blend afresh.
    void forget();

private:
    // Blits rows [first, last) of the remembered rectangle, keeping what was under them and the result.
    void blendRows(int first, int last);

    SDL_Surface* picture = nullptr;
    SDL_Surface* target = nullptr;
    // What the picture's blit depends on besides its pixels.
    Uint32 flags = 0;
    Uint32 colorkey = 0;
    Uint8 alpha = 0;
    int targetw = 0;
    int targeth = 0;
    int targetpitch = 0;
    void* targetpixels = nullptr;
    // The clipped rectangle: where on the target, and from where in the picture.
    SDL_Rect src = {0, 0, 0, 0};
    SDL_Rect dst = {0, 0, 0, 0};
    int rowbytes = 0;
    std::vector<Uint8> before;
    std::vector<Uint8> after;
    std::vector<bool> known;
};

} // namespace ZUNO
