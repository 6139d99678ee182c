#include "UserInterface/SDL/SDLTicks.h"

namespace ZUNO
{

SDLTicks::Source SDLTicks::s_source = nullptr;

Uint32 SDLTicks::now()
{
    return s_source ? s_source() : SDL_GetTicks();
}

void SDLTicks::setSource(Source source)
{
    s_source = source;
}

bool SDLTicks::isBlinkHidden()
{
    return (now() / 500) % 2 == 1;
}

} // namespace ZUNO
