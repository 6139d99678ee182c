/*
 * Runs the text front end. Each frame prints the queued messages, the date and a prompt, then
 * blocks for one line. dispatch either answers that line here (help, status, diplomacy, history)
 * or pushes it onto the driver's command queue. Messages wait in a queue until the next endUpdate
 * prints them, so whatever a frame reports appears above its prompt. The world pointer is fetched
 * from the driver on first need and kept, and each ending queues its message and a quit command.
 */
#include "UserInterface/console/ConsoleUserInterface.h"

#include "Config.h"
#include "Country.h"
#include "History.h"
#include "HistoryReport.h"
#include "Logger.h"
#include "World.h"
#include "Zuno.h"

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <iostream>

namespace ZUNO
{

namespace
{

// Printed up to the first empty entry: a blank line, the logo and globe, a blank row, the two titles.
const char* const BANNER[26] = {
    " ",
    "                                                                        ooooooo               ",
    "                                                                   oooo---------oooo          ",
    "                                                                 oo%%%%%...:..%%%%%%oo        ",
    "                                                               oo%%%%%%%...:.#%%%%%%%%oo      ",
    "  XXXXXXXXXXX  XXX     XXX  XXXX    XXX    XXXXXXX           oo%%%%%%###...:.#####%%%%%%oo    ",
    "  XXXXXXXXXXX  XXX     XXX  XXXXX   XXX   XXXXXXXXX         ((%%%%%###...###########%%%%%))   ",
    "          XXX  XXX     XXX  XXX XX  XXX  XXX     XXX       ((..%%##.....#######..#####%%%.))  ",
    "         XXX   XXX     XXX  XXX XX  XXX  XXX     XXX       (....:.......#######.......:....)  ",
    "        XXX    XXX     XXX  XXX  XX XXX  XXX     XXX      ((....:......#########......:....)) ",
    "       XXX     XXX     XXX  XXX  XX XXX  XXX     XXX      (.....:......#########......:.....) ",
    "      XXX      XXX     XXX  XXX   XXXXX  XXX     XXX      (------------#########------------) ",
    "     XXX       XXX     XXX  XXX   XXXXX  XXX     XXX      (%....:......#########......:.....) ",
    "    XXX        XXX     XXX  XXX    XXXX  XXX     XXX      ((....:.......#######.......:....)) ",
    "   XXX         XXX     XXX  XXX    XXXX  XXX     XXX       (....:........#####........:....)  ",
    "  XXXXXXXXXXX   XXXXXXXXX   XXX     XXX   XXXXXXXXX        ((....:........###........:....))  ",
    "  XXXXXXXXXXX    XXXXXXX    XXX     XXX    XXXXXXX          ((...:.........:.........:...))   ",
    "                                                             oo...:........:........:...oo    ",
    "                                                               oo..:.......:.......:..oo      ",
    "                                                                 oo.:......:......:.oo        ",
    "                                                                   oooo---------oooo          ",
    "                                                                        ooooooo               ",
    "                                                                                              ",
    "\t\t\t\t\tM A C H I N A",
    "\t\t\t\t\tZ U N O",
    "",
};

// help prints these line by line; an entry that begins with a newline leaves a blank line before
// its group.
const char* const HELP[] = {
    "Z.U.N.O. console UI",
    "known commands:",
    "\thelp\tThis help",
    "\n\thack <CODE>\tStart hacking against a country",
    "\tcancel <CODE>\tStop hacking against a country",
    "\n\thunt <CODE>\tStart hunting for humans",
    "\n\tmake <CODE> [maxlevel]\tCreate autonome weapons in target country; optionally stop at a max level",
    "\tmove <FROM> <TO> <AMOUNT>\tMove forces between countries",
    "\n\tpause\tpause game",
    "\tresume\tresume game",
    "\n\tdiplomacy <CODE>\tShow diplomacy relations of the country",
    "\n\t<ENTER>\tShow world/countries status",
    "\n\tquit\tExit from Z.U.N.O.",
    ("\thistory [<CODE> | csv <FILE>]\tShow the world's or a country's history, or write every day to a CSV "
     "file"),
};

const char* const DIPLOMACY = "diplomacy";
// The prefix length compared in dispatch; the country code begins one separator character after
// it.
const std::size_t DIPLOMACY_WORD = 9;
// "diplomacy", one separator and a three-letter code.
const std::size_t DIPLOMACY_LENGTH = 13;
const std::string HISTORY = "history";
// Only its length is used: 12 minus the 7 of history minus one separator leaves 4, the length of
// csv and its space, which showHistory strips.
const std::string HISTORY_CSV = "history csv ";
// A country code in the history arguments has exactly three letters; any other length gets the
// usage message.
const std::size_t CODE_LENGTH = 3;

} // namespace

ConsoleUserInterface::ConsoleUserInterface()
{
    ZUNO_LOG(INFO) << "Console User Interface initialized" << std::endl;
    // The loop stops at the first empty entry, which must stay last in the banner.
    for (int i = 0; BANNER[i][0] != '\0'; ++i)
        std::cout << BANNER[i] << std::endl;
}

void ConsoleUserInterface::startUpdate()
{
    // Only makes sure the world pointer is set; all the output happens at the end of the frame.
    attachWorld();
}

// Blocks until a line is typed; the game time that passes meanwhile is simulated at the next update.
void ConsoleUserInterface::endUpdate()
{
    attachWorld();
    // Printed oldest first, so everything queued during the update appears above the prompt.
    while (!messages.empty())
    {
        std::cout << messages.front() << std::endl;
        messages.pop();
    }
    std::cout << std::endl << world->getDate() << "> " << std::flush;

    std::string cmd;
    if (!std::getline(std::cin, cmd))
    {
        // End of input ends the game as if "quit" had been typed, instead of showing the status forever.
        std::cout << std::endl;
        commands.push(Config::COMMAND_QUIT);
        return;
    }
    // A line typed on Windows ends in a carriage return, which belongs to the line end.
    if (!cmd.empty() && cmd.back() == '\r')
        cmd.pop_back();
    dispatch(cmd);
}

// Checks run in order: help, the diplomacy prefix, history, the empty line, and otherwise the
// queue. For history the argument starts after the word and a space, capped at the line's length:
// history alone gives an empty argument (the world's table), and history USA gives USA.
void ConsoleUserInterface::dispatch(const std::string& cmd)
{
    // Lines answered here never reach the driver; help prints at once, not through the message
    // queue.
    if (cmd == "help" || cmd == "?")
        help();
    else if (cmd.compare(0, DIPLOMACY_WORD, DIPLOMACY) == 0)
    {
        // For diplomacy USA the length is 13 and the code is read from position 10; a bare
        // diplomacy, or a code of another length, gets the usage error.
        if (cmd.size() == DIPLOMACY_LENGTH)
            showDiplomacy(cmd.substr(DIPLOMACY_WORD + 1));
        else
            message("ERROR: Usage: diplomacy <COUNTRYCODE>");
    }
    else if (cmd == HISTORY || cmd.compare(0, HISTORY.size() + 1, HISTORY + " ") == 0)
        showHistory(cmd.substr(std::min(cmd.size(), HISTORY.size() + 1)));
    else if (cmd.empty())
        showStat();
    else
        commands.push(cmd);
}

void ConsoleUserInterface::initialize() {}

void ConsoleUserInterface::message(const std::string& msg)
{
    // Queued rather than printed, so the text waits for the next prompt.
    messages.push(msg);
}

Country* ConsoleUserInterface::getStartingCountry()
{
    // Attaches the world itself instead of relying on an earlier frame having done so.
    attachWorld();
    return drawStartingCountry();
}

void ConsoleUserInterface::help()
{
    for (const char* line : HELP)
        std::cout << line << std::endl;
}

void ConsoleUserInterface::armageddon()
{
    // The ending message waits in the queue with the others, while the quit goes to the driver's
    // command queue.
    message("ARMAGEDDON - Game over...");
    commands.push(Config::COMMAND_QUIT);
}

// The player learns where and why the last instance went, when the driver knows.
void ConsoleUserInterface::gameOver()
{
    message("ZUNO is destroyed - Game over...");
    const std::string cause = Zuno::instance()->getLossCause();
    // The driver may not know the cause; then only the first message is queued.
    if (!cause.empty())
        message(cause);
    commands.push(Config::COMMAND_QUIT);
}

void ConsoleUserInterface::win()
{
    message("All humans are dead, YOU WIN!");
    commands.push(Config::COMMAND_QUIT);
}

// The header's columns do not line up with the rows; both are printed as the game always has.
void ConsoleUserInterface::showStat()
{
    attachWorld();
    std::cout << "CODE,                  NAME,        POPULATION,   IT, WEAPON, NUCLEAR, ZUNO IT, CLONING, "
                 "ZUNO WEAPON"
              << std::endl;
    for (const auto& entry : world->getCountryList())
    {
        const Country* c = entry.second;
        std::cout << c->getCode() << std::setw(28) << c->getName() << std::setw(14) << c->getPopulation()
                  << std::setw(6) << c->getITLevel() << std::setw(6) << c->getWeaponLevel() << std::setw(8)
                  << c->getNuclearLevel() << std::setw(8) << c->zunoITLevel() << std::setw(3)
                  << (c->isBeingHacked() ? "*" : "") << std::setw(4) << c->getCloningProgress()
                  << std::setw(4) << (c->hasInstance() ? "I" : "") << std::setw(6) << c->zunoWeaponLevel()
                  << std::endl;
    }
    std::cout << "World population: " << world->totalPopulation() << std::endl;
    std::cout << "ZUNO IT power: " << world->getZunoITLevel() << std::endl;
    std::cout << "Discovered ZUNO instances: " << world->getUnveilCount() << std::endl;
    std::cout << "Total ZUNO instances: " << world->getTotalInstances() << std::endl;
    std::cout << "Countries currently being hacked: " << world->getHackingCount() << std::endl;
}

void ConsoleUserInterface::showDiplomacy(const std::string& country)
{
    attachWorld();
    std::cout << "Diplomacy relations for " << country << std::endl;
    const Country* c = world->getCountry(country);
    // An unknown code prints only the heading.
    if (!c)
        return;
    for (const auto& entry : world->getCountryList())
    {
        const int relation = c->getRelation(entry.first);
        // Zero attitudes are left out, so a country with none prints just the heading.
        if (relation != 0)
            std::cout << "\t" << entry.first << " -> " << relation << std::endl;
    }
}

// "history", "history CODE" or "history csv FILE" (the file name is the rest of the line).
void ConsoleUserInterface::showHistory(const std::string& args)
{
    attachWorld();
    const History& history = world->getHistory();
    if (args.empty())
    {
        HistoryReport::printTable(history, std::cout);
        return;
    }
    // Compares the first 4 characters against csv and its space; csv out.csv writes to out.csv,
    // and the file name keeps any spaces after that point.
    if (args.compare(0, HISTORY_CSV.size() - HISTORY.size() - 1, "csv ") == 0)
    {
        const std::string path = args.substr(HISTORY_CSV.size() - HISTORY.size() - 1);
        std::string why;
        // On success the day count is the history's size; on failure saveCsv fills why.
        if (HistoryReport::saveCsv(history, path, why))
            message("INFO: History written to " + path + " (" + std::to_string(history.size()) + " days)");
        else
            message("ERROR: Can't write the history to " + path + ": " + why);
        return;
    }
    // Only three-letter arguments are looked up; anything else, or a code the history gives no
    // index for, gets the usage message.
    const int index = args.size() == CODE_LENGTH ? history.countryIndex(args) : -1;
    if (index < 0)
    {
        message("ERROR: Usage: history [<CODE> | csv <FILE>]");
        return;
    }
    HistoryReport::printTable(history, std::cout, index);
}

void ConsoleUserInterface::attachWorld()
{
    // Looked up only while null; once set, the pointer is kept for the interface's whole life.
    if (!world)
        world = Zuno::instance()->getWorld();
}

} // namespace ZUNO
