/*
 * Draws a label: the widget's background every call, then its text and optional shadow. The text
 * is rendered with SDL_ttf only when it differs from the text last given, and forgetText clears
 * the renderings and the remembered text. setActive and setShadow call forgetText, so the next
 * update renders again with the new colour or shadow. Alignment places the text inside the
 * background box, and the offset is added after that. The result is stored in dst, which isInside
 * and getTextRect read.
 */
#include "UserInterface/SDL/SDLLabel.h"

#include "Profiler.h"
#include "UserInterface/SDL/SDLColors.h"
#include "UserInterface/SDL/SDLTicks.h"

namespace ZUNO
{

SDLLabel::SDLLabel() : SDLWidget("SDLLabel"), textcolor(SDLColors::green), inactivetextcolor(SDLColors::gray)
{
}

SDLLabel::~SDLLabel()
{
    if (text)
        SDL_FreeSurface(text);
    if (shadow)
        SDL_FreeSurface(shadow);
}

void SDLLabel::setAlign(HAlign h, VAlign v)
{
    halign = h;
    valign = v;
}

void SDLLabel::setOffset(int x, int y)
{
    xoffset = x;
    yoffset = y;
}

void SDLLabel::setShadow(bool on)
{
    shadowed = on;
    // The shadow is made at render time, so the current renderings are dropped.
    forgetText();
}

void SDLLabel::setBlinking(bool blink)
{
    blinking = blink;
}

void SDLLabel::setInactiveTextColor(SDL_Color color)
{
    inactivetextcolor = color;
}

void SDLLabel::setActive(bool active)
{
    // An unchanged state returns early, so the text is not rendered again needlessly.
    if (active == isactive)
        return;
    isactive = active;
    // The next text given is rendered again, in the other colour.
    forgetText();
}

bool SDLLabel::isActive() const
{
    return isactive;
}

void SDLLabel::update(const char* newtext)
{
#ifdef PROFILING
    Profiler profiler("SDLLabel::update", false);
#endif
    // In the hidden half of the blink even the background is skipped.
    if (blinking && SDLTicks::isBlinkHidden())
        return;

    // The background goes first so the shadow and text land on top of it.
    drawBackground();

    TTF_Font* mfont = getFont();
    // A null text skips this block and reuses the last rendering. After forgetText, lasttext is
    // empty, so any non-empty text renders here.
    if (newtext && lasttext != newtext)
    {
        forgetText();
        // No font or no text: the label keeps only its background.
        if (mfont && newtext[0] != '\0')
        {
            // The colour is chosen now from isactive, which is why setActive has to forget the
            // rendering.
            text = TTF_RenderText_Solid(mfont, newtext, isactive ? textcolor : inactivetextcolor);
            if (shadowed)
                shadow = TTF_RenderText_Solid(mfont, newtext, SDLColors::black);
            // Counts one for each text rendered, whether or not a shadow was rendered with it.
            rendercount += 1;
        }
        // Stored even when nothing was rendered, so the same text is not tried again until
        // forgetText runs.
        lasttext = newtext;
    }

    const int mx = getX();
    const int my = getY();
    int bw = getBackgroundWidth();
    int bh = getBackgroundHeight();
    int tw = text ? text->w : 0;
    int th = text ? text->h : 0;
    int x = mx;
    // Centred: a background 100 wide and a text 40 wide put the text at mx + 50 - 20, that is mx +
    // 30.
    if (halign == CENTER)
        x = mx + bw / 2 - tw / 2;
    else if (halign == RIGHT)
        x = mx + bw - tw;
    int y = my;
    if (valign == MIDDLE)
        y = my + bh / 2 - th / 2;
    else if (valign == BOTTOM)
        y = my + bh - th;
    // The offset shifts the aligned position; it does not take part in the alignment.
    dst.x = static_cast<Sint16>(x + xoffset);
    dst.y = static_cast<Sint16>(y + yoffset);
    dst.w = static_cast<Uint16>(tw);
    dst.h = static_cast<Uint16>(th);

    SDL_Surface* screen = getScreen();
    if (shadow && screen)
    {
        // The shadow is blitted before the text so the text covers all but its lower-right pixel
        // edge.
        SDL_Rect at = {static_cast<Sint16>(dst.x + 1), static_cast<Sint16>(dst.y + 1), 0, 0};
        SDL_BlitSurface(shadow, nullptr, screen, &at);
    }
    if (text && screen)
    {
        // SDL clips the rectangle it is given; keep dst as the place of the whole text.
        SDL_Rect at = dst;
        SDL_BlitSurface(text, nullptr, screen, &at);
    }
}

bool SDLLabel::isInside(int x, int y) const
{
    const SDL_Surface* background = getBackground();
    if (!background && !text)
        return false;
    // Inclusive on both edges; a point over either the background or the drawn text counts.
    if (background && getX() <= x && x <= getX() + background->w && getY() <= y &&
        y <= getY() + background->h)
        return true;
    if (text && dst.x <= x && x <= dst.x + text->w && dst.y <= y && y <= dst.y + text->h)
        return true;
    return false;
}

void SDLLabel::forgetText()
{
    if (text)
        SDL_FreeSurface(text);
    text = nullptr;
    if (shadow)
        SDL_FreeSurface(shadow);
    shadow = nullptr;
    // An empty lasttext makes the next non-empty text given render again.
    lasttext.clear();
}

} // namespace ZUNO
