/*
 * Shared base of the screen widgets: initialize keeps the place and font and takes the screen from
 * the graphical user interface, and the draw helpers later copy surfaces there, either directly or
 * through a blend cache. An owned background is freed when replaced or destroyed; a linked one
 * never is.
 */
#include "UserInterface/SDL/SDLWidget.h"

#include "Logger.h"
#include "UserInterface/SDL/SDLUserInterface.h"

namespace ZUNO
{

SDLWidget::SDLWidget(const char* name) : name(name)
{
    ZUNO_LOG(DEBUG) << name << " created" << std::endl;
}

SDLWidget::~SDLWidget()
{
    if (background && !bglink)
        SDL_FreeSurface(background);
}

void SDLWidget::initialize(int x, int y, TTF_Font* font)
{
    mx = x;
    my = y;
    mfont = font;
    screen = SDLUserInterface::driverScreen();
    ZUNO_LOG(DEBUG) << name << " initialized at " << x << ":" << y << std::endl;
}

void SDLWidget::setBackground(SDL_Surface* surface, bool link)
{
    // Setting the same owned surface again must not free the one that is about to be kept.
    if (background && !bglink && background != surface)
        SDL_FreeSurface(background);
    background = surface;
    bglink = link;
    // The cache may still hold the blit of the old picture.
    backgroundcache.forget();
}

int SDLWidget::getBackgroundWidth() const
{
    return background ? background->w : 0;
}

int SDLWidget::getBackgroundHeight() const
{
    return background ? background->h : 0;
}

void SDLWidget::setScreen(SDL_Surface* surface)
{
    screen = surface;
}

void SDLWidget::drawAtPlace(SDL_Surface* surface) const
{
    // Nothing is drawn without a screen, as before initialize or when the driver has none.
    if (!surface || !screen)
        return;
    SDL_Rect at = {static_cast<Sint16>(mx), static_cast<Sint16>(my), 0, 0};
    SDL_BlitSurface(surface, nullptr, screen, &at);
}

void SDLWidget::drawAtPlace(SDL_Surface* surface, SDLBlendCache& cache) const
{
    if (surface && screen)
        cache.blit(surface, screen, mx, my);
}

SDL_Surface* SDLWidget::createOverlay(const char* what) const
{
    int w = getBackgroundWidth();
    int h = getBackgroundHeight();
    if (!background)
    {
        // Without a background, a widget at (1000, 600) on a 1280x720 screen gets a 280x120
        // overlay; a place at or past the edge gives a size of zero or less and no overlay.
        w = screen ? screen->w - mx : 0;
        h = screen ? screen->h - my : 0;
    }
    if (w <= 0 || h <= 0)
        return nullptr;
    // Per-pixel alpha in the top byte, cleared to transparent.
    SDL_Surface* overlay = SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, w, h, 32, 0x00ff0000,
                                                0x0000ff00, 0x000000ff, 0xff000000);
    if (!overlay)
    {
        ZUNO_LOG(ERROR) << "ERROR: Can't create SDL surface for " << what << "!" << std::endl;
        return nullptr;
    }
    SDL_FillRect(overlay, nullptr, 0);
    return overlay;
}

} // namespace ZUNO
