// Plays any bytes as a script of the player's command lines and clock steps ("+N" milliseconds; an
// optional first line "seed N") and requires after every line that the game saves, loads into a fresh
// driver as the same game, and saves the same body again. A failure of the round-trip property test
// prints its shortest script in this form.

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
    const std::string failure = ZUNO::RoundTripGame::play(seed, script);
    if (failure.empty())
        return 0;
    fprintf(stderr, "zuno fuzz: the round trip failed %s\n", failure.c_str());
    abort();
}
