#pragma once

#include <queue>
#include <string>

namespace ZUNO
{

class Country;
class World;

// The front end as the driver sees it: frame hooks, messages to the player, the end-of-game notices,
// and a queue of commands that the driver drains after every frame. The console front end queues every
// typed line there; the graphical one runs what a click or a key asks for at once, through the driver's
// interpreter, and queues only the end of the game (the window closed, Armageddon, no video mode left).
class IUserInterface
{
public:
    virtual ~IUserInterface() = default;

    // Start of a frame, before the world update.
    virtual void startUpdate() = 0;
    // End of a frame, after the world update: draw and read input (which queues commands or runs them).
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

protected:
    World* world = nullptr;
    std::queue<std::string> commands;
};

} // namespace ZUNO
