/*
 * Draws the world map and keeps track of the country under the pointer and the player's pick. The
 * centred background and every country's overlay are composed on one of two kept ground surfaces.
 * Each kept surface is keyed by the background picture and by the list of every country's
 * overlayState, so a frame that matches either key costs one blit. Wars, transits, missiles and
 * the hovered country's mask are drawn over that each frame. bind takes each country's centre and
 * colour code from SDLData and indexes the countries by colour, which is how a pixel of the mask
 * picture under the pointer names a country. selectCountry clears userselect; pointerMoved and
 * answerPick then move the hover into userselect and restore the earlier hover.
 */
#include "UserInterface/SDL/SDLMapView.h"

#include "Country.h"
#include "Missile.h"
#include "Transit.h"
#include "UserInterface/SDL/SDLColors.h"
#include "UserInterface/SDL/SDLCountry.h"
#include "UserInterface/SDL/SDLData.h"
#include "UserInterface/SDL/SDLPixels.h"
#include "UserInterface/SDL/SDLResources.h"
#include "UserInterface/SDL/SDLTicks.h"
#include "World.h"

#include <algorithm>
#include <cstdlib>

namespace ZUNO
{

SDLMapView::SDLMapView(const SDLResources& resourcesp) : resources(resourcesp) {}

SDLMapView::~SDLMapView()
{
    forgetGrounds(true);
}

// With free false the surfaces stay allocated but lose their keys, so neither can match and both
// are redrawn on their next use.
void SDLMapView::forgetGrounds(bool free)
{
    for (Ground& ground : grounds)
    {
        if (free && ground.surface)
        {
            SDL_FreeSurface(ground.surface);
            ground.surface = nullptr;
        }
        ground.map = nullptr;
        ground.state.clear();
    }
}

void SDLMapView::bind(World* worldp)
{
    world = worldp;
    // The loop stops at the first row whose code is empty.
    for (int row = 0; SDLData[row][CCODE][0] != '\0'; ++row)
    {
        // Rows for countries the world lacks, or that are not SDLCountry, are skipped.
        SDLCountry* country = dynamic_cast<SDLCountry*>(world->getCountry(SDLData[row][CCODE]));
        if (!country)
            continue;
        country->setCenter(std::atoi(SDLData[row][CX]), std::atoi(SDLData[row][CY]));
        // Read as hexadecimal, to match the 0xRRGGBB value that maskColor packs from the mask
        // picture.
        country->setColorCode(static_cast<Uint32>(std::strtoul(SDLData[row][CCOLOR], nullptr, 16)));
    }
    countries.clear();
    for (const auto& entry : world->getCountryList())
    {
        SDLCountry* country = dynamic_cast<SDLCountry*>(entry.second);
        if (!country)
            continue;
        // Two countries with one colour code share a key, and the later one replaces the earlier.
        countries[country->getColorCode()] = country;
        country->loadImage();
    }
    // The countries' pictures were loaded again.
    forgetGrounds(false);
    // No pick is pending at the start.
    userselect = countries.empty() ? nullptr : countries.begin()->second;
}

void SDLMapView::setScreen(SDL_Surface* screenp)
{
    screen = screenp;
    // Made in the old screen's size and format.
    forgetGrounds(true);
    for (const auto& entry : countries)
        entry.second->setScreen(screen);
}

void SDLMapView::drawMap()
{
    SDL_Surface* background = resources.picture(SDLResources::IMAGE_MAP);
    // The kept-ground path comes first; direct drawing is used only when there is no screen or no
    // ground surface could be made.
    if (screen && drawGround(background))
        return;
    if (screen)
    {
        SDL_FillRect(screen, nullptr, 0);
        if (background)
        {
            // Centred, with a negative offset when the picture is larger: a screen 1024 wide and a
            // picture 800 wide put it at x 112.
            SDL_Rect at = {static_cast<Sint16>((screen->w - background->w) / 2),
                           static_cast<Sint16>((screen->h - background->h) / 2), 0, 0};
            SDL_BlitSurface(background, nullptr, screen, &at);
        }
    }
    for (const auto& entry : countries)
        entry.second->preupdate();
}

bool SDLMapView::drawGround(SDL_Surface* background)
{
    // One entry per country, in the map's order, so two frames with the same overlays give equal
    // lists.
    groundstate.clear();
    for (const auto& entry : countries)
        groundstate.push_back(entry.second->overlayState());
    Ground* ground = nullptr;
    for (Ground& kept : grounds)
        if (kept.surface && kept.map == background && kept.state == groundstate)
            ground = &kept;
    if (!ground)
    {
        // The same steps as on the screen, on a surface of the screen's size and format, so the same pixels.
        ground = &grounds[nextground];
        // The slots alternate, so a display that switches between two overlay states finds both
        // kept.
        nextground = 1 - nextground;
        const SDL_PixelFormat* f = screen->format;
        if (!ground->surface)
            ground->surface = SDL_CreateRGBSurface(SDL_SWSURFACE, screen->w, screen->h, f->BitsPerPixel,
                                                   f->Rmask, f->Gmask, f->Bmask, f->Amask);
        // A surface that needs locking or has per-pixel alpha is given up: both slots are freed
        // and the frame is drawn directly. The next call tries to build a slot again.
        if (!ground->surface || SDL_MUSTLOCK(ground->surface) || (ground->surface->flags & SDL_SRCALPHA))
        {
            forgetGrounds(true);
            return false;
        }
        SDL_FillRect(ground->surface, nullptr, 0);
        if (background)
        {
            SDL_Rect at = {static_cast<Sint16>((screen->w - background->w) / 2),
                           static_cast<Sint16>((screen->h - background->h) / 2), 0, 0};
            SDL_BlitSurface(background, nullptr, ground->surface, &at);
        }
        for (const auto& entry : countries)
            entry.second->preupdate(ground->surface);
        ground->map = background;
        ground->state = groundstate;
    }
    SDL_Rect at = {0, 0, 0, 0};
    // This one blit replaces the fill, the background blit and every preupdate of the direct path.
    SDL_BlitSurface(ground->surface, nullptr, screen, &at);
    return true;
}

void SDLMapView::drawOverlays()
{
    drawWars();
    drawTransits();
    // The hovered country's mask is drawn last, over the wars and transits.
    if (underpointer)
        underpointer->drawMask();
}

void SDLMapView::pointerMoved(int px, int py, bool panelopen)
{
    long color = maskColorAt(px, py);
    // A negative colour means the pointer is off the mask picture or a picture is missing, and the
    // hover stays as it was.
    if (color < 0)
        return;
    SDLCountry* hovered = getCountryByColor(static_cast<Uint32>(color));
    bool pending = pickPending();
    // While a panel is open the hover is frozen unless pickPending reports a pick. A colour that
    // names no country sets the hover to null.
    if ((!panelopen || pending) && hovered != underpointer)
    {
        // Only the hover from before the first move of a pick is kept, so answerPick can put it
        // back.
        if (pending && !beforepick)
            beforepick = underpointer;
        underpointer = hovered;
    }
}

void SDLMapView::selectCountry(const std::string& message)
{
    selectmessage = message;
    userselect = nullptr;
}

void SDLMapView::answerPick()
{
    // With nothing under the pointer, userselect keeps its value, which is null after
    // selectCountry.
    if (underpointer)
        userselect = underpointer;
    underpointer = beforepick;
    beforepick = nullptr;
}

void SDLMapView::drawWars()
{
    // In step with the blinking gauges: shown for half a second, hidden for the next.
    if (!screen || SDLTicks::isBlinkHidden())
        return;
    const Uint32 red = SDLColors::Color2Uint(SDLColors::red);
    for (const auto& entry : countries)
    {
        SDLCountry* country = entry.second;
        if (!country->isOnMap())
            continue;
        // A war known to both sides is drawn from both ends.
        for (Country* other : country->getWars())
        {
            // A save may name a country that has no place on the map (or none at all): nothing to join.
            SDLCountry* enemy = dynamic_cast<SDLCountry*>(other);
            if (!enemy || !enemy->isOnMap())
                continue;
            SDLPixels::drawLine(screen, country->getCenterX(), country->getCenterY(), enemy->getCenterX(),
                                enemy->getCenterY(), red);
        }
    }
}

void SDLMapView::drawTransits()
{
    if (!screen || !world)
        return;
    // Positions are worked out in game time, the same clock the transits' start and end stamps
    // use.
    const long long now = world->getTime();
    for (Transit* transit : world->getTransits())
    {
        int x = 0;
        int y = 0;
        if (!transitPosition(*transit, now, x, y))
            continue;
        const SDL_Color color = transit->owner == Transit::ZUNO ? SDLColors::white : SDLColors::red;
        // Forces in flight are white when ZUNO owns them and red otherwise.
        SDLPixels::drawBox(screen, x, y, SDLColors::Color2Uint(color), transit->amount, 4);
    }
    for (Missile* missile : world->getMissiles())
    {
        int x = 0;
        int y = 0;
        if (!transitPosition(*missile, now, x, y))
            continue;
        // Missiles are yellow when ZUNO owns them and green otherwise, with the nuke picture drawn
        // beside each box.
        const SDL_Color color = missile->owner == Transit::ZUNO ? SDLColors::yellow : SDLColors::green;
        SDLPixels::drawBox(screen, x, y, SDLColors::Color2Uint(color), missile->amount, 4);
        // The warhead sits with its bottom-right corner on the box.
        if (SDL_Surface* icon_nuke = resources.picture(SDLResources::IMAGE_NUKE))
        {
            // The icon's bottom-right corner lands on the point the box was drawn at.
            SDL_Rect at = {static_cast<Sint16>(x - icon_nuke->w), static_cast<Sint16>(y - icon_nuke->h), 0,
                           0};
            SDL_BlitSurface(icon_nuke, nullptr, screen, &at);
        }
    }
}

bool SDLMapView::transitPosition(const Transit& transit, long long now, int& x, int& y)
{
    // A save may name countries that do not exist or have no place on the map.
    const SDLCountry* from = dynamic_cast<const SDLCountry*>(transit.from);
    const SDLCountry* to = dynamic_cast<const SDLCountry*>(transit.to);
    if (!from || !to || !from->isOnMap() || !to->isOnMap())
        return false;
    const long long x1 = from->getCenterX();
    const long long y1 = from->getCenterY();
    const long long x2 = to->getCenterX();
    const long long y2 = to->getCenterY();
    const long long duration = transit.endtimestamp - transit.starttimestamp;
    // A loaded transit may take no time at all (it is then already there) or be read before its start
    // or after its end: keep it on its way between the two countries.
    if (duration <= 0)
    {
        x = static_cast<int>(x2);
        y = static_cast<int>(y2);
        return true;
    }
    // Elapsed is clamped to 0..duration. From (100, 50) to (300, 150), starting at 10 and ending
    // at 20, a time of 15 gives elapsed 5, so x = 100 + 200 * 5 / 10 = 200 and y = 50 + 100 * 5 /
    // 10 = 100.
    const long long elapsed = std::min(std::max(now - transit.starttimestamp, 0LL), duration);
    // The arithmetic stays in long long so the product of distance and elapsed time does not
    // overflow before the division.
    x = static_cast<int>(x1 + (x2 - x1) * elapsed / duration);
    y = static_cast<int>(y1 + (y2 - y1) * elapsed / duration);
    return true;
}

SDLCountry* SDLMapView::getCountryByColor(Uint32 color) const
{
    auto it = countries.find(color);
    // Null for a colour no country has, such as the sea's.
    return it == countries.end() ? nullptr : it->second;
}

long SDLMapView::maskColorAt(int px, int py) const
{
    SDL_Surface* background = resources.picture(SDLResources::IMAGE_MAP);
    SDL_Surface* worldmask = resources.picture(SDLResources::IMAGE_MASK);
    if (!screen || !background || !worldmask)
        return -1;
    // Moves into the mask's coordinates with the same centring that drawMap uses for the
    // background.
    int mx = px - (screen->w - background->w) / 2;
    int my = py - (screen->h - background->h) / 2;
    // Row 0 and column 0 of the mask count as outside, as does anything at or past its width or
    // height.
    if (!(0 < mx && mx < worldmask->w && 0 < my && my < worldmask->h))
        return -1;
    // Returned as long so that -1 stays apart from every 24-bit colour.
    return maskColor(worldmask, mx, my);
}

Uint32 SDLMapView::maskColor(SDL_Surface* mask, int x, int y)
{
    if (!mask)
        return 0;
    // Through the mask's own format: the raw bytes read as 0xRRGGBB only for one byte order.
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(SDLPixels::getPixel(mask, x, y), mask->format, &r, &g, &b);
    // Packed as 0xRRGGBB, the form of the colour codes that bind stores.
    return static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 | b;
}

} // namespace ZUNO
