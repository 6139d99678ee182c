/*
 * Counts each call as a frame and, once a second or more has passed, turns the count into frames
 * per second.
 */
#include "UserInterface/SDL/SDLFpsCounter.h"

#include "UserInterface/SDL/SDLTicks.h"

namespace ZUNO
{

int SDLFpsCounter::update()
{
    framecount += 1;
    Uint32 now = SDLTicks::now();
    Uint32 span = now - last;
    if (span < 1000)
        return lastfps;
    lastfps = static_cast<int>(static_cast<Uint32>(framecount) * 1000u / span);
    framecount = 0;
    last = now;
    return lastfps;
}

} // namespace ZUNO
