#include "UserInterface/SDL/SDLCountryInfo.h"

#include "Logger.h"
#include "Profiler.h"
#include "UserInterface/SDL/SDLUserInterface.h"

namespace ZUNO
{

SDLCountryInfo::SDLCountryInfo()
{
    Logger::log(DEBUG) << "SDLCountryInfo created" << std::endl;
}

SDLCountryInfo::~SDLCountryInfo()
{
    if (background)
        SDL_FreeSurface(background);
}

void SDLCountryInfo::initialize(int x, int y, TTF_Font* font)
{
    mx = x;
    my = y;
    mfont = font;
    screen = SDLUserInterface::driverScreen();
    Logger::log(DEBUG) << "SDLCountryInfo initialized at " << x << ":" << y << std::endl;
}

void SDLCountryInfo::setBackground(SDL_Surface* surface)
{
    if (background && background != surface)
        SDL_FreeSurface(background);
    background = surface;
}

void SDLCountryInfo::setScreen(SDL_Surface* surface)
{
    screen = surface;
}

int SDLCountryInfo::getBackgroundWidth() const
{
    return background ? background->w : 0;
}

int SDLCountryInfo::getBackgroundHeight() const
{
    return background ? background->h : 0;
}

void SDLCountryInfo::update(Country*)
{
#ifdef PROFILING
    Profiler profiler("SDLCountryInfo::update", false);
#endif
    if (background && screen)
    {
        SDL_Rect at = {static_cast<Sint16>(mx), static_cast<Sint16>(my), 0, 0};
        SDL_BlitSurface(background, nullptr, screen, &at);
    }
}

} // namespace ZUNO
