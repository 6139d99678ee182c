/*
 * Builds a fixed game state that tests start from. buildStart replaces the Zuno driver with a
 * fresh one built from the test initializer, seeds the random draws, makes EUR the starting
 * country where ZUNO is born, and runs two updates with the test clock advanced between them.
 * buildMidGame builds on that: it gives six countries ZUNO forces, issues player commands, and
 * adds wars, army moves and missiles in flight.
 */
#include "support/MidGame.h"

#include "Country.h"
#include "Missile.h"
#include "Random.h"
#include "World.h"
#include "Zuno.h"
#include "support/CountryTestPeer.h"
#include "support/TestClock.h"
#include "support/TestInitializer.h"

#include <cstdlib>

namespace ZUNO
{

void buildStart(TestInitializer& init)
{
    // The old driver is destroyed first, so instance() creates a new one that takes this
    // initializer.
    Zuno::destroy();
    Zuno* driver = Zuno::instance();
    driver->initialize(&init);
    // Seeding after initialize makes every draw from here on repeat from run to run.
    Random::seed(7);
    World* world = driver->getWorld();
    Country* start = world->getCountry("EUR");
    start->setStarting();
    start->zunoBirth();
    world->getClock()->reset();
    world->update();
    init.clock->advance(1000);
    world->update();
}

void buildMidGame(TestInitializer& init)
{
    buildStart(init);
    Zuno* driver = Zuno::instance();
    World* world = driver->getWorld();
    for (const char* code : {"EUR", "WAF", "NEA", "IND", "BRA", "CAN"})
    {
        Country& c = *world->getCountry(code);
        CountryTestPeer::instance(c) = true;
        CountryTestPeer::zunoit(c) = 12;
        // These peer setters mark the country changed, so the next update reads the new values.
        CountryTestPeer::zunoweaponlevel(c) = 20;
        CountryTestPeer::zunonuclearlevel(c) = 6;
    }
    CountryTestPeer::zunoit(*world->getCountry("SAF")) = 2;
    CountryTestPeer::weaponlevel(*world->getCountry("NEA")) = 0;
    for (const char* cmd : {"hack USA", "hack UEA", "hack RRU", "make EUR", "build WAF", "makenuke IND",
                            "clone SAF", "hunt NEA", "attack BRA"})
        driver->parseCommand(cmd);

    // Two wars between countries and an alarm against ZUNO long enough ago for battles to be fought.
    CountryTestPeer::war(*world->getCountry("NMR")).push_back(world->getCountry("USA"));
    CountryTestPeer::war(*world->getCountry("CAF")).push_back(world->getCountry("IND"));
    // A start time of 1 puts the alarm far enough in the past for battles to be fought.
    CountryTestPeer::zunowarstarted(*world->getCountry("IND")) = 1;

    world->moveZunoArmy("EUR", "USA", 5);
    world->moveZunoArmy("WAF", "BRA", 5);
    world->moveArmy("USA", "CAN", 10);
    world->moveArmy("RRU", "SNR", 10);
    const struct
    {
        const char* from;
        const char* to;
        Transit::Owner owner;
    } launches[] = {
        {"IND", "UEA", Transit::ZUNO}, {"USA", "NMR", Transit::HUMAN}, {"CAN", "RRU", Transit::ZUNO}};
    for (const auto& launch : launches)
    {
        Missile* m = new Missile(launch.from, launch.to, 2, launch.owner);
        m->initialize();
        // A missile with no amount is never added to the world, so it is deleted here; nothing
        // else owns it.
        if (m->amount > 0)
            world->addMissile(m);
        else
            delete m;
    }
}

} // namespace ZUNO
