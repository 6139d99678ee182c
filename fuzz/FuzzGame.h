#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace ZUNO
{

class TestClock;
class TestInitializer;
class World;
class Zuno;

// The game of a fuzz target, built once per process: the test front end (a clock that only the target
// moves, a recording user interface), ZUNO alive in EUR, error lines kept for the target and the rest of
// the log silenced. Building a world costs far more than an input's play, so each input starts from
// reset(), which puts back every field of the state that keep() took.
class FuzzGame final
{
public:
    // The process's game, a game under way (makeMidGame) that reset() returns to until keep() is called
    // again.
    static FuzzGame& shared();

    FuzzGame();
    ~FuzzGame();
    FuzzGame(const FuzzGame&) = delete;
    FuzzGame& operator=(const FuzzGame&) = delete;

    Zuno* driver() const;
    World* world() const;
    TestClock* clock() const;
    // Moves the clock on by ms and runs one world update.
    void step(long long ms);
    // A game under way, the one the benchmarks measure (support/MidGame.h): ZUNO holds six countries and
    // hacks, makes, builds, clones and hunts, countries are at war and alarmed, armies and missiles of both
    // sides are on their way.
    void makeMidGame();

    // Takes the whole state of the game: the world, every country (the fields that the save leaves out
    // too), the clock. reset() puts it back, with the speed, the random draws, an empty log, no save file
    // and no recorded messages, as a fresh game would have them; keep() ends with a reset.
    void keep();
    void reset();
    // Whether every field is as keep() took it.
    bool unchanged() const;

    // Resets the game at the end of an input, so that the run frees what it allocated: libFuzzer looks
    // for a leak, at length, after any run that allocates more than it frees.
    class ResetAtEnd final
    {
    public:
        explicit ResetAtEnd(FuzzGame& game) : game(game) {}
        ~ResetAtEnd() { game.reset(); }
        ResetAtEnd(const ResetAtEnd&) = delete;
        ResetAtEnd& operator=(const ResetAtEnd&) = delete;

    private:
        FuzzGame& game;
    };

    // The world's record and every country's, as a save file holds them.
    std::vector<std::string> records() const;
    // The error lines logged since the game started or since the last clear.
    std::string errors() const;
    void clearErrors();
    // Stops the target with a message when a property does not hold, so that libFuzzer keeps the input.
    static void require(bool holds, const char* what);

private:
    struct State;

    TestInitializer* init = nullptr;
    std::ostringstream errorlog;
    std::unique_ptr<State> kept;
    // The records of the kept state: every so many resets, the records of the reset game must read the
    // same, or a field that the state leaves out would carry one input's play into the next.
    std::vector<std::string> keptrecords;
    unsigned resets = 0;
    // Room for the texts that reset compares and drains, kept from one input to the next.
    std::string scratch;
};

} // namespace ZUNO
