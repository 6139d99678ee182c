#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace ZUNO
{

class TestClock;
class TestInitializer;
class World;
class Zuno;

// A fresh game for each fuzz input: the test front end (a clock that only the target moves, a recording
// user interface), ZUNO alive in EUR, error lines kept for the target and the rest of the log silenced,
// and, while it lives, a scratch working directory without a save file.
class FuzzGame final
{
public:
    FuzzGame();
    ~FuzzGame();
    FuzzGame(const FuzzGame&) = delete;
    FuzzGame& operator=(const FuzzGame&) = delete;

    Zuno* driver() const;
    World* world() const;
    TestClock* clock() const;
    // Moves the clock on by ms and runs one world update.
    void step(long long ms);
    // A game under way: time has passed, ZUNO holds several countries and makes, hacks, clones and hunts,
    // countries are at war and alarmed, armies and missiles of both sides are on their way.
    void makeMidGame();
    // The world's record and every country's, as a save file holds them.
    std::vector<std::string> records() const;
    // The error lines logged since the game started or since the last clear.
    std::string errors() const;
    void clearErrors();
    // Stops the target with a message when a property does not hold, so that libFuzzer keeps the input.
    static void require(bool holds, const char* what);

private:
    TestInitializer* init = nullptr;
    std::string olddirectory;
    std::ostringstream errorlog;
};

} // namespace ZUNO
