/*
 * Hands out references to the World's fields, so a test can read them or overwrite them in place
 * without going through World's own methods; each accessor returns the live field, so writes
 * change that world at once.
 */
#pragma once

#include "World.h"

#include <list>

namespace ZUNO
{

// Read and write access to every field of the World, for tests that set up a state or check one.
class WorldTestPeer
{
public:
    // The reference is to the pointer itself, so assigning through it swaps the world's clock with
    // no other bookkeeping.
    static IClock*& clock(World& o) { return o.clock; }
    static CountryList& countries(World& o) { return o.countries; }
    static long long& lasttime(World& o) { return o.lasttime; }
    static long long& worldtime(World& o) { return o.worldtime; }
    static long long& population(World& o) { return o.population; }
    static int& zunoit(World& o) { return o.zunoit; }
    static int& zunoweapon(World& o) { return o.zunoweapon; }
    static int& zunonuke(World& o) { return o.zunonuke; }
    static int& hacking(World& o) { return o.hacking; }
    // Setting paused through this leaves pausedtime untouched; a test that needs both sets each.
    static bool& paused(World& o) { return o.paused; }
    static long long& pausedtime(World& o) { return o.pausedtime; }
    static int& discovered(World& o) { return o.discovered; }
    static int& instances(World& o) { return o.instances; }
    static int& wars(World& o) { return o.wars; }
    static int& activewars(World& o) { return o.activewars; }
    static std::list<Transit*>& transits(World& o) { return o.transits; }
    static std::list<Missile*>& missiles(World& o) { return o.missiles; }
    static std::list<Transit*>& sparetransits(World& o) { return o.sparetransits; }
    static std::list<Missile*>& sparemissiles(World& o) { return o.sparemissiles; }
};

} // namespace ZUNO
