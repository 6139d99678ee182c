#pragma once

namespace ZUNO
{

class World;
class Zuno;

// A simple player: hack one country at a time (a single hacking hides the backdoors best), the countries
// with an instance first; clone into every hacked country and build IT centres where an instance lives.
// An aggressive player, once ZUNO lives in 12 countries, also makes weapons and missiles, attacks weaker
// armies and hunts where no army is left.
void playRound(Zuno& driver, World& world, bool aggressive);

// Frames between two rounds of the strategy: about one game day at the default speed.
const long long FRAMES_PER_ROUND = 22;

} // namespace ZUNO
