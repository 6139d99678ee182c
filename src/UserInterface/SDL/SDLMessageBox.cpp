/*
 * Keeps each message as a rendered surface in a list, newest at the front, and draws the list
 * upward from the bottom of the box. message renders a line once and stores it; update draws the
 * background, blits lines every 16 pixels upward until the box's top is reached, and frees every
 * line that did not fit. clear and the destructor free all stored surfaces.
 */
#include "UserInterface/SDL/SDLMessageBox.h"

#include "Profiler.h"
#include "UserInterface/SDL/SDLColors.h"

namespace ZUNO
{

namespace
{
// Room assumed when the box has no background picture.
const int DEFAULT_HEIGHT = 100;
const int DEFAULT_LINE_WIDTH = 394;
const int LINE_SPACING = 16;
} // namespace

SDLMessageBox::SDLMessageBox() : SDLWidget("SDLMessageBox") {}

SDLMessageBox::~SDLMessageBox()
{
    clear();
}

void SDLMessageBox::message(const std::string& msg)
{
    SDL_Surface* line = renderText(msg);
    if (line)
        text.push_front(line);
}

void SDLMessageBox::clear()
{
    for (SDL_Surface* line : text)
        SDL_FreeSurface(line);
    text.clear();
}

void SDLMessageBox::update()
{
#ifdef PROFILING
    Profiler profiler("SDLMessageBox::update", false);
#endif
    drawBackground();
    const SDL_Surface* background = getBackground();
    SDL_Surface* screen = getScreen();
    const int my = getY();
    int x = getX() + 6;
    // The newest line sits 18 pixels above the box's bottom. For a 100-pixel background at y 0 the
    // lines land at 82, 66, 50, 34, 18 and 2; the next would be -14, which is not above the top,
    // so six lines show.
    int y = my + (background ? background->h : DEFAULT_HEIGHT) - 18;
    int width = background ? background->w - 6 : DEFAULT_LINE_WIDTH;
    if (width < 0)
        width = 0;

    auto it = text.begin();
    while (it != text.end() && y > my)
    {
        if (screen)
        {
            // The clip width cuts off the right end of lines wider than the box.
            SDL_Rect clip = {0, 0, static_cast<Uint16>(width), static_cast<Uint16>((*it)->h)};
            dst.x = static_cast<Sint16>(x);
            dst.y = static_cast<Sint16>(y);
            // The blit is given a copy, so whatever it writes back into its destination rectangle
            // never reaches dst.
            SDL_Rect at = dst;
            SDL_BlitSurface(*it, &clip, screen, &at);
        }
        y -= LINE_SPACING;
        ++it;
    }
    // Everything older has scrolled off the top: it never comes back.
    while (it != text.end())
    {
        SDL_FreeSurface(*it);
        it = text.erase(it);
    }
}

SDL_Color SDLMessageBox::colorOf(const std::string& msg)
{
    // The words are tested in this order, so a message holding both "WARNING:" and "ERROR:" is
    // yellow; a message with none of them is green.
    if (msg.find("WARNING:") != std::string::npos)
        return SDLColors::yellow;
    if (msg.find("ERROR:") != std::string::npos)
        return SDLColors::red;
    if (msg.find("WAR:") != std::string::npos)
        return SDLColors::red;
    if (msg.find("NEWS:") != std::string::npos)
        return SDLColors::white;
    return SDLColors::green;
}

SDL_Surface* SDLMessageBox::renderText(const std::string& msg)
{
    // Null is returned without a font or for an empty message, and message() then stores nothing.
    if (!getFont() || msg.empty())
        return nullptr;
    return TTF_RenderText_Solid(getFont(), msg.c_str(), colorOf(msg));
}

} // namespace ZUNO
