#pragma once

#include "IClock.h"

namespace ZUNO
{

// A game clock that the benchmark moves by hand, so a game can run far faster than real time.
class ManualClock final : public IClock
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
