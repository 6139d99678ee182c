#pragma once

#include <SDL.h>

namespace ZUNO
{

// The one place the graphical front end reads SDL's millisecond ticks from, so that
// tests can drive the clock, the frame counter and every blink without sleeping.
class SDLTicks final
{
public:
    using Source = Uint32 (*)();
    using Delay = void (*)(Uint32 msecs);

    // Current tick count (SDL_GetTicks unless a test has replaced the source).
    static Uint32 now();
    // Replaces the source; null restores SDL_GetTicks.
    static void setSource(Source source);
    // Waits that long (SDL_Delay unless a test has replaced it, usually to move its own ticks on).
    static void delay(Uint32 msecs);
    // Replaces the wait; null restores SDL_Delay.
    static void setDelay(Delay delay);
    // The blink rule shared by every blinking element: shown for 500 ms, hidden for 500 ms.
    static bool isBlinkHidden();

private:
    SDLTicks() = delete;

    static Source s_source;
    static Delay s_delay;
};

} // namespace ZUNO
