#pragma once

namespace ZUNO
{

class TestInitializer;

// The games that the benchmarks and the fuzz targets start from, built through init (whose clock the
// caller moves on).

// A fresh driver with a world in the middle of a game: ZUNO in six countries with backdoors, weapons
// and missiles, processes running, wars and a battle against ZUNO going on, armies and missiles in flight.
void buildMidGame(TestInitializer& init);

// A fresh driver with the world of the first update: ZUNO alive in EUR and nothing else going on.
void buildStart(TestInitializer& init);

} // namespace ZUNO
