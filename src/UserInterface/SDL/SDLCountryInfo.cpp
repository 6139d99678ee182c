/*
 * Draws the country info box. Each call paints the background, and every third call rebuilds the
 * text rows from the country and compares them with the rows last written. The text surface is
 * rendered again only when a row differs, when no surface is held, or when no country is given.
 * Whenever that surface is replaced, its cached blend is dropped with it.
 */
#include "UserInterface/SDL/SDLCountryInfo.h"

#include "Country.h"
#include "Profiler.h"
#include "UserInterface/SDL/SDLColors.h"
#include "UserInterface/SDL/SDLUserInterface.h"
#include "Zuno.h"

#include <string>
#include <utility>

namespace ZUNO
{

namespace
{
// Rows start 20 pixels in and 10 down, 19 pixels apart, so row 12 lands at y = 10 + 12 * 19 = 238.
const int TEXT_X = 20;
const int TEXT_Y = 10;
const int ROW_HEIGHT = 19;

std::string yesNo(bool value)
{
    return value ? "YES" : "no";
}
} // namespace

SDLCountryInfo::SDLCountryInfo() : SDLWidget("SDLCountryInfo") {}

SDLCountryInfo::~SDLCountryInfo()
{
    if (data)
        SDL_FreeSurface(data);
}

void SDLCountryInfo::update(Country* country)
{
#ifdef PROFILING
    Profiler profiler("SDLCountryInfo::update", false);
#endif
    drawBackground();
    // Counting starts from 1, so the first rewrite happens on the third call, not the first.
    skipper += 1;
    if (skipper % 3 == 0)
    {
        // The same texts in the same font write the same pixels: rows that have not changed keep their
        // surface.
        std::array<std::string, ROWS> rows;
        if (country)
            for (int row = 0; row < ROWS; ++row)
                rows[row] = rowText(*country, row);
        // Without a country the old surface is always dropped, which leaves an empty box. A
        // surface that failed to be created (data null) is tried again on each third call.
        if (!country || !data || rows != written)
        {
            if (data)
                SDL_FreeSurface(data);
            data = nullptr;
            datacache.forget();
            if (country)
                writeData(*country);
            written = std::move(rows);
        }
    }
    drawAtPlace(data, datacache);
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
    // Row 2 falls here and stays blank, a gap between the name and the figures.
    default:
        return "";
    }
}

void SDLCountryInfo::writeData(const Country& country)
{
    data = createOverlay("the country info");
    if (!data)
        return;
    SDLUserInterface* shell = getInterface();
    if (!shell)
        return;
    // writeText drops (with its warning) a row that does not fit.
    for (int row = 0; row < ROWS; ++row)
        shell->writeText(TEXT_X, TEXT_Y + row * ROW_HEIGHT, rowText(country, row).c_str(), SDLColors::white,
                         getFont(), data);
}

SDLUserInterface* SDLCountryInfo::getInterface()
{
    // A null result is not kept, so the lookup runs again on the next call.
    if (!ui)
        ui = dynamic_cast<SDLUserInterface*>(Zuno::instance()->getUserInterface());
    return ui;
}

} // namespace ZUNO
