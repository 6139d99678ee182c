/*
 * Silent front end for simulated games: the frame hooks run when set, messages print only in
 * verbose mode, and each ending records its outcome once and queues a quit.
 */
#include "UserInterface/sim/SimUserInterface.h"

#include "Config.h"
#include "Random.h"
#include "World.h"
#include "Zuno.h"

#include <cstdlib>
#include <iostream>
#include <iterator>

namespace ZUNO
{

void SimUserInterface::startUpdate()
{
    if (onstartupdate)
        onstartupdate();
}

void SimUserInterface::endUpdate()
{
    if (onendupdate)
        onendupdate();
}

void SimUserInterface::message(const std::string& text)
{
    if (verbose)
        std::cerr << text << std::endl;
}

// The same single draw as the console and graphical front ends, so that a seed means the same game.
Country* SimUserInterface::getStartingCountry()
{
    if (!world)
        world = Zuno::instance()->getWorld();
    const CountryList& list = world->getCountryList();
    auto entry = list.begin();
    // A draw of 12 among 5 countries advances 12 % 5 = 2 entries, to the third in the list's
    // order.
    std::advance(entry, Random::draw() % static_cast<int>(list.size()));
    return entry->second;
}

void SimUserInterface::armageddon()
{
    // Only the first ending is recorded; later ones still queue a quit.
    if (outcome.empty())
        outcome = "armageddon";
    commands.push(Config::COMMAND_QUIT);
}

void SimUserInterface::gameOver()
{
    if (outcome.empty())
    {
        outcome = "loss";
        // The cause is taken only with a first ending that is a loss.
        losscause = Zuno::instance()->getLossCause();
    }
    commands.push(Config::COMMAND_QUIT);
}

void SimUserInterface::win()
{
    if (outcome.empty())
        outcome = "win";
    commands.push(Config::COMMAND_QUIT);
}

void SimUserInterface::queueCommand(const std::string& cmd)
{
    commands.push(cmd);
}

} // namespace ZUNO
