/*
 * Implements the silent scripted interface: each frame's end runs the benchmark's hook, messages
 * only bump a count, the starting country is looked up by code, and end-of-game notices record the
 * outcome.
 */
#include "ScriptedUserInterface.h"

#include "Config.h"
#include "World.h"
#include "Zuno.h"
#include "support/TestInitializer.h"

namespace ZUNO
{

void ScriptedUserInterface::endUpdate()
{
    if (onendupdate)
        onendupdate(*this);
}

void ScriptedUserInterface::message(const std::string&)
{
    ++messages;
}

Country* ScriptedUserInterface::getStartingCountry()
{
    // The world is fetched from the driver on the first call and kept for later ones.
    if (!world)
        world = Zuno::instance()->getWorld();
    return world->getCountry(startingcode);
}

// The first notice decides the outcome; each one queues "quit" as the real front ends do.
void ScriptedUserInterface::armageddon()
{
    if (outcome.empty())
        outcome = "armageddon";
    commands.push(Config::COMMAND_QUIT);
}

void ScriptedUserInterface::gameOver()
{
    if (outcome.empty())
        outcome = "game over";
    commands.push(Config::COMMAND_QUIT);
}

void ScriptedUserInterface::win()
{
    if (outcome.empty())
        outcome = "win";
    commands.push(Config::COMMAND_QUIT);
}

void ScriptedUserInterface::queueCommand(const std::string& cmd)
{
    commands.push(cmd);
}

void makeScripted(TestInitializer& init, ScriptedUserInterface** latest)
{
    init.uifactory = [latest]
    {
        ScriptedUserInterface* ui = new ScriptedUserInterface();
        // latest is overwritten with each new interface, so a benchmark reaches the one the game
        // just made.
        if (latest)
            *latest = ui;
        return ui;
    };
}

} // namespace ZUNO
