#include "IUserInterface.h"

#include "Random.h"
#include "World.h"

#include <cstdlib>
#include <iterator>

namespace ZUNO
{

// An empty entry would end the driver's drain early and strand the commands behind it, so it is dropped.
std::string IUserInterface::nextCommand()
{
    while (!commands.empty())
    {
        std::string command = commands.front();
        commands.pop();
        if (!command.empty())
            return command;
    }
    return std::string();
}

Country* IUserInterface::drawStartingCountry() const
{
    if (!world || world->getCountryList().empty())
        return nullptr;
    const CountryList& list = world->getCountryList();
    auto entry = list.begin();
    std::advance(entry, Random::draw() % static_cast<int>(list.size()));
    return entry->second;
}

} // namespace ZUNO
