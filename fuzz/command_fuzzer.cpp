// Plays any bytes as the player's command lines, one world update between two lines, in a game under way
// that every input starts afresh.

#include "FuzzGame.h"

#include "Zuno.h"

#include <cstddef>
#include <cstdint>
#include <string>

using ZUNO::FuzzGame;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Enough lines for any game situation; the count keeps one input short.
    const int MAX_LINES = 64;
    FuzzGame& game = FuzzGame::shared();
    const FuzzGame::ResetAtEnd reset(game);
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    for (int line = 0; line < MAX_LINES && start <= input.size(); ++line)
    {
        size_t end = input.find('\n', start);
        if (end == std::string::npos)
            end = input.size();
        const std::string cmd = input.substr(start, end - start);
        if (!cmd.empty())
            game.driver()->parseCommand(cmd);
        game.step(500);
        start = end + 1;
    }
    return 0;
}
