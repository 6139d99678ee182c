#pragma once

#include "IClock.h"

namespace ZUNO
{

// The simulator's game clock: moved by hand, one step per frame, so a game runs as fast as the core goes.
class SimClock final : public IClock
{
public:
    long long getTime() override { return now - zero; }
    void reset() override { zero = now; }
    void setTime(long long t) override { zero = now - t; }

    void advance(long long ms) { now += ms; }

private:
    long long now = 0;
    long long zero = 0;
};

} // namespace ZUNO
