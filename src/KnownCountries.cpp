/*
 * Reads World::startingCountries once, on first use, and keeps its codes sorted and its
 * populations summed. The three static queries answer from that cached pair. contains searches the
 * sorted list linearly.
 */
#include "KnownCountries.h"

#include "World.h"

#include <algorithm>

namespace ZUNO
{

namespace
{

struct Facts
{
    std::vector<std::string> codes;
    long long population = 0;
};

const Facts& facts()
{
    // This runs only on the first call; C++11 makes that initialization happen once even across
    // threads.
    static const Facts known = []
    {
        Facts f;
        for (const auto& country : World::startingCountries())
        {
            f.codes.push_back(country.first);
            f.population += country.second;
        }
        // The world's order is the codes' order.
        std::sort(f.codes.begin(), f.codes.end());
        return f;
    }();
    return known;
}

} // namespace

const std::vector<std::string>& KnownCountries::codes()
{
    return facts().codes;
}

bool KnownCountries::contains(const std::string& code)
{
    const std::vector<std::string>& all = codes();
    return std::find(all.begin(), all.end(), code) != all.end();
}

long long KnownCountries::startingPopulation()
{
    return facts().population;
}

} // namespace ZUNO
