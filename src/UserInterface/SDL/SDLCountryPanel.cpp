#include "UserInterface/SDL/SDLCountryPanel.h"

#include "Logger.h"
#include "Profiler.h"
#include "UserInterface/SDL/SDLUserInterface.h"

namespace ZUNO
{

SDLCountryPanel::SDLCountryPanel()
{
    Logger::log(DEBUG) << "SDLCountryPanel created" << std::endl;
}

SDLCountryPanel::~SDLCountryPanel()
{
    if (background)
        SDL_FreeSurface(background);
}

void SDLCountryPanel::initialize(int x, int y, TTF_Font* font)
{
    mx = x;
    my = y;
    mfont = font;
    screen = SDLUserInterface::driverScreen();
    Logger::log(DEBUG) << "SDLCountryPanel initialized at " << x << ":" << y << std::endl;
}

void SDLCountryPanel::setBackground(SDL_Surface* surface)
{
    if (background && background != surface)
        SDL_FreeSurface(background);
    background = surface;
}

int SDLCountryPanel::getBackgroundWidth() const
{
    return background ? background->w : 0;
}

int SDLCountryPanel::getBackgroundHeight() const
{
    return background ? background->h : 0;
}

void SDLCountryPanel::setScreen(SDL_Surface* surface)
{
    screen = surface;
}

void SDLCountryPanel::show(Country* country)
{
    state = OPEN;
    lastcountry = country;
}

void SDLCountryPanel::hide()
{
    state = CLOSED;
}

bool SDLCountryPanel::isActive() const
{
    return state != CLOSED;
}

bool SDLCountryPanel::isInside(int x, int y) const
{
    if (!background)
        return false;
    return mx <= x && x <= mx + background->w && my <= y && y <= my + background->h;
}

void SDLCountryPanel::click(int, int) {}

void SDLCountryPanel::update()
{
#ifdef PROFILING
    Profiler profiler("SDLCountryPanel::update", false);
#endif
    if (!lastcountry || state == CLOSED || !screen)
        return;
    if (background)
    {
        SDL_Rect at = {static_cast<Sint16>(mx), static_cast<Sint16>(my), 0, 0};
        SDL_BlitSurface(background, nullptr, screen, &at);
    }
}

} // namespace ZUNO
