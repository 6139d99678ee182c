#pragma once

#include "IClock.h"

namespace ZUNO
{

// The console game's clock: milliseconds taken from the wall clock in whole seconds (0, 1000, 2000, ...).
class ConsoleClock : public IClock
{
public:
    ConsoleClock();

    long long getTime() override;
    void reset() override;
    void setTime(long long t) override;

protected:
    // The wall clock in whole seconds; tests put in their own.
    virtual long long now() const;

private:
    long long zero = 0;
};

} // namespace ZUNO
