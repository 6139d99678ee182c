#pragma once

#include "UserInterface/SDL/SDLWidget.h"

#include <array>
#include <string>

namespace ZUNO
{

class Country;
class SDLUserInterface;

// The read-only box at the bottom left with the figures of the country under the pointer. Writing
// thirteen lines of text costs more than a frame should, so they are looked at every third frame only, and
// rewritten only when one of them has changed.
class SDLCountryInfo final : public SDLWidget
{
public:
    SDLCountryInfo();
    ~SDLCountryInfo() override;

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

    SDL_Surface* data = nullptr;
    SDLBlendCache datacache;
    // The rows that data shows.
    std::array<std::string, ROWS> written;
    // Counts the calls of update.
    int skipper = 0;
    // Looked up from the driver on first use and kept.
    SDLUserInterface* ui = nullptr;
};

} // namespace ZUNO
