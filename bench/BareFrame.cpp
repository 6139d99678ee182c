#include "BareFrame.h"

#include <SDL_image.h>

namespace ZUNO
{

BareFrame::BareFrame(SDL_Surface* screen) : screen(screen)
{
    // The same file and conversion as the game's map, so that the blit costs the same.
    if (SDL_Surface* picture = IMG_Load("data/map_black.png"))
    {
        map = SDL_DisplayFormatAlpha(picture);
        SDL_FreeSurface(picture);
    }
}

BareFrame::~BareFrame()
{
    if (map)
        SDL_FreeSurface(map);
}

void BareFrame::draw()
{
    SDL_Delay(1);
    SDL_FillRect(screen, nullptr, 0);
    SDL_Rect at = {static_cast<Sint16>((screen->w - map->w) / 2),
                   static_cast<Sint16>((screen->h - map->h) / 2), 0, 0};
    SDL_BlitSurface(map, nullptr, screen, &at);
    SDL_Flip(screen);
}

} // namespace ZUNO
