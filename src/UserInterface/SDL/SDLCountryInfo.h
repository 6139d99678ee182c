#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

namespace ZUNO
{

class Country;

// The read-only box at the bottom left with the figures of the country under the pointer.
class SDLCountryInfo final
{
public:
    SDLCountryInfo();
    ~SDLCountryInfo();
    SDLCountryInfo(const SDLCountryInfo&) = delete;
    SDLCountryInfo& operator=(const SDLCountryInfo&) = delete;

    // Placement; the screen is taken from the graphical user interface.
    void initialize(int x, int y, TTF_Font* font);
    // Takes ownership of the picture.
    void setBackground(SDL_Surface* surface);
    void setScreen(SDL_Surface* surface);
    int getBackgroundWidth() const;
    int getBackgroundHeight() const;

    void update(Country* country);

private:
    SDL_Surface* screen = nullptr;
    TTF_Font* mfont = nullptr;
    SDL_Surface* background = nullptr;
    int mx = 0;
    int my = 0;
};

} // namespace ZUNO
