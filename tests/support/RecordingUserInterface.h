#pragma once

#include "IUserInterface.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace ZUNO
{

// A user interface for tests: records every message and call, lets the test choose the starting country
// and script the commands of each frame. When the script runs out it queues "quit", so exec() always ends.
class RecordingUserInterface final : public IUserInterface
{
public:
    void startUpdate() override;
    void endUpdate() override;
    void initialize() override;
    void message(const std::string& text) override;
    Country* getStartingCountry() override;
    void help() override;
    void armageddon() override;
    void gameOver() override;
    void win() override;

    // Queues a command for the driver's next drain.
    void queueCommand(const std::string& cmd);
    // Adds one frame to the script: its commands are queued by that frame's endUpdate.
    void scriptFrame(const std::vector<std::string>& frameCommands);
    // Whether a message with exactly this text arrived, and how many did.
    bool hasMessage(const std::string& text) const;
    int countMessage(const std::string& text) const;

public:
    // The country getStartingCountry returns (by code).
    std::string startingcode = "EUR";
    // Queue "quit" from endUpdate once the script is empty.
    bool quitwhenidle = true;
    // Record each message and its call. The fuzz targets, which read neither, turn it off.
    bool recordmessages = true;
    // Called at the start of every endUpdate (for example to advance a TestClock).
    std::function<void(RecordingUserInterface&)> onendupdate;

    std::vector<std::string> messages;
    int startupdates = 0;
    int endupdates = 0;
    int initializes = 0;
    int helps = 0;
    int armageddons = 0;
    int gameovers = 0;
    int wins = 0;
    // Every call in order, by name ("startUpdate", "endUpdate", "message", "help", ...).
    std::vector<std::string> calls;

private:
    std::deque<std::vector<std::string>> script;
};

} // namespace ZUNO
