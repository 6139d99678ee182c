#pragma once

#include <queue>
#include <string>

namespace ZUNO
{

class Country;
class World;

// The front end as the driver sees it: frame hooks, messages to the player, the end-of-game notices,
// and the queue of commands that the driver drains after every frame. The console queues its typed lines;
// the graphical front end runs its clicks at once through Zuno::parseCommand and queues only "quit".
class IUserInterface
{
public:
    virtual ~IUserInterface() = default;

    // Start of a frame, before the world update.
    virtual void startUpdate() = 0;
    // End of a frame, after the world update: draw, read input, queue (or run) commands.
    virtual void endUpdate() = 0;
    // Called once by the driver after the user interface is created.
    virtual void initialize() = 0;
    // Shows one message line to the player.
    virtual void message(const std::string& text) = 0;
    // Chooses the country where ZUNO wakes up; must return a country of the world.
    virtual Country* getStartingCountry() = 0;
    // Shows the help (once, at the start of the game).
    virtual void help() = 0;
    // The calendar has reached the Armageddon date.
    virtual void armageddon() = 0;
    // The player has lost.
    virtual void gameOver() = 0;
    // The player has won.
    virtual void win() = 0;

    // Removes and returns the oldest queued command, or the empty string when none is left.
    std::string nextCommand();
    // Whether any command is queued (an empty one among them): asked inline after every frame, which
    // mostly has none.
    bool hasCommands() const { return !commands.empty(); }

protected:
    // The draw both front ends give getStartingCountry: Random::draw() % (number of countries) entries on
    // from the first in code order. nullptr without a world or without countries.
    Country* drawStartingCountry() const;

    World* world = nullptr;
    std::queue<std::string> commands;
};

} // namespace ZUNO
