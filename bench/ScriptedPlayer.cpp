#include "ScriptedPlayer.h"

#include "Country.h"
#include "World.h"
#include "Zuno.h"
#include "support/CountryTestPeer.h"

#include <string>
#include <vector>

namespace ZUNO
{

namespace
{

// A country's command lines, built once: the benchmark measures the game's commands, not the player's
// string building.
struct Lines
{
    std::string code;
    std::string hack, clone, build, make, makenuke, attack, hunt;
};

// Kept by the position in the world's list and checked against the code there, so a new world or
// another list builds them again.
const Lines& linesFor(size_t index, const Country& c)
{
    static std::vector<Lines> kept;
    if (index >= kept.size())
        kept.resize(index + 1);
    Lines& lines = kept[index];
    const std::string& code = c.getCode();
    if (lines.code != code)
    {
        lines.code = code;
        lines.hack = "hack " + code;
        lines.clone = "clone " + code;
        lines.build = "build " + code;
        lines.make = "make " + code + " 60";
        lines.makenuke = "makenuke " + code + " 20";
        lines.attack = "attack " + code;
        lines.hunt = "hunt " + code;
    }
    return lines;
}

} // namespace

void playRound(Zuno& driver, World& world, bool aggressive)
{
    const std::vector<Country*>& countries = world.getCountryOrder();
    bool hacking = false;
    for (const Country* c : countries)
        hacking = hacking || c->isBeingHacked();
    // Where ZUNO lives first: more backdoors there keep the instance alive.
    for (bool withinstance : {true, false})
    {
        for (size_t i = 0; i < countries.size(); ++i)
        {
            const Country* c = countries[i];
            if (!hacking && c->hasInstance() == withinstance && c->zunoITLevel() < c->getITLevel())
            {
                driver.parseCommand(linesFor(i, *c).hack);
                hacking = true;
            }
        }
    }
    for (size_t i = 0; i < countries.size(); ++i)
    {
        Country& c = *countries[i];
        const Lines& lines = linesFor(i, c);
        if (c.zunoITLevel() > 0 && !c.hasInstance() && CountryTestPeer::clonestarted(c) == 0)
            driver.parseCommand(lines.clone);
        if (!c.hasInstance())
            continue;
        if (CountryTestPeer::buildcounter(c) == 0)
            driver.parseCommand(lines.build);
        // Forces draw the humans' attention; arm only once ZUNO lives in most of the world.
        if (!aggressive || world.getTotalInstances() < 12)
            continue;
        if (CountryTestPeer::makecounter(c) == 0 && c.zunoITLevel() >= 8)
            driver.parseCommand(lines.make);
        if (CountryTestPeer::makenukecounter(c) == 0 && c.zunoITLevel() >= c.getITLevel() / 2)
            driver.parseCommand(lines.makenuke);
        if (c.zunoWeaponLevel() > c.getWeaponLevel() + 5)
            driver.parseCommand(lines.attack);
        if (c.zunoWeaponLevel() > 0 && c.getWeaponLevel() < 1)
            driver.parseCommand(lines.hunt);
    }
}

} // namespace ZUNO
