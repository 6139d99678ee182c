#pragma once

#include <SDL.h>

namespace ZUNO
{

// The floor of a frame: what every frame of the game must do at least, with nothing of the game drawn.
// The frame benchmarks give the game's frames as a ratio to it, measured in the same run.
class BareFrame final
{
public:
    // Loads the full-screen map as the game loads it; false when the picture cannot be read.
    explicit BareFrame(SDL_Surface* screen);
    ~BareFrame();
    BareFrame(const BareFrame&) = delete;
    BareFrame& operator=(const BareFrame&) = delete;

    bool loaded() const { return map != nullptr; }
    // The game's 1 ms rest, a clear, one blit of the whole map, and a flip.
    void draw();

private:
    SDL_Surface* screen = nullptr;
    SDL_Surface* map = nullptr;
};

} // namespace ZUNO
