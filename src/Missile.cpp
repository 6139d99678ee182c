#include "Missile.h"

#include "Config.h"
#include "Country.h"

namespace ZUNO
{

const Transit::Kind Missile::MISSILE = {Config::MISSILE_MOVING_PER_HOUR,
                                        &Country::zunonuclearlevel,
                                        &Country::nuclearlevel,
                                        "ERROR: Can't launch nuke from ",
                                        " targeting ",
                                        "Missile initialized"};

Missile::Missile() {}

Missile::Missile(const std::string& from, const std::string& to, int amount, Owner owner)
    : Transit(from, to, amount, owner)
{
}

// The strike: the target suffers, may retaliate, and is angry at the country the missiles came from.
bool Missile::hasArrived()
{
    if (isDue())
    {
        if (to && from)
            to->nuclearImpact(amount, from->getCode());
        arrived = true;
    }
    return arrived;
}

void Missile::initialize()
{
    initializeAs(MISSILE);
}

char Missile::getSaveCode() const
{
    return 'M';
}

} // namespace ZUNO
