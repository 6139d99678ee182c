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

    // Ends the process with status 1, 2 or 3 when SDL (on the driver SDL_VIDEODRIVER names), SDL_ttf or
    // the window cannot start; with status 3 and one line on standard error when SDL_VIDEODRIVER names
    // no driver and none of the window drivers reaches a display.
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
    // Starts SDL on the first window driver that works, with SDL_VIDEODRIVER naming it.
    bool initWindowDriver();

private:
    SDL_Surface* screen = nullptr;
    int w = 0;
    int h = 0;
    int b = 0;
};

} // namespace ZUNO
