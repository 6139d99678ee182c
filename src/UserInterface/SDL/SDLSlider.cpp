/*
 * Lets the player choose an amount by clicking along a horizontal track inside a framed prompt,
 * showing the chosen number beside it and confirming with an OK label. It owns three child widgets
 * and lays them out from the frame's background size. So initialize must run after the background
 * is known, and setMaxValue must run after initialize. update redraws the frame, the bar at the
 * current value, the OK label and the number. click either changes the value or reports where the
 * press landed.
 */
#include "UserInterface/SDL/SDLSlider.h"

#include "Logger.h"
#include "UserInterface/SDL/SDLColors.h"
#include "UserInterface/SDL/SDLInfoBar.h"

#include <cstdio>

namespace ZUNO
{

// The three children are owned here and deleted in the destructor.
SDLSlider::SDLSlider() : bar(new SDLInfoBar()), okbutton(new SDLLabel()), numeric(new SDLLabel())
{
    setAlign(CENTER, TOP);
    ZUNO_LOG(DEBUG) << "SDLSlider created" << std::endl;
}

SDLSlider::~SDLSlider()
{
    delete bar;
    delete okbutton;
    delete numeric;
}

void SDLSlider::initialize(int x, int y, TTF_Font* font)
{
    SDLLabel::initialize(x, y, font);
    int bw = getBackgroundWidth();
    int bh = getBackgroundHeight();
    // The positions are fractions of the frame. With a frame 200 wide, the bar starts 20 px in,
    // the number sits 180 px in, and both sit at mid-height.
    bar->initialize(x + bw / 10, y + bh * 5 / 10, SDLColors::Color2Uint(SDLColors::white));
    okbutton->initialize(x + bw / 2 - 20, y + bh - 20, font);
    numeric->initialize(x + bw * 9 / 10, y + bh * 5 / 10, font);
}

void SDLSlider::setMaxValue(long max)
{
    // The bar spans 80% of the current background width, matching the clickable track in click.
    bar->setSize(10, getBackgroundWidth() * 8 / 10, max);
    maxvalue = max;
}

void SDLSlider::setValue(long v)
{
    value = v;
}

long SDLSlider::getValue() const
{
    return value;
}

void SDLSlider::setWidth(int thickness)
{
    bar->setWidth(thickness);
}

void SDLSlider::setScreen(SDL_Surface* surface)
{
    SDLLabel::setScreen(surface);
    bar->setScreen(surface);
    okbutton->setScreen(surface);
    numeric->setScreen(surface);
}

void SDLSlider::update(const char* prompt)
{
    SDLLabel::update(prompt);
    bar->update(value);
    okbutton->update("OK");
    char s[16];
    std::snprintf(s, sizeof(s), "%ld", value);
    numeric->update(s);
}

long SDLSlider::click(int x, int y)
{
    int bw = getBackgroundWidth();
    int bh = getBackgroundHeight();
    // The track runs from 10% to 90% of the frame width. Example: getX 0 and width 200 give left
    // 20 and right 180. A press at x 100 with maxvalue 100 gives (80*100)/160 = 50.
    long long left = getX() + bw / 10;
    long long right = getX() + bw * 9 / 10;
    // OK is tested first, so a press on it returns the value and leaves it unchanged.
    if (okbutton->isInside(x, y))
        return value;
    // The hit band runs from 40% to 60% of the frame height, plus 10 px below, so the bar's
    // thickness is included.
    if (left <= x && x <= right && getY() + bh * 4 / 10 <= y && y <= getY() + bh * 6 / 10 + 10)
    {
        // A track without width (no frame picture) cannot be divided by.
        if (right > left)
            value = static_cast<long>((x - left) * static_cast<long long>(maxvalue) / (right - left));
    }
    // A press on the track still returns -1, so the caller keeps the slider open.
    return SDLLabel::isInside(x, y) ? -1 : -2;
}

} // namespace ZUNO
