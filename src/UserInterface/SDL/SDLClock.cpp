#include "UserInterface/SDL/SDLClock.h"

#include "Logger.h"
#include "UserInterface/SDL/SDLTicks.h"

namespace ZUNO
{

SDLClock::SDLClock() : zero(SDLTicks::now())
{
    ZUNO_LOG(INFO) << "Starting  SDL clock with 1000 clicks per second" << std::endl;
}

long long SDLClock::getTime()
{
    // Unsigned 32-bit difference, widened without sign extension: correct across the tick wrap.
    Uint32 elapsed = SDLTicks::now() - zero;
    return static_cast<long long>(elapsed);
}

void SDLClock::reset()
{
    zero = SDLTicks::now();
}

void SDLClock::setTime(long long t)
{
    zero = SDLTicks::now() - static_cast<Uint32>(t);
}

} // namespace ZUNO
