#include "UserInterface/SDL/SDLMessageBox.h"

#include "Logger.h"
#include "Profiler.h"
#include "UserInterface/SDL/SDLColors.h"
#include "UserInterface/SDL/SDLUserInterface.h"

namespace ZUNO
{

namespace
{
// Room assumed when the box has no background picture.
const int DEFAULT_HEIGHT = 100;
const int DEFAULT_LINE_WIDTH = 394;
const int LINE_SPACING = 16;
} // namespace

SDLMessageBox::SDLMessageBox()
{
    ZUNO_LOG(DEBUG) << "SDLMessageBox created" << std::endl;
}

SDLMessageBox::~SDLMessageBox()
{
    clear();
    if (background)
        SDL_FreeSurface(background);
}

void SDLMessageBox::initialize(int x, int y, TTF_Font* font)
{
    mx = x;
    my = y;
    mfont = font;
    screen = SDLUserInterface::driverScreen();
    ZUNO_LOG(DEBUG) << "SDLMessageBox initialized at " << x << ":" << y << std::endl;
}

void SDLMessageBox::setBackground(SDL_Surface* surface)
{
    if (background && background != surface)
        SDL_FreeSurface(background);
    background = surface;
}

void SDLMessageBox::setScreen(SDL_Surface* surface)
{
    screen = surface;
}

int SDLMessageBox::getBackgroundWidth() const
{
    return background ? background->w : 0;
}

int SDLMessageBox::getBackgroundHeight() const
{
    return background ? background->h : 0;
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
    if (background && screen)
    {
        SDL_Rect at = {static_cast<Sint16>(mx), static_cast<Sint16>(my), 0, 0};
        SDL_BlitSurface(background, nullptr, screen, &at);
    }
    int x = mx + 6;
    int y = my + (background ? background->h : DEFAULT_HEIGHT) - 18;
    int width = background ? background->w - 6 : DEFAULT_LINE_WIDTH;
    if (width < 0)
        width = 0;

    auto it = text.begin();
    while (it != text.end() && y > my)
    {
        if (screen)
        {
            SDL_Rect clip = {0, 0, static_cast<Uint16>(width), static_cast<Uint16>((*it)->h)};
            dst.x = static_cast<Sint16>(x);
            dst.y = static_cast<Sint16>(y);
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
    if (!mfont || msg.empty())
        return nullptr;
    return TTF_RenderText_Solid(mfont, msg.c_str(), colorOf(msg));
}

} // namespace ZUNO
