#pragma once

#include "Country.h"

namespace ZUNO
{

// A plain country whose protected diplomacy and warfare steps a test can call one at a time. The period
// steps settle the counters first, as update does before it calls them.
class StepCountry final : public Country
{
public:
    using Country::attackZUNO;
    using Country::Country;
    using Country::getSupporterList;
    void updateDiplomacy(int ticks)
    {
        settlePeriods();
        Country::updateDiplomacy(ticks);
    }
    void updateUnveil(int ticks)
    {
        settlePeriods();
        Country::updateUnveil(ticks);
    }
    void updateWar(int ticks)
    {
        settlePeriods();
        Country::updateWar(ticks);
    }
    void updateZunoWar(int ticks)
    {
        settlePeriods();
        Country::updateZunoWar(ticks);
    }
    void updateCountryAdvance(int ticks)
    {
        settlePeriods();
        Country::updateCountryAdvance(ticks);
    }
};

} // namespace ZUNO
