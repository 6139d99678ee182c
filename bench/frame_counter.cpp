// Counts the frames a program shows. Preloaded into zuno by bench/window_frames.py: wraps SDL_Flip and,
// about once a second, appends "<milliseconds since the first frame> <frames shown so far> <of them, those
// shown in odd half-seconds of SDL's tick count>" to the file named by ZUNO_FRAME_LOG. The odd half-seconds
// are those in which the game draws its blinking war overlays.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

extern "C" int SDL_Flip(SDL_Surface* screen)
{
    using Flip = int (*)(SDL_Surface*);
    using Clock = std::chrono::steady_clock;
    static const Flip real = reinterpret_cast<Flip>(dlsym(RTLD_NEXT, "SDL_Flip"));
    static const Clock::time_point first = Clock::now();
    static Clock::time_point written = first;
    static unsigned long frames = 0;
    static unsigned long oddframes = 0;

    // The half-second the frame was drawn in, not the one it is shown in.
    const bool odd = (SDL_GetTicks() / 500) % 2 == 1;
    const int result = real ? real(screen) : -1;
    ++frames;
    if (odd)
        ++oddframes;
    const Clock::time_point now = Clock::now();
    if (now - written >= std::chrono::seconds(1))
    {
        written = now;
        const char* path = std::getenv("ZUNO_FRAME_LOG");
        if (FILE* log = path ? std::fopen(path, "a") : nullptr)
        {
            const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - first).count();
            std::fprintf(log, "%lld %lu %lu\n", ms, frames, oddframes);
            std::fclose(log);
        }
    }
    return result;
}
