#pragma once

#include "Country.h"

#include <SDL.h>

#include <string>

namespace ZUNO
{

// A country of the graphical game: where it sits on the map, its colour in the mask
// picture and its highlight picture.
class SDLCountry : public Country
{
public:
    explicit SDLCountry(const std::string& code);
    ~SDLCountry() override;

    void setCenter(int x, int y);
    int getCenterX() const;
    int getCenterY() const;
    // 0xRRGGBB of the country in the mask picture.
    void setColorCode(Uint32 color);
    Uint32 getColorCode() const;
    void setScreen(SDL_Surface* surface);

    // Loads the highlight and overlay pictures; 1 when all are there, else 0.
    int loadImage();

    // Simulation, then the country's drawing on the map.
    void update(int dt) override;
    // Overlays drawn under everything else, before the world update.
    void preupdate();
    // The highlight picture, for the country under the pointer.
    void drawMask();

private:
    Uint32 colorcode = 0;
    int centerx = 90;
    int centery = 90;
    SDL_Surface* screen = nullptr;
    SDL_Surface* image = nullptr;
    SDL_Surface* warmask = nullptr;
    SDL_Surface* nukemask = nullptr;
};

} // namespace ZUNO
