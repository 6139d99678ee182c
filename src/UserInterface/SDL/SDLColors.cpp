/*
 * Defines the front end's named colours and turns one into a pixel value in the display's format,
 * so that fills and bars follow the screen's pixel layout.
 */
#include "UserInterface/SDL/SDLColors.h"

namespace ZUNO
{

const SDL_Color SDLColors::gray = {80, 80, 80, 0};
const SDL_Color SDLColors::black = {0, 0, 0, 0};
const SDL_Color SDLColors::blue = {0, 20, 255, 0};
const SDL_Color SDLColors::green = {0, 200, 0, 0};
const SDL_Color SDLColors::red = {200, 0, 0, 0};
const SDL_Color SDLColors::yellow = {200, 200, 0, 0};
const SDL_Color SDLColors::white = {200, 200, 200, 0};

Uint32 SDLColors::Color2Uint(SDL_Color color)
{
    SDL_Surface* video = SDL_GetVideoSurface();
    if (!video)
        return 0;
    // Only red, green and blue are mapped; the colour's fourth field is not read here.
    return SDL_MapRGB(video->format, color.r, color.g, color.b);
}

} // namespace ZUNO
