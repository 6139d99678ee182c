#pragma once

namespace ZUNO
{

class World;

// The costliest map to draw: every country radioactive (its glow fully opaque) and at war with ZUNO (its
// war overlay blinking), with ZUNO alive and armed there so that the alarms last. Applied to the driver's
// world after the start of a game.
void makeWorstCaseMap(World& world);

} // namespace ZUNO
