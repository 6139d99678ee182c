#pragma once

#include "IUserInterface.h"

#include <functional>
#include <string>

namespace ZUNO
{

// The simulator's silent user interface: draws the starting country as the other front ends do, runs hooks
// at the start (the clock) and the end of every frame (the strategy), notes how the game ended and then
// quits.
class SimUserInterface final : public IUserInterface
{
public:
    void startUpdate() override;
    void endUpdate() override;
    void initialize() override {}
    void message(const std::string& text) override;
    Country* getStartingCountry() override;
    void help() override {}
    void armageddon() override;
    void gameOver() override;
    void win() override;

    void queueCommand(const std::string& cmd);

public:
    std::function<void()> onstartupdate;
    std::function<void()> onendupdate;
    // Messages go to standard error when set.
    bool verbose = false;
    // "win", "loss", "armageddon", or empty while the game runs.
    std::string outcome;
    // With a loss: where and why the last instance went ("The last instance was lost in CODE: why"), empty
    // when the driver does not know (a loaded game that lost no instance since).
    std::string losscause;
};

} // namespace ZUNO
