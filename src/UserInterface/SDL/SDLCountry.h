#pragma once

#include "Country.h"
#include "UserInterface/SDL/SDLBlendCache.h"

#include <SDL.h>

#include <string>

namespace ZUNO
{

class SDLInfoBar;
class SDLLabel;

// A country of the graphical game: where it sits on the map, its colour in the mask picture, and how it
// draws itself: seven gauges and its code at its centre, the ZUNO icon, the radioactivity and war overlays
// and the highlight picture.
class SDLCountry : public Country
{
public:
    explicit SDLCountry(const std::string& code);
    ~SDLCountry() override;

    void setCenter(int x, int y);
    int getCenterX() const;
    int getCenterY() const;
    // 0xRRGGBB of the country in the mask picture; 0 (the mask's black) until the map table binds it.
    void setColorCode(Uint32 color);
    Uint32 getColorCode() const;
    // True once the map table has given the country its place; only then is it drawn on the map.
    bool isOnMap() const;
    // Re-points the country and its gauges and labels at a new surface.
    void setScreen(SDL_Surface* surface);

    // Loads the highlight and the two overlay pictures; 1 when all three are there, else 0.
    int loadImage();
    // Places the gauges and labels around the centre; run by the first update.
    void initialize();

    // Simulation, then the gauges, the ZUNO icon and the code.
    void update(int dt) override;
    // Radioactivity and war overlays, drawn over the map before everything else.
    void preupdate();
    // The same onto another surface of the screen's size (the map view keeps the map with them drawn).
    void preupdate(SDL_Surface* target);
    // What preupdate draws now, as a number: 0 when nothing, otherwise the glow's alpha and whether the war
    // overlay shows. The same number, the same pixels.
    Uint32 overlayState() const;
    // The highlight picture, for the country under the pointer.
    void drawMask();
    // Feeds the seven gauges and sets which of them blink.
    void drawInfobars();

    // The gauges and the ZUNO icon, for tests that check what the map shows.
    enum Bar
    {
        POPULATION_BAR,
        IT_BAR,
        WEAPON_BAR,
        NUCLEAR_BAR,
        ZUNO_IT_BAR,
        ZUNO_WEAPON_BAR,
        ZUNO_NUCLEAR_BAR,
        BAR_COUNT
    };
    SDLInfoBar* getBar(Bar which) const;
    SDLLabel* getZunoLabel() const { return zunolabel; }
    SDLLabel* getNameLabel() const { return namelabel; }
    // The pictures as kept (null when missing): each cut down to the pixels it draws.
    SDL_Surface* getImage() const { return image; }
    SDL_Surface* getWarMask() const { return warmask; }
    SDL_Surface* getNukeMask() const { return nukemask; }

    // Where a cut-down picture lies in the map-sized picture it was cut from.
    struct Placement
    {
        int x = 0;
        int y = 0;
        int fullw = 0;
        int fullh = 0;
    };
    // Cuts a picture down to the smallest rectangle that holds every pixel that changes what is under it
    // (not fully transparent, not the colour key), keeping its format, colour key and alpha. Frees the
    // picture it is given; null stays null.
    static SDL_Surface* cropToDrawn(SDL_Surface* picture, Placement& placement);

private:
    void freeImages();
    // Draws a cut-down picture where the whole one would be drawn: centred on the screen like the map.
    void drawPlaced(SDL_Surface* picture, const Placement& placement, SDL_Surface* target) const;

    Uint32 colorcode = 0;
    int centerx = 90;
    int centery = 90;
    SDL_Surface* screen = nullptr;
    SDL_Surface* image = nullptr;
    SDL_Surface* warmask = nullptr;
    SDL_Surface* nukemask = nullptr;
    Placement imageplace;
    Placement warmaskplace;
    Placement nukemaskplace;
    // The highlight is drawn over the same pixels frame after frame while the pointer rests on the country.
    SDLBlendCache highlightcache;
    bool initialized = false;
    SDLInfoBar* populationbar = nullptr;
    SDLInfoBar* itbar = nullptr;
    SDLInfoBar* weaponbar = nullptr;
    SDLInfoBar* nuclearbar = nullptr;
    SDLInfoBar* zunoitbar = nullptr;
    SDLInfoBar* zunoweaponbar = nullptr;
    SDLInfoBar* zunonuclearbar = nullptr;
    SDLLabel* namelabel = nullptr;
    SDLLabel* zunolabel = nullptr;
};

} // namespace ZUNO
