#pragma once

#include "Transit.h"

#include <string>

namespace ZUNO
{

// A salvo of nuclear missiles in flight: faster than an army, taken from the source's nuclear weapons,
// and striking the destination on arrival.
class Missile final : public Transit
{
public:
    // An empty missile, filled only by loadFromString.
    Missile();
    Missile(const std::string& from, const std::string& to, int amount, Owner owner);

    bool hasArrived() override;
    void initialize() override;
    char getSaveCode() const override;

private:
    static const Kind MISSILE;
};

} // namespace ZUNO
