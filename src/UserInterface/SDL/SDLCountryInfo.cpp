#include "UserInterface/SDL/SDLCountryInfo.h"

#include "Country.h"
#include "Logger.h"
#include "Profiler.h"
#include "UserInterface/SDL/SDLColors.h"
#include "UserInterface/SDL/SDLUserInterface.h"
#include "Zuno.h"

#include <string>

namespace ZUNO
{

namespace
{
const int TEXT_X = 20;
const int TEXT_Y = 10;
const int ROW_HEIGHT = 19;

std::string yesNo(bool value)
{
    return value ? "YES" : "no";
}
} // namespace

SDLCountryInfo::SDLCountryInfo()
{
    ZUNO_LOG(DEBUG) << "SDLCountryInfo created" << std::endl;
}

SDLCountryInfo::~SDLCountryInfo()
{
    if (background)
        SDL_FreeSurface(background);
    if (data)
        SDL_FreeSurface(data);
}

void SDLCountryInfo::initialize(int x, int y, TTF_Font* font)
{
    mx = x;
    my = y;
    mfont = font;
    screen = SDLUserInterface::driverScreen();
    ZUNO_LOG(DEBUG) << "SDLCountryInfo initialized at " << x << ":" << y << std::endl;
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

void SDLCountryInfo::update(Country* country)
{
#ifdef PROFILING
    Profiler profiler("SDLCountryInfo::update", false);
#endif
    if (background && screen)
    {
        SDL_Rect at = {static_cast<Sint16>(mx), static_cast<Sint16>(my), 0, 0};
        SDL_BlitSurface(background, nullptr, screen, &at);
    }
    skipper += 1;
    if (skipper % 3 == 0)
    {
        if (data)
            SDL_FreeSurface(data);
        data = nullptr;
        if (country)
            writeData(*country);
    }
    if (data && screen)
    {
        SDL_Rect at = {static_cast<Sint16>(mx), static_cast<Sint16>(my), 0, 0};
        SDL_BlitSurface(data, nullptr, screen, &at);
    }
}

std::string SDLCountryInfo::rowText(const Country& country, int row)
{
    switch (row)
    {
    case 0:
        return country.getCode();
    case 1:
        return country.getName();
    case 3:
        return "population: " + std::to_string(country.getPopulation());
    case 4:
        return "IT: " + std::to_string(country.getITLevel());
    case 5:
        return "Weapons: " + std::to_string(country.getWeaponLevel());
    case 6:
        return "Nuclear: " + std::to_string(country.getNuclearLevel());
    case 7:
        return "ZUNO IT: " + std::to_string(country.zunoITLevel());
    case 8:
        return "ZUNO Weapon: " + std::to_string(country.zunoWeaponLevel());
    case 9:
        return "ZUNO Nuclear: " + std::to_string(country.zunoNuclearLevel());
    case 10:
        return "Making: " + yesNo(country.isMaking());
    case 11:
        return "Making nukes: " + yesNo(country.isMakingNuke());
    case 12:
        return "Building: " + yesNo(country.isBuilding());
    default:
        return "";
    }
}

void SDLCountryInfo::writeData(const Country& country)
{
    int w = getBackgroundWidth();
    int h = getBackgroundHeight();
    if (!background)
    {
        w = screen ? screen->w - mx : 0;
        h = screen ? screen->h - my : 0;
    }
    if (w <= 0 || h <= 0)
        return;
    data = SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, w, h, 32, 0x00ff0000, 0x0000ff00, 0x000000ff,
                                0xff000000);
    if (!data)
    {
        ZUNO_LOG(ERROR) << "ERROR: Can't create SDL surface for the country info!" << std::endl;
        return;
    }
    SDL_FillRect(data, nullptr, 0);
    SDLUserInterface* shell = getInterface();
    if (!shell)
        return;
    // writeText drops (with its warning) a row that does not fit.
    for (int row = 0; row < ROWS; ++row)
        shell->writeText(TEXT_X, TEXT_Y + row * ROW_HEIGHT, rowText(country, row).c_str(), SDLColors::white,
                         mfont, data);
}

SDLUserInterface* SDLCountryInfo::getInterface()
{
    if (!ui)
        ui = dynamic_cast<SDLUserInterface*>(Zuno::instance()->getUserInterface());
    return ui;
}

} // namespace ZUNO
