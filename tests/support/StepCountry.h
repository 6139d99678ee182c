#pragma once

#include "Country.h"

namespace ZUNO
{

// A plain country whose protected diplomacy and warfare steps a test can call one at a time.
class StepCountry final : public Country
{
public:
    using Country::attackZUNO;
    using Country::Country;
    using Country::getSupporterList;
    using Country::updateDiplomacy;
    using Country::updateUnveil;
    using Country::updateWar;
    using Country::updateZunoWar;
};

} // namespace ZUNO
