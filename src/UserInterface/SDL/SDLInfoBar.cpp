/*
 * Draws a solid gauge whose length is the value times a scale set by setSize, kept as a surface in
 * the screen's format. That surface is built again only when the value changes or setScreen drops
 * it. initialize must run first to give the anchor, fill colour and screen. Each update paints a
 * grey rectangle one pixel larger than the bar and blits the bar over it, which leaves the border.
 * Mirrored bars grow left or up from the anchor instead of right or down.
 */
#include "UserInterface/SDL/SDLInfoBar.h"

#include "Logger.h"
#include "Profiler.h"
#include "UserInterface/SDL/SDLColors.h"
#include "UserInterface/SDL/SDLTicks.h"
#include "UserInterface/SDL/SDLUserInterface.h"

namespace ZUNO
{

namespace
{
// Longer than any screen side; keeps absurd values from allocating huge surfaces or
// overflowing SDL's 16-bit rectangles.
const int MAX_BAR_LENGTH = 8192;
} // namespace

SDLInfoBar::SDLInfoBar()
{
    ZUNO_LOG(DEBUG) << "SDLInfoBar created" << std::endl;
}

SDLInfoBar::~SDLInfoBar()
{
    if (bar)
        SDL_FreeSurface(bar);
}

void SDLInfoBar::initialize(int x, int y, Uint32 fillcolor)
{
    mx = x;
    my = y;
    color = fillcolor;
    screen = SDLUserInterface::driverScreen();
    ZUNO_LOG(DEBUG) << "SDLInfoBar initialized at " << x << ":" << y << std::endl;
}

void SDLInfoBar::setSize(int thickness, int length, long maxvalue)
{
    w = thickness;
    // Pixels per unit of value: length 100 with maxvalue 50 gives 2, so a value of 30 draws 60
    // pixels; a maxvalue of 0 gives 0, so every bar shrinks to the one-pixel minimum.
    ratio = maxvalue != 0 ? static_cast<float>(length) / static_cast<float>(maxvalue) : 0.0f;
}

void SDLInfoBar::setDirection(Direction d)
{
    direction = d;
}

void SDLInfoBar::setMirrored(bool mirror)
{
    mirrored = mirror;
}

void SDLInfoBar::setBlinking(bool blink)
{
    blinking = blink;
}

void SDLInfoBar::setWidth(int thickness)
{
    w = thickness;
}

void SDLInfoBar::setScreen(SDL_Surface* surface)
{
    screen = surface;
    // The bar was made in the old surface's format; build it again for the new one.
    if (bar)
        SDL_FreeSurface(bar);
    bar = nullptr;
}

long SDLInfoBar::getValue() const
{
    return lastval;
}

void SDLInfoBar::update(long value)
{
#ifdef PROFILING
    Profiler profiler("SDLInfoBar::update", false);
#endif
    // Nothing is drawn here, and lastval and the kept bar stay as they were.
    if (value <= 0)
        return;
    // In the hidden half of the blink the call draws nothing and leaves the kept bar untouched.
    if (blinking && SDLTicks::isBlinkHidden())
        return;
    if (!screen)
        return;

    if (!bar || value != lastval)
    {
        if (bar)
            SDL_FreeSurface(bar);
        bar = nullptr;
        float exact = static_cast<float>(value) * ratio;
        // The clamp is compared as a float before the cast, so a huge value never reaches an int
        // conversion.
        int length = exact >= static_cast<float>(MAX_BAR_LENGTH) ? MAX_BAR_LENGTH : static_cast<int>(exact);
        // A small positive value still shows: value 1 at ratio 0.3 gives 0.3, cast to 0, raised to
        // 1.
        if (length < 1)
            length = 1;
        int thickness = w < 1 ? 1 : w;
        int bw = direction == HORIZONTAL ? length : thickness;
        int bh = direction == HORIZONTAL ? thickness : length;
        SDL_PixelFormat* f = screen->format;
        // Built with the screen's flags and pixel masks so that the blit below needs no
        // conversion.
        bar = SDL_CreateRGBSurface(screen->flags, bw, bh, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask,
                                   f->Amask);
        if (!bar)
            ZUNO_LOG(ERROR) << "ERROR: Can't create SDL surface for InfoBar!" << std::endl;
        else
            SDL_FillRect(bar, nullptr, color);
        // Set even when creation failed; the null bar then forces another attempt on the next
        // call.
        lastval = value;
    }

    if (!bar)
        return;
    int x = mx;
    int y = my;
    if (mirrored)
    {
        // Mirrored, the anchor is the far end: a horizontal bar 60 wide anchored at x 200 starts
        // at 140.
        if (direction == HORIZONTAL)
            x = mx - bar->w;
        else
            y = my - bar->h;
    }
    dst.x = static_cast<Sint16>(x);
    dst.y = static_cast<Sint16>(y);
    dst.w = static_cast<Uint16>(bar->w);
    dst.h = static_cast<Uint16>(bar->h);
    SDL_Rect frame = {static_cast<Sint16>(x - 1), static_cast<Sint16>(y - 1), static_cast<Uint16>(bar->w + 2),
                      static_cast<Uint16>(bar->h + 2)};
    SDL_FillRect(screen, &frame, SDLColors::Color2Uint(SDLColors::gray));
    // SDL_BlitSurface clips the rectangle it is given, so a copy is passed and dst keeps the bar's
    // full place.
    SDL_Rect at = dst;
    SDL_BlitSurface(bar, nullptr, screen, &at);
}

bool SDLInfoBar::isInside(int x, int y) const
{
    if (!bar)
        return false;
    // Measured from the anchor with both edges inclusive; false until a bar has been built.
    return mx <= x && x <= mx + bar->w && my <= y && y <= my + bar->h;
}

} // namespace ZUNO
