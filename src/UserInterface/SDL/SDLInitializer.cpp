#include "UserInterface/SDL/SDLInitializer.h"

#include "Logger.h"
#include "UserInterface/SDL/SDLAudioManager.h"
#include "UserInterface/SDL/SDLClock.h"
#include "UserInterface/SDL/SDLCountry.h"
#include "UserInterface/SDL/SDLStopRequest.h"
#include "UserInterface/SDL/SDLUserInterface.h"
#include "World.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <string>

namespace ZUNO
{

namespace
{

// The video drivers that open a real window, tried in order when SDL_VIDEODRIVER names none. Left to
// itself SDL would go on to the framebuffer console or draw the game as text in the terminal (aalib,
// caca); those run only when SDL_VIDEODRIVER asks for them by name.
const char* const WINDOW_DRIVERS[] = {"x11"};

// Why none of them started, in the player's terms.
std::string missingDisplay()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return "no display (DISPLAY is empty)";
    return std::string("the display ") + display + " cannot be opened";
}

} // namespace

SDLInitializer::SDLInitializer(int width, int height, int bpp) : w(width), h(height), b(bpp) {}

SDLInitializer::~SDLInitializer()
{
    SDL_Quit();
}

void SDLInitializer::initialize()
{
    ZUNO_LOG(INFO) << "Initializing with SDLInitializer" << std::endl;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked)
    {
        if (initSDL() == -1)
        {
            ZUNO_LOG(ERROR) << "ERROR: Can't initialize SDL! (" << SDL_GetError() << ")" << std::endl;
            std::exit(1);
        }
    }
    else if (!initWindowDriver())
    {
        ZUNO_LOG(ERROR) << "ERROR: Can't open a window: " << missingDisplay()
                        << "; set DISPLAY to an X server, or play zuno-console in the terminal" << std::endl;
        std::exit(3);
    }
    SDLStopRequest::install();
    if (initTTF() == -1)
    {
        ZUNO_LOG(ERROR) << "ERROR: Can't initialize SDL_TTF!" << std::endl;
        std::exit(2);
    }
    SDL_WM_SetCaption("Z.U.N.O.", "Z.U.N.O.");
    screen = openWindow(w, h, b, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (!screen)
    {
        ZUNO_LOG(ERROR) << "ERROR: Can't set video mode " << w << "x" << h << "/" << b << std::endl;
        std::exit(3);
    }
}

IClock* SDLInitializer::createClock()
{
    return new SDLClock();
}

Country* SDLInitializer::createCountry(std::string code)
{
    SDLCountry* country = new SDLCountry(code);
    country->setScreen(screen);
    return country;
}

IUserInterface* SDLInitializer::createUI()
{
    return new SDLUserInterface(screen);
}

World* SDLInitializer::createWorld()
{
    return new World(this);
}

IAudioManager* SDLInitializer::createAudioManager()
{
    return SDLAudioManager::instance();
}

bool SDLInitializer::initWindowDriver()
{
    for (const char* driver : WINDOW_DRIVERS)
    {
        setenv("SDL_VIDEODRIVER", driver, 1);
        if (initSDL() == 0)
            return true;
    }
    unsetenv("SDL_VIDEODRIVER");
    return false;
}

int SDLInitializer::initSDL()
{
    // Video only: the audio manager opens the sound itself and plays on without it.
    return SDL_Init(SDL_INIT_VIDEO);
}

int SDLInitializer::initTTF()
{
    return TTF_Init();
}

SDL_Surface* SDLInitializer::openWindow(int width, int height, int bpp, Uint32 flags)
{
    return SDL_SetVideoMode(width, height, bpp, flags);
}

} // namespace ZUNO
