#pragma once

#include "IUserInterface.h"

#include <queue>
#include <string>

namespace ZUNO
{

// The text user interface of zuno-console: prints the banner, the queued messages, the date and a prompt,
// then blocks for one typed line per frame and answers help, status and diplomacy itself; other lines go
// to the driver's command queue.
class ConsoleUserInterface : public IUserInterface
{
public:
    ConsoleUserInterface();

    void startUpdate() override;
    void endUpdate() override;
    void initialize() override;
    void message(const std::string& msg) override;
    Country* getStartingCountry() override;
    void help() override;
    void armageddon() override;
    void gameOver() override;
    void win() override;

    // The status table of all countries with the world totals.
    void showStat();
    // The non-zero attitudes of one country.
    void showDiplomacy(const std::string& country);
    // The history: the world's table, one country's ("CODE"), or every day as CSV ("csv FILE").
    void showHistory(const std::string& args);

private:
    // The driver's world, looked up on first use and kept.
    void attachWorld();
    // Answers one typed line or queues it for the driver.
    void dispatch(const std::string& cmd);

private:
    std::queue<std::string> messages;
};

} // namespace ZUNO
