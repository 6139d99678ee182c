#pragma once

#include "IInitializer.h"

#include <SDL.h>

#include <string>

namespace ZUNO
{

// Starts SDL, opens the window and builds the graphical kinds of clock, country, user
// interface and audio manager for the driver. Shuts SDL down when destroyed.
class SDLInitializer : public IInitializer
{
public:
    SDLInitializer(int width, int height, int bpp);
    ~SDLInitializer() override;

    // Ends the process with status 1, 2 or 3 when SDL, SDL_ttf or the window cannot start.
    void initialize() override;
    IClock* createClock() override;
    Country* createCountry(std::string code) override;
    IUserInterface* createUI() override;
    World* createWorld() override;
    IAudioManager* createAudioManager() override;

    SDL_Surface* getScreen() const { return screen; }

protected:
    // The three start-up steps, each a single library call (tests stand in failing ones).
    virtual int initSDL();
    virtual int initTTF();
    virtual SDL_Surface* openWindow(int width, int height, int bpp, Uint32 flags);

private:
    SDL_Surface* screen = nullptr;
    int w = 0;
    int h = 0;
    int b = 0;
};

} // namespace ZUNO
