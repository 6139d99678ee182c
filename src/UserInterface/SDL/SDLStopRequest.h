#pragma once

namespace ZUNO
{

// SIGINT and SIGTERM end the window game from any screen. SDL turns them into a window-close request,
// which a waiting screen takes as a key and the game then plays on; a script's kill or a Ctrl-C must end
// the program instead. The first signal asks the game to quit at the next frame; a second one ends the
// process at once, as the signal does by default.
class SDLStopRequest
{
public:
    // Takes SIGINT and SIGTERM over from SDL (call after SDL_Init, which installs its own handlers).
    static void install();
    // Whether a signal has asked the game to end.
    static bool requested();

private:
    SDLStopRequest() = delete;
    static void onSignal(int signal);
};

} // namespace ZUNO
