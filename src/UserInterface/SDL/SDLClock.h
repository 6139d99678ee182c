#pragma once

#include "IClock.h"

#include <SDL.h>

namespace ZUNO
{

// The game clock of the graphical program: SDL's millisecond ticks since a movable zero.
// Like SDL_GetTicks it wraps after about 49.7 days of running.
class SDLClock final : public IClock
{
public:
    SDLClock();

    long long getTime() override;
    void reset() override;
    void setTime(long long t) override;

private:
    Uint32 zero = 0;
};

} // namespace ZUNO
