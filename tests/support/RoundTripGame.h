#pragma once

#include <string>
#include <vector>

namespace ZUNO
{

// Plays a script in a fresh game and checks after every line that the game survives a save: paused, saved
// with a plain body into a string (the save file's writer and loader without the disk), loaded into a fresh
// driver, the whole state compared field by field, and the loaded game saved again to the same body. Play
// goes on in the loaded game, with what the save does not carry (a building in progress, the pause) handed
// over, so that the script plays as it would without the checks. Used by the round-trip property test and
// its fuzz target; it needs no test framework.
//
// A script line "+N" moves the test clock on by N milliseconds (at most MAX_STEP, and at most twenty game
// years at the current speed) and runs one world update; any other line is a command for the interpreter. The
// seed chooses the starting country and seeds rand(). Runs in a scratch directory of its own, so that "save"
// and "load" touch no real file.
class RoundTripGame
{
public:
    // The longest clock step of one line: with at most a few hundred lines the clock stays far below the
    // save file's limit, as a real clock does in any game.
    static constexpr long long MAX_STEP = 10000000000LL;

    // Where play checks the round trip: after every line, or only after the last one played (the end of
    // the script, of the game, or a quit). The script plays the same either way.
    enum Checks
    {
        EVERY_LINE,
        LAST_LINE
    };

    // Plays the script; an empty text when every check held, else what failed after which line. The body
    // of the last round trip's save goes to lastsave when given (empty when the game had ended).
    static std::string play(unsigned seed, const std::vector<std::string>& script, Checks checks = EVERY_LINE,
                            std::string* lastsave = nullptr);
    // The shortest script found by delta debugging that still fails with this seed (at most about
    // maxplays replays).
    static std::vector<std::string> shrink(unsigned seed, const std::vector<std::string>& script,
                                           int maxplays = 400);
    // A script as the fuzz target and a failure report write it: an optional first line "seed N",
    // then one line per script line. At most maxlines lines are taken.
    static std::string format(unsigned seed, const std::vector<std::string>& script);
    static std::vector<std::string> parse(const std::string& text, size_t maxlines, unsigned& seed);
};

} // namespace ZUNO
