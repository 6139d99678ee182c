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
#include <cstring>

namespace ZUNO
{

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
    highlightcache.forget();

    // The pictures are as large as the map, but a country covers a small part of it: kept cut down to
    // what they draw, so that a frame copies only those pixels.
    image = cropToDrawn(IMG_Load(highlight.c_str()), imageplace);
    warmask = cropToDrawn(IMG_Load(overlay.c_str()), warmaskplace);
    if (!image || !warmask)
        ZUNO_LOG(ERROR) << "ERROR: Can't load image for " << code << std::endl;
    else
        ZUNO_LOG(VERBOSE) << code << " image loaded" << std::endl;

    // The radioactivity glow is the war overlay without its own alpha, keyed by its top-left colour
    // (the transparent black around the country) and faded as a whole.
    SDL_Surface* lava = IMG_Load(overlay.c_str());
    if (lava)
    {
        SDL_Surface* converted = SDL_DisplayFormat(lava);
        SDL_FreeSurface(lava);
        // The key comes from the corner of the whole picture, before it is cut down.
        if (converted)
            SDL_SetColorKey(converted, SDL_SRCCOLORKEY | SDL_RLEACCEL,
                            SDLUserInterface::getPixel(converted, 0, 0));
        nukemask = cropToDrawn(converted, nukemaskplace);
    }

    if (!image || !warmask || !nukemask)
    {
        ZUNO_LOG(ERROR) << "ERROR: Can't load image for " << code << std::endl;
        return 0;
    }
    // Intended: a complete load logs this line a second time.
    ZUNO_LOG(VERBOSE) << code << " image loaded" << std::endl;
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
    preupdate(screen);
}

void SDLCountry::preupdate(SDL_Surface* target)
{
#ifdef PROFILING
    Profiler profiler("SDLCountry::preupdate", false);
#endif
    if (radioactivity > 0 && nukemask)
    {
        const int alpha = static_cast<int>(std::min(radioactivity * 255LL / 100, 255LL));
        // Keeps the run-length encoding that the colour key asked for.
        SDL_SetAlpha(nukemask, SDL_SRCALPHA | SDL_RLEACCEL, static_cast<Uint8>(alpha));
        drawPlaced(nukemask, nukemaskplace, target);
    }
    // Shown exactly in the half-seconds in which the war lines and blinking gauges are hidden.
    if (zunowarstarted > 0 && SDLTicks::isBlinkHidden())
        drawPlaced(warmask, warmaskplace, target);
}

Uint32 SDLCountry::overlayState() const
{
    Uint32 state = 0;
    if (radioactivity > 0 && nukemask)
        state = 1 + static_cast<Uint32>(std::min(radioactivity * 255LL / 100, 255LL));
    if (zunowarstarted > 0 && SDLTicks::isBlinkHidden() && warmask)
        state |= 0x200;
    return state;
}

void SDLCountry::drawMask()
{
    if (image && screen)
        highlightcache.blit(image, screen, (screen->w - imageplace.fullw) / 2 + imageplace.x,
                            (screen->h - imageplace.fullh) / 2 + imageplace.y);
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

SDL_Surface* SDLCountry::cropToDrawn(SDL_Surface* picture, Placement& placement)
{
    placement = Placement();
    if (!picture)
        return nullptr;
    placement.fullw = picture->w;
    placement.fullh = picture->h;
    const SDL_PixelFormat* f = picture->format;
    const bool peralpha = (picture->flags & SDL_SRCALPHA) && f->Amask;
    const bool keyed = (picture->flags & SDL_SRCCOLORKEY) != 0;
    // An opaque picture draws every pixel: nothing to cut.
    if (!peralpha && !keyed)
        return picture;

    // A pixel draws unless (pixel & mask) == clear: no alpha at all, or the colour key.
    const Uint32 mask = peralpha ? f->Amask : ~f->Amask;
    const Uint32 clear = peralpha ? 0 : (f->colorkey & ~f->Amask);
    int left = picture->w;
    int top = picture->h;
    int right = -1;
    int bottom = -1;
    if (SDL_LockSurface(picture) != 0)
        return picture;
    for (int y = 0; y < picture->h; ++y)
    {
        int first = 0;
        if (f->BytesPerPixel == 4)
        {
            // The shipped pictures: read the row directly, it is most of the start-up cost.
            const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) +
                                                                y * picture->pitch);
            while (first < picture->w && (row[first] & mask) == clear)
                ++first;
            if (first == picture->w)
                continue;
            int last = picture->w - 1;
            while ((row[last] & mask) == clear)
                --last;
            left = std::min(left, first);
            right = std::max(right, last);
        }
        else
        {
            while (first < picture->w && (SDLUserInterface::getPixel(picture, first, y) & mask) == clear)
                ++first;
            if (first == picture->w)
                continue;
            int last = picture->w - 1;
            while ((SDLUserInterface::getPixel(picture, last, y) & mask) == clear)
                --last;
            left = std::min(left, first);
            right = std::max(right, last);
        }
        top = std::min(top, y);
        bottom = y;
    }
    SDL_UnlockSurface(picture);
    // A picture that draws nothing keeps one (invisible) pixel, so that it still counts as loaded.
    if (right < 0)
        left = right = top = bottom = 0;
    if (left == 0 && top == 0 && right == picture->w - 1 && bottom == picture->h - 1)
        return picture;

    const int w = right - left + 1;
    const int h = bottom - top + 1;
    SDL_Surface* cropped =
        SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (!cropped)
        return picture;
    if (f->palette && cropped->format->palette)
        SDL_SetColors(cropped, f->palette->colors, 0, f->palette->ncolors);
    SDL_LockSurface(picture);
    SDL_LockSurface(cropped);
    const int rowbytes = w * f->BytesPerPixel;
    for (int row = 0; row < h; ++row)
        std::memcpy(static_cast<Uint8*>(cropped->pixels) + row * cropped->pitch,
                    static_cast<const Uint8*>(picture->pixels) + (top + row) * picture->pitch +
                        left * f->BytesPerPixel,
                    rowbytes);
    SDL_UnlockSurface(cropped);
    SDL_UnlockSurface(picture);
    // The same way of drawing as the whole picture.
    const Uint32 rle = (picture->flags & SDL_RLEACCELOK) ? SDL_RLEACCEL : 0;
    if (picture->flags & SDL_SRCALPHA)
        SDL_SetAlpha(cropped, SDL_SRCALPHA | rle, f->alpha);
    else
        SDL_SetAlpha(cropped, 0, f->alpha);
    if (keyed)
        SDL_SetColorKey(cropped, SDL_SRCCOLORKEY | rle, f->colorkey);
    SDL_FreeSurface(picture);
    placement.x = left;
    placement.y = top;
    return cropped;
}

void SDLCountry::drawPlaced(SDL_Surface* picture, const Placement& placement, SDL_Surface* target) const
{
    if (!picture || !target)
        return;
    SDL_Rect dst = {static_cast<Sint16>((target->w - placement.fullw) / 2 + placement.x),
                    static_cast<Sint16>((target->h - placement.fullh) / 2 + placement.y), 0, 0};
    SDL_BlitSurface(picture, nullptr, target, &dst);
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
