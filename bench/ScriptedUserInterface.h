#pragma once

#include "IUserInterface.h"

#include <functional>
#include <string>

namespace ZUNO
{

class TestInitializer;

// A silent user interface for headless games: counts messages, starts in a chosen country, runs the
// benchmark's strategy at the end of every frame, and ends the loop at game over, win or Armageddon.
class ScriptedUserInterface final : public IUserInterface
{
public:
    void startUpdate() override {}
    void endUpdate() override;
    void initialize() override {}
    void message(const std::string& text) override;
    Country* getStartingCountry() override;
    void help() override {}
    void armageddon() override;
    void gameOver() override;
    void win() override;

    // Queues a command for the driver's drain after this frame.
    void queueCommand(const std::string& cmd);

public:
    std::string startingcode = "EUR";
    // Run at the end of every frame (advance the clock, queue the strategy's commands).
    std::function<void(ScriptedUserInterface&)> onendupdate;
    long long messages = 0;
    // How the game ended: "armageddon", "game over", "win", or empty while it runs.
    std::string outcome;
};

// Makes init create ScriptedUserInterfaces instead of recording ones (a benchmark's game keeps no
// messages); latest, when given, follows the last one made.
void makeScripted(TestInitializer& init, ScriptedUserInterface** latest = nullptr);

} // namespace ZUNO
