#include "UserInterface/sim/Strategy.h"

#include "Config.h"
#include "Country.h"
#include "KnownCountries.h"
#include "ProgramOptions.h"
#include "World.h"
#include "Zuno.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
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

// A whole number from least to most, digits alone: the interpreter reads other text as 0 or clamps it,
// which a script's author would not mean.
bool isAmount(const std::string& text, long long least, long long most = INT_MAX)
{
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long long value = std::stoll(text);
    return value >= least && value <= most;
}

// Why a script's command line would do nothing or something its author cannot mean, by the interpreter's
// own rules (command words as typed, the world's country codes, the number of words, amounts); empty when
// the line is sound. Save and load share one save file among a batch's games, run side by side.
std::string checkCommand(const std::string& line, bool batch)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    const std::string& verb = words[0];
    const size_t n = words.size();
    auto is = [&](const char* known) { return verb == known; };
    auto code = [&](size_t i) -> std::string
    { return KnownCountries::contains(words[i]) ? std::string() : "no such country: " + words[i]; };
    auto shape = [&](size_t least, size_t most, const char* usage) -> std::string
    {
        if (n < least || n > most)
            return std::string("use: ") + usage;
        return std::string();
    };
    std::string why;
    if (is(Config::COMMAND_HACK) || is(Config::COMMAND_HUNT) || is(Config::COMMAND_CANCEL) ||
        is(Config::COMMAND_ATTACK) || is(Config::COMMAND_CLONE))
    {
        why = shape(2, 2, (verb + " CODE").c_str());
        return why.empty() ? code(1) : why;
    }
    if (is(Config::COMMAND_MAKE) || is(Config::COMMAND_BUILD) || is(Config::COMMAND_MAKENUKE))
    {
        why = shape(2, 3, (verb + " CODE [LEVEL]").c_str());
        if (why.empty())
            why = code(1);
        if (why.empty() && n == 3 && !isAmount(words[2], 0))
            why = "not a level (0 for the default, up to 2147483647): " + words[2];
        return why;
    }
    if (is(Config::COMMAND_HIJACK) || is(Config::COMMAND_FRAUD))
    {
        why = shape(3, 3, (verb + " CODE CODE").c_str());
        if (why.empty())
            why = code(1);
        return why.empty() ? code(2) : why;
    }
    if (is(Config::COMMAND_HIJACKNUKE) || is(Config::COMMAND_NUKE) || is(Config::COMMAND_MOVE))
    {
        why = shape(4, 4, (verb + " CODE CODE AMOUNT").c_str());
        if (why.empty())
            why = code(1);
        if (why.empty())
            why = code(2);
        if (why.empty() && !isAmount(words[3], 1))
            why = "not an amount (1 to 2147483647): " + words[3];
        return why;
    }
    if (is(Config::COMMAND_SPEED))
    {
        why = shape(2, 2, "speed RATE");
        if (why.empty() && !isAmount(words[1], 1, 3600000))
            why = "not a speed (1 to 3600000): " + words[1];
        return why;
    }
    if (is(Config::COMMAND_SAVE) || is(Config::COMMAND_LOAD))
    {
        if (batch)
            return verb + " would share one save file among the batch's games: use it with run";
        // The simulator keeps no autosave for "load autosave".
        return shape(1, 1, verb.c_str());
    }
    if (is(Config::COMMAND_QUIT))
        return shape(1, 1, "quit");
    if (is(Config::COMMAND_PAUSE))
        return "pause would stop the calendar for good, and with it every later line: end the game with quit "
               "or --until";
    if (is(Config::COMMAND_RESUME))
        return "resume: nothing in a strategy pauses the game";
    return "unknown command: " + verb;
}

} // namespace

bool Strategy::load(const std::string& nameorfile, bool batch, std::string& error)
{
    if (nameorfile == "quiet" || nameorfile == "aggressive")
    {
        kind = nameorfile == "quiet" ? QUIET : AGGRESSIVE;
        return true;
    }
    struct stat info = {};
    if (stat(nameorfile.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    {
        error = nameorfile + ": not a strategy file (a directory or another kind of file)";
        return false;
    }
    std::ifstream in(nameorfile);
    if (!in)
    {
        error = nameorfile + ": no such strategy (quiet, aggressive) and no readable file";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad())
    {
        error = nameorfile + ": can't read the file";
        return false;
    }
    return parse(text.str(), nameorfile, batch, error);
}

bool Strategy::parse(const std::string& text, const std::string& name, bool batch, std::string& error)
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
        std::string why;
        if (!ProgramOptions::parseGameDate(datetext, step.date, why))
        {
            error = where + why;
            return false;
        }
        std::getline(words >> std::ws, step.command);
        while (!step.command.empty() &&
               (step.command.back() == ' ' || step.command.back() == '\t' || step.command.back() == '\r'))
            step.command.pop_back();
        if (step.command.find_first_not_of(" \t\r\v\f") == std::string::npos)
        {
            error = where + "a date without a command";
            return false;
        }
        why = checkCommand(step.command, batch);
        if (!why.empty())
        {
            error = where + why;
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
