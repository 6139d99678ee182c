#pragma once

#include "UserInterface/SDL/SDLBlendCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace ZUNO
{

// What the labels, the message boxes, the country info and the action panel share: a place on the
// screen, a font, an optional background picture drawn at that place, and the surface they draw on,
// taken from the graphical user interface when the widget is placed.
class SDLWidget
{
public:
    virtual ~SDLWidget();
    SDLWidget(const SDLWidget&) = delete;
    SDLWidget& operator=(const SDLWidget&) = delete;

    // Placement; the screen is taken from the graphical user interface.
    void initialize(int x, int y, TTF_Font* font);
    // Takes ownership of the picture unless link is true (a picture shared with others).
    void setBackground(SDL_Surface* surface, bool link = false);
    int getBackgroundWidth() const;
    int getBackgroundHeight() const;
    virtual void setScreen(SDL_Surface* surface);
    SDL_Surface* getScreen() const { return screen; }

protected:
    // The class name starts the widget's log lines.
    explicit SDLWidget(const char* name);

    int getX() const { return mx; }
    int getY() const { return my; }
    TTF_Font* getFont() const { return mfont; }
    SDL_Surface* getBackground() const { return background; }
    // Copies a surface (the background, when none is given) with its top-left corner at the widget's place.
    void drawAtPlace(SDL_Surface* surface) const;
    // The same through a cache of the blit (see SDLBlendCache), for a surface drawn every frame; its owner
    // makes the cache forget when the surface's pixels change.
    void drawAtPlace(SDL_Surface* surface, SDLBlendCache& cache) const;
    void drawBackground() const { drawAtPlace(background, backgroundcache); }
    // A transparent surface to write text on, the size of the background or, without one, of the rest of
    // the screen right of and below the widget; null when there is no room, or (logged, naming what it
    // was for) when it cannot be made.
    SDL_Surface* createOverlay(const char* what) const;

private:
    const char* name;
    SDL_Surface* screen = nullptr;
    TTF_Font* mfont = nullptr;
    SDL_Surface* background = nullptr;
    // The background is drawn over much the same pixels every frame.
    mutable SDLBlendCache backgroundcache;
    // The background is shared and not freed here.
    bool bglink = false;
    int mx = 0;
    int my = 0;
};

} // namespace ZUNO
