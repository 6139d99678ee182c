#pragma once

#include <string>
#include <vector>

namespace ZUNO
{

// The countries of a new world, known before any game runs: to check a country code read from a file or a
// command line, and to tell the share of mankind a game's end has left.
class KnownCountries
{
public:
    // The codes, in the world's order.
    static const std::vector<std::string>& codes();
    static bool contains(const std::string& code);
    // The people of all countries at the start of a game.
    static long long startingPopulation();

private:
    KnownCountries() = delete;
};

} // namespace ZUNO
