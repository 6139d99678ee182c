#include "UserInterface/SDL/SDLCountry.h"

#include "Logger.h"
#include "UserInterface/SDL/SDLUserInterface.h"

#include <SDL_image.h>

namespace ZUNO
{

SDLCountry::SDLCountry(const std::string& code) : Country(code) {}

SDLCountry::~SDLCountry()
{
    if (image)
        SDL_FreeSurface(image);
    if (warmask)
        SDL_FreeSurface(warmask);
    if (nukemask)
        SDL_FreeSurface(nukemask);
}

void SDLCountry::setCenter(int x, int y)
{
    centerx = x;
    centery = y;
}

int SDLCountry::getCenterX() const
{
    return centerx;
}

int SDLCountry::getCenterY() const
{
    return centery;
}

void SDLCountry::setColorCode(Uint32 color)
{
    colorcode = color;
}

Uint32 SDLCountry::getColorCode() const
{
    return colorcode;
}

void SDLCountry::setScreen(SDL_Surface* surface)
{
    screen = surface;
}

int SDLCountry::loadImage()
{
    const std::string code = getCode();
    if (image)
        SDL_FreeSurface(image);
    if (warmask)
        SDL_FreeSurface(warmask);
    if (nukemask)
        SDL_FreeSurface(nukemask);
    nukemask = nullptr;
    image = IMG_Load(("data/" + code + ".png").c_str());
    warmask = IMG_Load(("data/" + code + "_lava.png").c_str());
    if (!image || !warmask)
        Logger::log(ERROR) << "ERROR: Can't load image for " << code << std::endl;
    else
        Logger::log(VERBOSE) << code << " image loaded" << std::endl;

    SDL_Surface* lava = IMG_Load(("data/" + code + "_lava.png").c_str());
    if (lava)
    {
        nukemask = SDL_DisplayFormat(lava);
        if (nukemask)
        {
            Uint32 key = SDLUserInterface::getPixel(nukemask, 0, 0);
            SDL_SetColorKey(nukemask, SDL_SRCCOLORKEY | SDL_RLEACCEL, key);
        }
        SDL_FreeSurface(lava);
    }
    if (!image || !warmask || !nukemask)
    {
        Logger::log(ERROR) << "ERROR: Can't load image for " << code << std::endl;
        return 0;
    }
    Logger::log(VERBOSE) << code << " image loaded" << std::endl;
    return 1;
}

void SDLCountry::update(int dt)
{
    Country::update(dt);
}

void SDLCountry::preupdate() {}

void SDLCountry::drawMask()
{
    if (!image || !screen)
        return;
    SDL_Rect dst = {static_cast<Sint16>((screen->w - image->w) / 2),
                    static_cast<Sint16>((screen->h - image->h) / 2), 0, 0};
    SDL_BlitSurface(image, nullptr, screen, &dst);
}

} // namespace ZUNO
