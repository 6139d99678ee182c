#include "UserInterface/SDL/SDLInitializer.h"

#include "Logger.h"
#include "UserInterface/SDL/SDLAudioManager.h"
#include "UserInterface/SDL/SDLClock.h"
#include "UserInterface/SDL/SDLCountry.h"
#include "UserInterface/SDL/SDLUserInterface.h"
#include "World.h"

#include <SDL_ttf.h>

#include <cstdlib>

namespace ZUNO
{

SDLInitializer::SDLInitializer(int width, int height, int bpp) : w(width), h(height), b(bpp) {}

SDLInitializer::~SDLInitializer()
{
    SDL_Quit();
}

void SDLInitializer::initialize()
{
    ZUNO_LOG(INFO) << "Initializing with SDLInitializer" << std::endl;
    if (initSDL() == -1)
    {
        ZUNO_LOG(ERROR) << "ERROR: Can't initialize SDL!" << std::endl;
        std::exit(1);
    }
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

int SDLInitializer::initSDL()
{
    return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO);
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
