#pragma once

#include <SDL.h>

namespace ZUNO
{

// Counts frames and turns them into a frames-per-second figure about once a second;
// the user interface shows it in the top-left corner.
class SDLFpsCounter final
{
public:
    // Call once per frame; returns the last computed rate.
    int update();

private:
    int framecount = 0;
    Uint32 last = 0;
    int lastfps = 0;
};

} // namespace ZUNO
