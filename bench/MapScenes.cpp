#include "MapScenes.h"

#include "Country.h"
#include "World.h"
#include "support/CountryTestPeer.h"

namespace ZUNO
{

void makeWorstCaseMap(World& world)
{
    const long long now = world.getTime() > 0 ? world.getTime() : 1;
    for (const auto& entry : world.getCountryList())
    {
        Country& c = *entry.second;
        CountryTestPeer::radioactivity(c) = 60;
        CountryTestPeer::zunowarstarted(c) = now;
        CountryTestPeer::unveiled(c) = true;
        CountryTestPeer::instance(c) = true;
        CountryTestPeer::zunoit(c) = 10;
        // Both sides armed, so that no alarm ends for want of forces while the map is measured.
        CountryTestPeer::zunoweaponlevel(c) = 60;
        CountryTestPeer::zunonuclearlevel(c) = 5;
        if (CountryTestPeer::weaponlevel(c) < 60)
            CountryTestPeer::weaponlevel(c) = 60;
    }
}

} // namespace ZUNO
