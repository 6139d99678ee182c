#include "BareFrame.h"

#include <SDL_image.h>

namespace ZUNO
{

BareFrame::BareFrame(SDL_Surface* screen) : screen(screen)
{
    // The same file and conversion as the game's map (SDLPixels::loadOpaqueImage), so that the blit costs
    // the same: a picture without transparency is blitted as a plain copy.
    if (SDL_Surface* picture = IMG_Load("data/map_black.png"))
    {
        const bool opaque = !picture->format->Amask && !(picture->flags & SDL_SRCCOLORKEY);
        map = opaque ? SDL_DisplayFormat(picture) : SDL_DisplayFormatAlpha(picture);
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
