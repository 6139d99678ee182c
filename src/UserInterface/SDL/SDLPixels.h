#pragma once

#include <SDL.h>

namespace ZUNO
{

// Picture loading and the few pixel routines that SDL 1.2 lacks: reading and writing one pixel, the
// lines between countries at war and the boxes of the forces on their way.
class SDLPixels
{
public:
    // Loads a picture converted to the display format with alpha; null (logged) when missing.
    static SDL_Surface* loadImage(const char* filename);
    // The same for a picture that is only ever blitted: one without transparency (no alpha channel, no
    // colour key) is converted without alpha, so that its blit is a plain copy of the pixels that the alpha
    // blit of its fully opaque pixels gives. Not for pictures whose raw pixel values are read.
    static SDL_Surface* loadOpaqueImage(const char* filename);
    // Raw pixel value at (x, y); 0 for a null surface or a point outside it.
    static Uint32 getPixel(SDL_Surface* surface, int x, int y);
    // Writes a display pixel value at (x, y), as a 2 x 2 dot when large; points off the surface and
    // surfaces of 3 bytes per pixel are left alone.
    static void putPixel(SDL_Surface* surface, int x, int y, Uint32 color, bool large);
    // A line of large dots; a sloped line stops one step short of its end point.
    static void drawLine(SDL_Surface* surface, int x1, int y1, int x2, int y2, Uint32 color);
    // A filled rectangle, clipped to the surface; height 0 makes a square of side width.
    static void drawBox(SDL_Surface* surface, int x, int y, Uint32 color, int width, int height);
};

} // namespace ZUNO
