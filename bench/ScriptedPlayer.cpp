#include "ScriptedPlayer.h"

#include "Country.h"
#include "World.h"
#include "Zuno.h"
#include "support/CountryTestPeer.h"

#include <string>

namespace ZUNO
{

void playRound(Zuno& driver, World& world, bool aggressive)
{
    bool hacking = false;
    for (const auto& entry : world.getCountryList())
        hacking = hacking || entry.second->isBeingHacked();
    // Where ZUNO lives first: more backdoors there keep the instance alive.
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
        if (c.zunoITLevel() > 0 && !c.hasInstance() && CountryTestPeer::clonestarted(c) == 0)
            driver.parseCommand("clone " + code);
        if (!c.hasInstance())
            continue;
        if (CountryTestPeer::buildcounter(c) == 0)
            driver.parseCommand("build " + code);
        // Forces draw the humans' attention; arm only once ZUNO lives in most of the world.
        if (!aggressive || world.getTotalInstances() < 12)
            continue;
        if (CountryTestPeer::makecounter(c) == 0 && c.zunoITLevel() >= 8)
            driver.parseCommand("make " + code + " 60");
        if (CountryTestPeer::makenukecounter(c) == 0 && c.zunoITLevel() >= c.getITLevel() / 2)
            driver.parseCommand("makenuke " + code + " 20");
        if (c.zunoWeaponLevel() > c.getWeaponLevel() + 5)
            driver.parseCommand("attack " + code);
        if (c.zunoWeaponLevel() > 0 && c.getWeaponLevel() < 1)
            driver.parseCommand("hunt " + code);
    }
}

} // namespace ZUNO
