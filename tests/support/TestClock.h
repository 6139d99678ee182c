#pragma once

#include "IClock.h"

namespace ZUNO
{

// A clock whose time the test sets: "now" moves only through setNow/advance, never with the wall clock.
class TestClock final : public IClock
{
public:
    long long getTime() override { return now - zero; }
    void reset() override { zero = now; }
    void setTime(long long t) override { zero = now - t; }

    // The raw moment, in milliseconds; getTime() is this minus the zero set by reset/setTime.
    void setNow(long long ms) { now = ms; }
    void advance(long long ms) { now += ms; }
    long long getNow() const { return now; }

private:
    long long now = 0;
    long long zero = 0;
};

} // namespace ZUNO
