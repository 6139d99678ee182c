#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

namespace ZUNO
{

class Country;
class SDLUserInterface;

// The read-only box at the bottom left with the figures of the country under the pointer. Writing
// thirteen lines of text costs more than a frame should, so they are rewritten every third frame only.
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

    // Draws the box with the country's figures as last written.
    void update(Country* country);

    // The text one row of the box shows for a country (rows 0 to ROWS - 1).
    static std::string rowText(const Country& country, int row);
    static const int ROWS = 13;
    SDL_Surface* getData() const { return data; }

private:
    // Writes the rows on a fresh transparent surface.
    void writeData(const Country& country);
    SDLUserInterface* getInterface();

    SDL_Surface* screen = nullptr;
    TTF_Font* mfont = nullptr;
    SDL_Surface* background = nullptr;
    SDL_Surface* data = nullptr;
    int mx = 0;
    int my = 0;
    // Counts the calls of update.
    int skipper = 0;
    // Looked up from the driver on first use and kept.
    SDLUserInterface* ui = nullptr;
};

} // namespace ZUNO
