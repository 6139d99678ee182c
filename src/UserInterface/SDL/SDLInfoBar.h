#pragma once

#include <SDL.h>

namespace ZUNO
{

// A solid gauge whose length follows a value, with a one-pixel grey border; the map
// draws seven of them at every country.
class SDLInfoBar final
{
public:
    enum Direction
    {
        HORIZONTAL = 0,
        VERTICAL = 1
    };

    SDLInfoBar();
    ~SDLInfoBar();
    SDLInfoBar(const SDLInfoBar&) = delete;
    SDLInfoBar& operator=(const SDLInfoBar&) = delete;

    // Anchor and fill pixel value; the screen is taken from the graphical user interface.
    void initialize(int x, int y, Uint32 fillcolor);
    // thickness in pixels; maxvalue maps to length pixels.
    void setSize(int thickness, int length, long maxvalue);
    void setDirection(Direction d);
    void setMirrored(bool mirror);
    void setBlinking(bool blink);
    void setWidth(int thickness);
    void setScreen(SDL_Surface* surface);
    long getValue() const;

    // Draws the bar for value; values of 0 or less draw nothing.
    void update(long value);
    bool isInside(int x, int y) const;

    SDL_Surface* getBar() const { return bar; }

private:
    SDL_Surface* screen = nullptr;
    SDL_Surface* bar = nullptr;
    int mx = 0;
    int my = 0;
    int w = 6;
    float ratio = 1.0f;
    Direction direction = HORIZONTAL;
    Uint32 color = 0;
    long lastval = 0;
    bool mirrored = false;
    bool blinking = false;
    SDL_Rect dst = {0, 0, 0, 0};
};

} // namespace ZUNO
