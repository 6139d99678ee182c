#pragma once

namespace ZUNO
{

// The game clock of a front end: milliseconds of real time since the last reset. The world owns it.
class IClock
{
public:
    virtual ~IClock() = default;

    // Ticks since the last reset; one tick is one millisecond of real time.
    virtual long long getTime() = 0;
    // Makes the current moment time 0.
    virtual void reset() = 0;
    // Moves the zero so that getTime() returns t now (used when a saved game is loaded).
    virtual void setTime(long long t) = 0;
};

} // namespace ZUNO
