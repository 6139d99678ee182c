#include "UserInterface/console/ConsoleClock.h"

#include "Logger.h"

#include <ctime>
#include <ostream>

namespace ZUNO
{

// now() is virtual, so the constructor reads the wall clock directly; reset() sets the real zero anyway.
ConsoleClock::ConsoleClock()
{
    ZUNO_LOG(INFO) << "Starting clock with " << 1000000 << " clicks per second" << std::endl;
    zero = static_cast<long long>(time(nullptr));
}

long long ConsoleClock::getTime()
{
    return (now() - zero) * 1000;
}

void ConsoleClock::reset()
{
    zero = now();
}

void ConsoleClock::setTime(long long t)
{
    zero = now() - t / 1000;
}

long long ConsoleClock::now() const
{
    return static_cast<long long>(time(nullptr));
}

} // namespace ZUNO
