#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

namespace ZUNO
{

class Country;

// The action panel a click on the map opens over the middle of the screen, for the
// country that was clicked.
class SDLCountryPanel final
{
public:
    enum PanelState
    {
        CLOSED = 0,
        OPEN = 1
    };

    SDLCountryPanel();
    ~SDLCountryPanel();
    SDLCountryPanel(const SDLCountryPanel&) = delete;
    SDLCountryPanel& operator=(const SDLCountryPanel&) = delete;

    // Placement; the screen is taken from the graphical user interface.
    void initialize(int x, int y, TTF_Font* font);
    // Takes ownership of the picture.
    void setBackground(SDL_Surface* surface);
    int getBackgroundWidth() const;
    int getBackgroundHeight() const;
    void setScreen(SDL_Surface* surface);

    void show(Country* country);
    void hide();
    bool isActive() const;
    bool isInside(int x, int y) const;
    // A press inside the panel.
    void click(int x, int y);
    void update();

    Country* getCountry() const { return lastcountry; }

private:
    Country* lastcountry = nullptr;
    SDL_Surface* screen = nullptr;
    SDL_Surface* background = nullptr;
    TTF_Font* mfont = nullptr;
    int mx = 0;
    int my = 0;
    PanelState state = CLOSED;
};

} // namespace ZUNO
