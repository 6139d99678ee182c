/*
 * Makes the simulator's parts on the heap; the clock and user interface are also kept in its
 * public fields, each overwritten if made again.
 */
#include "UserInterface/sim/SimInitializer.h"

#include "Country.h"
#include "UserInterface/sim/SimClock.h"
#include "UserInterface/sim/SimUserInterface.h"
#include "World.h"

namespace ZUNO
{

IClock* SimInitializer::createClock()
{
    clock = new SimClock();
    return clock;
}

Country* SimInitializer::createCountry(std::string code)
{
    return new Country(code);
}

IUserInterface* SimInitializer::createUI()
{
    ui = new SimUserInterface();
    return ui;
}

World* SimInitializer::createWorld()
{
    return new World(this);
}

} // namespace ZUNO
