// The bare frame in a real window, for bench/window_frames.py: opens the game's window in the working
// directory (which holds data/), then draws bare frames until the window is closed or SIGTERM arrives.
#include "BareFrame.h"

#include <SDL.h>

#include <cstdio>

int main(int, char**)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "ERROR: SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* screen = SDL_SetVideoMode(1280, 720, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
    ZUNO::BareFrame frame(screen);
    if (!screen || !frame.loaded())
    {
        std::fprintf(stderr, "ERROR: no window or no data/map_black.png\n");
        SDL_Quit();
        return 1;
    }
    for (bool running = true; running;)
    {
        frame.draw();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT)
                running = false;
    }
    SDL_Quit();
    return 0;
}
