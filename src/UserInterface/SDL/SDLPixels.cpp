/*
 * Static helpers over SDL 1.2 surfaces: loading pictures into the display format, reading and
 * writing one pixel by its byte size, and drawing lines and filled boxes. drawLine is built from
 * putPixel's 2 x 2 dots; drawBox uses SDL_FillRect.
 */
#include "UserInterface/SDL/SDLPixels.h"

#include "Logger.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

namespace ZUNO
{

SDL_Surface* SDLPixels::loadImage(const char* filename)
{
    SDL_Surface* loaded = IMG_Load(filename);
    // Conversion makes a new surface, so the loaded one is freed either way; a failed load or a
    // failed conversion gives one log line and null.
    SDL_Surface* converted = loaded ? SDL_DisplayFormatAlpha(loaded) : nullptr;
    if (loaded)
        SDL_FreeSurface(loaded);
    if (!converted)
        ZUNO_LOG(ERROR) << "ERROR: Can't load image: " << filename << std::endl;
    return converted;
}

SDL_Surface* SDLPixels::loadOpaqueImage(const char* filename)
{
    SDL_Surface* loaded = IMG_Load(filename);
    // A picture with an alpha channel or a colour key goes through loadImage so its transparency
    // is kept; a failed load goes there too and is logged by it.
    if (!loaded || loaded->format->Amask || (loaded->flags & SDL_SRCCOLORKEY))
    {
        if (loaded)
            SDL_FreeSurface(loaded);
        return loadImage(filename);
    }
    SDL_Surface* converted = SDL_DisplayFormat(loaded);
    SDL_FreeSurface(loaded);
    if (!converted)
        ZUNO_LOG(ERROR) << "ERROR: Can't load image: " << filename << std::endl;
    return converted;
}

Uint32 SDLPixels::getPixel(SDL_Surface* surface, int x, int y)
{
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h)
        return 0;
    const int bpp = surface->format->BytesPerPixel;
    const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bpp;
    switch (bpp)
    {
    case 1:
        return *p;
    case 2:
        return *reinterpret_cast<const Uint16*>(p);
    case 3:
        // The three bytes are assembled with the first byte lowest.
        return static_cast<Uint32>(p[0]) | static_cast<Uint32>(p[1]) << 8 | static_cast<Uint32>(p[2]) << 16;
    case 4:
        return *reinterpret_cast<const Uint32*>(p);
    }
    return 0;
}

void SDLPixels::putPixel(SDL_Surface* surface, int x, int y, Uint32 color, bool large)
{
    // The right, lower and diagonal neighbours are written first, each clipped on its own, so a
    // dot whose own point is off the surface still draws its pixels that are on it.
    if (large)
    {
        putPixel(surface, x + 1, y, color, false);
        putPixel(surface, x + 1, y + 1, color, false);
        putPixel(surface, x, y + 1, color, false);
    }
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h)
        return;
    const int bpp = surface->format->BytesPerPixel;
    // A zero pitch falls back to the width times the bytes per pixel.
    const int stride = surface->pitch ? surface->pitch : bpp * surface->w;
    // Pixels are written only under the lock; a failed lock leaves the pixel unwritten.
    if (SDL_LockSurface(surface) != 0)
        return;
    Uint8* p = static_cast<Uint8*>(surface->pixels) + y * stride + x * bpp;
    switch (bpp)
    {
    case 1:
        *p = static_cast<Uint8>(color);
        break;
    case 2:
        *reinterpret_cast<Uint16*>(p) = static_cast<Uint16>(color);
        break;
    case 4:
        *reinterpret_cast<Uint32*>(p) = color;
        break;
    default:
        // 3-byte pixels are not written.
        break;
    }
    SDL_UnlockSurface(surface);
}

void SDLPixels::drawLine(SDL_Surface* surface, int x1, int y1, int x2, int y2, Uint32 color)
{
    // Horizontal and vertical lines include both end points.
    if (y1 == y2)
    {
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
            putPixel(surface, x, y1, color, true);
        return;
    }
    if (x1 == x2)
    {
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
            putPixel(surface, x1, y, color, true);
        return;
    }
    // Sloped lines step along their longer side and stop one step short of the end point.
    if (std::abs(y1 - y2) < std::abs(x1 - x2))
    {
        const int step = x2 > x1 ? 1 : -1;
        // The step's sign makes i reach x2 - x1 exactly, so the loop always ends; with a negative
        // step both i and x2 - x1 are negative and their ratio stays between 0 and 1.
        for (int i = 0; x1 + i != x2; i += step)
        {
            // For example, from (0, 0) to (4, 2): i runs 0 to 3, y is 0, 0.5, 1 and 1.5, truncated
            // to 0, 0, 1 and 1, and (4, 2) itself is not drawn.
            const float y =
                static_cast<float>(y2 - y1) * (static_cast<float>(i) / static_cast<float>(x2 - x1)) +
                static_cast<float>(y1);
            putPixel(surface, x1 + i, static_cast<int>(y), color, true);
        }
    }
    else
    {
        const int step = y2 > y1 ? 1 : -1;
        for (int i = 0; y1 + i != y2; i += step)
        {
            const float x =
                static_cast<float>(x2 - x1) * (static_cast<float>(i) / static_cast<float>(y2 - y1)) +
                static_cast<float>(x1);
            putPixel(surface, static_cast<int>(x), y1 + i, color, true);
        }
    }
}

void SDLPixels::drawBox(SDL_Surface* surface, int x, int y, Uint32 color, int width, int height)
{
    if (!surface)
        return;
    SDL_Rect box = {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(width),
                    static_cast<Uint16>(height == 0 ? width : height)};
    // SDL_FillRect clips the box to the surface's clip rectangle.
    SDL_FillRect(surface, &box, color);
}

} // namespace ZUNO
