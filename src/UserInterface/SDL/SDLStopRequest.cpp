#include "UserInterface/SDL/SDLStopRequest.h"

#include <csignal>

namespace ZUNO
{

namespace
{

volatile std::sig_atomic_t stoprequested = 0;

} // namespace

void SDLStopRequest::install()
{
    std::signal(SIGINT, &SDLStopRequest::onSignal);
    std::signal(SIGTERM, &SDLStopRequest::onSignal);
}

bool SDLStopRequest::requested()
{
    return stoprequested != 0;
}

// Only async-signal-safe calls: a second signal finds the game not ending and ends the process.
void SDLStopRequest::onSignal(int signal)
{
    if (stoprequested)
    {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    stoprequested = 1;
}

} // namespace ZUNO
