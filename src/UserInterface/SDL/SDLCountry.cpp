#include "UserInterface/SDL/SDLCountry.h"

#include "Logger.h"
#include "Profiler.h"
#include "UserInterface/SDL/SDLColors.h"
#include "UserInterface/SDL/SDLInfoBar.h"
#include "UserInterface/SDL/SDLLabel.h"
#include "UserInterface/SDL/SDLTicks.h"
#include "UserInterface/SDL/SDLUserInterface.h"
#include "Zuno.h"

#include <SDL_image.h>

#include <algorithm>

namespace ZUNO
{

namespace
{
// The pictures are as large as the map and drawn centred like it.
void blitCentred(SDL_Surface* picture, SDL_Surface* screen)
{
    if (!picture || !screen)
        return;
    SDL_Rect dst = {static_cast<Sint16>((screen->w - picture->w) / 2),
                    static_cast<Sint16>((screen->h - picture->h) / 2), 0, 0};
    SDL_BlitSurface(picture, nullptr, screen, &dst);
}
} // namespace

SDLCountry::SDLCountry(const std::string& code) : Country(code)
{
    populationbar = new SDLInfoBar();
    itbar = new SDLInfoBar();
    weaponbar = new SDLInfoBar();
    nuclearbar = new SDLInfoBar();
    zunoitbar = new SDLInfoBar();
    zunoweaponbar = new SDLInfoBar();
    zunonuclearbar = new SDLInfoBar();
    namelabel = new SDLLabel();
    zunolabel = new SDLLabel();
}

SDLCountry::~SDLCountry()
{
    freeImages();
    delete populationbar;
    delete itbar;
    delete weaponbar;
    delete nuclearbar;
    delete zunoitbar;
    delete zunoweaponbar;
    delete zunonuclearbar;
    delete namelabel;
    delete zunolabel;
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

bool SDLCountry::isOnMap() const
{
    // Every row of the map table has a colour; black is what surrounds the countries in the mask.
    return colorcode != 0;
}

void SDLCountry::setScreen(SDL_Surface* surface)
{
    screen = surface;
    for (SDLInfoBar* bar :
         {populationbar, itbar, weaponbar, nuclearbar, zunoitbar, zunoweaponbar, zunonuclearbar})
        bar->setScreen(surface);
    namelabel->setScreen(surface);
    zunolabel->setScreen(surface);
}

int SDLCountry::loadImage()
{
    const std::string code = getCode();
    const std::string highlight = "data/" + code + ".png";
    const std::string overlay = "data/" + code + "_lava.png";
    freeImages();

    image = IMG_Load(highlight.c_str());
    warmask = IMG_Load(overlay.c_str());
    if (!image || !warmask)
        Logger::log(ERROR) << "ERROR: Can't load image for " << code << std::endl;
    else
        Logger::log(VERBOSE) << code << " image loaded" << std::endl;

    // The radioactivity glow is the war overlay without its own alpha, keyed by its top-left colour
    // (the transparent black around the country) and faded as a whole.
    SDL_Surface* lava = IMG_Load(overlay.c_str());
    if (lava)
    {
        nukemask = SDL_DisplayFormat(lava);
        SDL_FreeSurface(lava);
        if (nukemask)
            SDL_SetColorKey(nukemask, SDL_SRCCOLORKEY | SDL_RLEACCEL,
                            SDLUserInterface::getPixel(nukemask, 0, 0));
    }

    if (!image || !warmask || !nukemask)
    {
        Logger::log(ERROR) << "ERROR: Can't load image for " << code << std::endl;
        return 0;
    }
    Logger::log(VERBOSE) << code << " image loaded" << std::endl;
    return 1;
}

void SDLCountry::initialize()
{
    initialized = true;
    SDLUserInterface* ui = dynamic_cast<SDLUserInterface*>(Zuno::instance()->getUserInterface());
    TTF_Font* font = ui ? ui->getFont(SDLUserInterface::FONTSMALL) : nullptr;
    SDL_Surface* icon = ui ? ui->getIcon(SDLUserInterface::ZUNO) : nullptr;

    populationbar->initialize(centerx - 2, centery, SDLColors::Color2Uint(SDLColors::green));
    populationbar->setDirection(SDLInfoBar::VERTICAL);
    populationbar->setSize(4, 100, 1000000000);
    itbar->initialize(centerx + 5, centery, SDLColors::Color2Uint(SDLColors::blue));
    weaponbar->initialize(centerx + 5, centery + 10, SDLColors::Color2Uint(SDLColors::red));
    nuclearbar->initialize(centerx + 5, centery + 20, SDLColors::Color2Uint(SDLColors::yellow));
    // ZUNO's levels grow leftwards from just left of the centre, the humans' rightwards.
    zunoitbar->initialize(centerx - 5, centery, SDLColors::Color2Uint(SDLColors::white));
    zunoitbar->setMirrored(true);
    zunoweaponbar->initialize(centerx - 5, centery + 10, SDLColors::Color2Uint(SDLColors::white));
    zunoweaponbar->setMirrored(true);
    zunonuclearbar->initialize(centerx - 5, centery + 20, SDLColors::Color2Uint(SDLColors::white));
    zunonuclearbar->setMirrored(true);

    namelabel->initialize(centerx + 2, centery, font);
    namelabel->setAlign(SDLLabel::LEFT, SDLLabel::BOTTOM);
    const int iconw = icon ? icon->w : 0;
    const int iconh = icon ? icon->h : 0;
    zunolabel->initialize(centerx - 2 - iconw, centery - 2 - iconh, font);
    zunolabel->setBackground(icon, true);

    // The widgets took the interface's screen; the country may have been given another one.
    if (screen)
        setScreen(screen);
    namelabel->update(getCode().c_str());
}

void SDLCountry::update(int dt)
{
#ifdef PROFILING
    Profiler profiler("SDLCountry::update", false);
#endif
    if (!initialized)
        initialize();
    Country::update(dt);
    drawInfobars();
    const int cloning = getCloningProgress();
    zunolabel->setBlinking(cloning >= 1 && cloning <= 99);
    if (hasInstance() || cloning >= 1)
        zunolabel->update(nullptr);
    namelabel->update(nullptr);
}

void SDLCountry::preupdate()
{
#ifdef PROFILING
    Profiler profiler("SDLCountry::preupdate", false);
#endif
    if (radioactivity > 0 && nukemask)
    {
        const int alpha = std::min(radioactivity * 255 / 100, 255);
        // Keeps the run-length encoding that the colour key asked for.
        SDL_SetAlpha(nukemask, SDL_SRCALPHA | SDL_RLEACCEL, static_cast<Uint8>(alpha));
        blitCentred(nukemask, screen);
    }
    // Shown exactly in the half-seconds in which the war lines and blinking gauges are hidden.
    if (zunowarstarted > 0 && SDLTicks::isBlinkHidden())
        blitCentred(warmask, screen);
}

void SDLCountry::drawMask()
{
    blitCentred(image, screen);
}

void SDLCountry::drawInfobars()
{
    populationbar->update(static_cast<long>(population));
    itbar->update(itlevel);
    weaponbar->update(weaponlevel);
    nuclearbar->update(nuclearlevel);
    zunoitbar->update(zunoit);
    zunoweaponbar->update(zunoweaponlevel);
    zunonuclearbar->update(zunonuclearlevel);

    // Take effect from the next frame.
    const bool hacking = isBeingHacked();
    itbar->setBlinking(hacking);
    zunoitbar->setBlinking(hacking);
    const bool making = isMaking();
    weaponbar->setBlinking(making);
    zunoweaponbar->setBlinking(making);
    const bool makingnukes = isMakingNuke();
    nuclearbar->setBlinking(makingnukes);
    zunonuclearbar->setBlinking(makingnukes);
    populationbar->setBlinking(isHunting());
}

SDLInfoBar* SDLCountry::getBar(Bar which) const
{
    switch (which)
    {
    case POPULATION_BAR:
        return populationbar;
    case IT_BAR:
        return itbar;
    case WEAPON_BAR:
        return weaponbar;
    case NUCLEAR_BAR:
        return nuclearbar;
    case ZUNO_IT_BAR:
        return zunoitbar;
    case ZUNO_WEAPON_BAR:
        return zunoweaponbar;
    case ZUNO_NUCLEAR_BAR:
        return zunonuclearbar;
    case BAR_COUNT:
        break;
    }
    return nullptr;
}

void SDLCountry::freeImages()
{
    for (SDL_Surface** picture : {&image, &warmask, &nukemask})
    {
        if (*picture)
            SDL_FreeSurface(*picture);
        *picture = nullptr;
    }
}

} // namespace ZUNO
