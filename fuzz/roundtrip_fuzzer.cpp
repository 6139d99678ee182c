// Plays any bytes as a script of the player's command lines and clock steps ("+N" milliseconds; an
// optional first line "seed N") and requires that the game saves, loads into a fresh driver as the same
// game, and saves the same body again. A failure of the round-trip property test prints its shortest
// script in this form.
//
// The round trip is checked only after the last line played, not after every line as the property test
// does: the game after line k of an input is the whole game of the input cut after line k, since the
// script plays the same whether or not a line is checked (RoundTripGame::play), and libFuzzer tries such
// prefixes all the time (its mutations cut and erase the tail; a shorter input that reaches new code is
// kept). A check after every line costs a save, a load, two descriptions and a second save per line, over
// forty times the work of one input at the same coverage.

#include "support/RoundTripGame.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Enough lines for any game situation; the count keeps one input short.
    const size_t MAX_LINES = 48;
    unsigned seed = 1;
    const std::vector<std::string> script =
        ZUNO::RoundTripGame::parse(std::string(reinterpret_cast<const char*>(data), size), MAX_LINES, seed);
    const std::string failure = ZUNO::RoundTripGame::play(seed, script, ZUNO::RoundTripGame::LAST_LINE);
    if (failure.empty())
        return 0;
    fprintf(stderr, "zuno fuzz: the round trip failed %s\n", failure.c_str());
    abort();
}
