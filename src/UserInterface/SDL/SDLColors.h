#pragma once

#include <SDL.h>

namespace ZUNO
{

// The named colours of the graphical front end. The bright ones stop at 200 so that
// text and bars stay easy on the eye over the dark map.
class SDLColors final
{
public:
    static const SDL_Color gray;
    static const SDL_Color black;
    static const SDL_Color blue;
    static const SDL_Color green;
    static const SDL_Color red;
    static const SDL_Color yellow;
    static const SDL_Color white;

    // Pixel value of the colour in the video surface's format; 0 before a video mode is set.
    static Uint32 Color2Uint(SDL_Color color);

private:
    SDLColors() = delete;
};

} // namespace ZUNO
