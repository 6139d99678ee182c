#pragma once

#include <SDL.h>

namespace ZUNO
{

class SDLLabel;

// The pause, normal, fast and extra fast buttons; a choice becomes the pause/resume and
// speed commands, and the buttons blink to show the state.
class SDLSpeedBox final
{
public:
    SDLSpeedBox();
    ~SDLSpeedBox();
    SDLSpeedBox(const SDLSpeedBox&) = delete;
    SDLSpeedBox& operator=(const SDLSpeedBox&) = delete;

    // Places the box; the screen is taken from the graphical user interface.
    void initialize(int x, int y);
    // Re-points the buttons too: they are what draws.
    void setScreen(SDL_Surface* screenp);
    void update();
    bool isInside(int x, int y) const;
    void click(int x, int y);
    // 0 toggles the pause, 1 to 6 resume at 4000 to 64000; other indexes do nothing.
    void setSpeed(int index);

    SDLLabel* getPauseButton() const { return button_pause; }
    SDLLabel* getNormalButton() const { return button_normal; }
    SDLLabel* getFastButton() const { return button_fast; }
    SDLLabel* getExtraFastButton() const { return button_extrafast; }

private:
    SDL_Surface* screen = nullptr;
    SDLLabel* button_pause = nullptr;
    SDLLabel* button_normal = nullptr;
    SDLLabel* button_fast = nullptr;
    SDLLabel* button_extrafast = nullptr;
    int mx = 0;
    int my = 0;
};

} // namespace ZUNO
