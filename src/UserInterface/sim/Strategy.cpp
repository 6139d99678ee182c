#include "UserInterface/sim/Strategy.h"

#include "Config.h"
#include "Country.h"
#include "ProgramOptions.h"
#include "World.h"
#include "Zuno.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace ZUNO
{

namespace
{

// A simple player: hack one country at a time (a single hacking hides the backdoors best), the countries
// with an instance first; clone into every hacked country and build IT centres where an instance lives.
// An aggressive player, once ZUNO lives in 12 countries, also makes weapons and missiles, attacks weaker
// armies and hunts where no army is left.
void playRound(Zuno& driver, World& world, bool aggressive)
{
    bool hacking = false;
    for (const auto& entry : world.getCountryList())
        hacking = hacking || entry.second->isBeingHacked();
    for (bool withinstance : {true, false})
    {
        for (const auto& entry : world.getCountryList())
        {
            Country& c = *entry.second;
            if (!hacking && c.hasInstance() == withinstance && c.zunoITLevel() < c.getITLevel())
            {
                driver.parseCommand("hack " + entry.first);
                hacking = true;
            }
        }
    }
    for (const auto& entry : world.getCountryList())
    {
        Country& c = *entry.second;
        const std::string& code = entry.first;
        if (c.zunoITLevel() > 0 && !c.hasInstance() && !c.isCloning())
            driver.parseCommand("clone " + code);
        if (!c.hasInstance())
            continue;
        if (!c.isBuilding())
            driver.parseCommand("build " + code);
        // Forces draw the humans' attention; arm only once ZUNO lives in most of the world.
        if (!aggressive || world.getTotalInstances() < 12)
            continue;
        if (!c.isMaking() && c.zunoITLevel() >= 8)
            driver.parseCommand("make " + code + " 60");
        if (!c.isMakingNuke() && c.zunoITLevel() >= c.getITLevel() / 2)
            driver.parseCommand("makenuke " + code + " 20");
        if (c.zunoWeaponLevel() > c.getWeaponLevel() + 5)
            driver.parseCommand("attack " + code);
        if (c.zunoWeaponLevel() > 0 && c.getWeaponLevel() < 1)
            driver.parseCommand("hunt " + code);
    }
}

bool knownCommand(const std::string& word)
{
    for (const char* known :
         {Config::COMMAND_SPEED, Config::COMMAND_HACK, Config::COMMAND_CLONE, Config::COMMAND_MAKE,
          Config::COMMAND_CANCEL, Config::COMMAND_QUIT, Config::COMMAND_PAUSE, Config::COMMAND_RESUME,
          Config::COMMAND_ATTACK, Config::COMMAND_MOVE, Config::COMMAND_HUNT, Config::COMMAND_HIJACK,
          Config::COMMAND_HIJACKNUKE, Config::COMMAND_FRAUD, Config::COMMAND_MAKENUKE, Config::COMMAND_NUKE,
          Config::COMMAND_SAVE, Config::COMMAND_LOAD, Config::COMMAND_BUILD})
    {
        if (word == known)
            return true;
    }
    return false;
}

} // namespace

bool Strategy::load(const std::string& nameorfile, std::string& error)
{
    if (nameorfile == "quiet" || nameorfile == "aggressive")
    {
        kind = nameorfile == "quiet" ? QUIET : AGGRESSIVE;
        return true;
    }
    std::ifstream in(nameorfile);
    if (!in)
    {
        error = nameorfile + ": no such strategy (quiet, aggressive) and no readable file";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), nameorfile, error);
}

bool Strategy::parse(const std::string& text, const std::string& name, std::string& error)
{
    kind = SCRIPT;
    steps.clear();
    next = 0;
    std::istringstream in(text);
    int lineno = 0;
    for (std::string line; std::getline(in, line);)
    {
        ++lineno;
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::string day, second;
        if (!(words >> day))
            continue;
        const std::string where = name + ":" + std::to_string(lineno) + ": ";
        std::string datetext = day;
        std::streampos afterday = words.tellg();
        // An optional time of day after the date.
        if (words >> second && second.find(':') != std::string::npos)
            datetext += " " + second;
        else
            words.seekg(afterday);
        Step step;
        if (!ProgramOptions::parseDate(datetext, step.date))
        {
            error = where + "not a date (YYYY-MM-DD [HH:MM]): " + datetext;
            return false;
        }
        std::getline(words >> std::ws, step.command);
        while (!step.command.empty() &&
               (step.command.back() == ' ' || step.command.back() == '\t' || step.command.back() == '\r'))
            step.command.pop_back();
        std::istringstream first(step.command);
        std::string word;
        first >> word;
        if (word.empty())
        {
            error = where + "a date without a command";
            return false;
        }
        if (!knownCommand(word))
        {
            error = where + "unknown command: " + word;
            return false;
        }
        steps.push_back(step);
    }
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step& a, const Step& b) { return a.date < b.date; });
    return true;
}

void Strategy::play(Zuno& driver, long long frame)
{
    World& world = *driver.getWorld();
    if (kind != SCRIPT)
    {
        if (frame % FRAMES_PER_ROUND == 1)
            playRound(driver, world, kind == AGGRESSIVE);
        return;
    }
    while (next < steps.size() && steps[next].date <= world.getWorldTime())
        driver.parseCommand(steps[next++].command);
}

} // namespace ZUNO
