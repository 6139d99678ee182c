#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

namespace ZUNO
{

class Country;
class SDLCountry;
class SDLResources;
class Transit;
class World;

// The world map: the countries found by their colour on the mask, the country under the pointer, the
// pick of a second country for the action panel, and what is drawn over the map (the countries'
// gauges and highlight, the lines between countries at war, the forces on their way).
class SDLMapView
{
public:
    explicit SDLMapView(const SDLResources& resources);
    ~SDLMapView();
    SDLMapView(const SDLMapView&) = delete;
    SDLMapView& operator=(const SDLMapView&) = delete;

    // Gives the world's graphical countries their places and colours, loads their pictures, and
    // ends any pending pick.
    void bind(World* world);
    // The surface to draw on, for the map and every country.
    void setScreen(SDL_Surface* screen);

    // Under the widgets: the map picture, centred on a black screen, and the countries' gauges.
    void drawMap();
    // Over the map: the wars, the forces on their way, the highlight of the country under the pointer.
    void drawOverlays();

    // The pointer moved to a window point. Off the mask nothing changes; while the action panel is
    // open the highlight stays on its country, unless a pick is pending.
    void pointerMoved(int px, int py, bool panelopen);
    // The country under the pointer (the one lit up), or null over the sea.
    SDLCountry* pointedCountry() const { return underpointer; }

    // Starts a pick: the next click on a country answers it, with the message shown meanwhile.
    void selectCountry(const std::string& message);
    // The answer of the last pick; null while a pick is pending.
    Country* selectedCountry() const { return userselect; }
    bool pickPending() const { return userselect == nullptr; }
    const std::string& pickMessage() const { return selectmessage; }
    // A click while a pick is pending: the country under the pointer answers it (over the sea it stays
    // pending), and the highlight goes back to the country lit up before the pick.
    void answerPick();

    // The country painted in that 0xRRGGBB colour of the mask, or null; never adds an entry.
    SDLCountry* getCountryByColor(Uint32 color) const;
    // 0xRRGGBB of the mask at a window point, or -1 when the point is off the map.
    long maskColorAt(int px, int py) const;
    // 0xRRGGBB of a pixel, read through the surface's own format.
    static Uint32 maskColor(SDL_Surface* mask, int x, int y);
    const std::map<Uint32, SDLCountry*>& getCountries() const { return countries; }

    // Blinking red lines between countries at war, and the armies and missiles on their way.
    void drawWars();
    void drawTransits();

private:
    // The map with the countries' overlays as drawn on a black screen, kept for what they showed: most
    // frames show what one of the last two did (the overlays change with the blink, and rarely otherwise),
    // and they then cost one plain copy of the screen. True when the screen got the picture.
    bool drawGround(SDL_Surface* map);
    void forgetGrounds(bool free);

    struct Ground
    {
        SDL_Surface* surface = nullptr;
        SDL_Surface* map = nullptr;
        std::vector<Uint32> state;
    };
    Ground grounds[2];
    int nextground = 0;
    // The countries' overlay states of this frame.
    std::vector<Uint32> groundstate;

    // Where a transit is drawn at time now, on the straight way between the two countries' centres;
    // false when either end has no place on the map.
    static bool transitPosition(const Transit& transit, long long now, int& x, int& y);

    const SDLResources& resources;
    World* world = nullptr;
    SDL_Surface* screen = nullptr;
    std::map<Uint32, SDLCountry*> countries;
    // Null exactly while a pick is pending; otherwise the last answer (at the start, the first country).
    Country* userselect = nullptr;
    std::string selectmessage;
    SDLCountry* underpointer = nullptr;
    // The country lit up when the pointer first moved during a pending pick, given back when it ends.
    SDLCountry* beforepick = nullptr;
};

} // namespace ZUNO
