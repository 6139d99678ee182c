/*
 * Sends every tick read and wait through replaceable function pointers, falls back to SDL when
 * they are null, and derives the shared blink phase.
 */
#include "UserInterface/SDL/SDLTicks.h"

namespace ZUNO
{

SDLTicks::Source SDLTicks::s_source = nullptr;
SDLTicks::Delay SDLTicks::s_delay = nullptr;

Uint32 SDLTicks::now()
{
    return s_source ? s_source() : SDL_GetTicks();
}

void SDLTicks::setSource(Source source)
{
    s_source = source;
}

void SDLTicks::delay(Uint32 msecs)
{
    if (s_delay)
        s_delay(msecs);
    else
        SDL_Delay(msecs);
}

void SDLTicks::setDelay(Delay delay)
{
    s_delay = delay;
}

bool SDLTicks::isBlinkHidden()
{
    // Example: at 1500 ms, 1500/500 is 3, which is odd, so the element is hidden.
    return (now() / 500) % 2 == 1;
}

} // namespace ZUNO
