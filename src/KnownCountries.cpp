#include "KnownCountries.h"

#include "Country.h"
#include "IClock.h"
#include "IInitializer.h"
#include "Logger.h"
#include "World.h"

#include <algorithm>

namespace ZUNO
{

namespace
{

// A world built once, unseen and unlogged, for its countries' codes and populations; no game runs in it.
class SilentInitializer final : public IInitializer
{
public:
    void initialize() override {}
    IClock* createClock() override { return new StoppedClock(); }
    Country* createCountry(std::string code) override { return new Country(code); }
    IUserInterface* createUI() override { return nullptr; }
    World* createWorld() override { return new World(this); }
    IAudioManager* createAudioManager() override { return nullptr; }

private:
    class StoppedClock final : public IClock
    {
    public:
        long long getTime() override { return 0; }
        void reset() override {}
        void setTime(long long) override {}
    };
};

struct Facts
{
    std::vector<std::string> codes;
    long long population = 0;
};

const Facts& facts()
{
    static const Facts known = []
    {
        const LogDebugLevel level = Logger::getVerbosity();
        Logger::setVerbosity(ERROR);
        SilentInitializer init;
        Facts f;
        {
            World world(&init);
            for (const auto& entry : world.getCountryList())
            {
                f.codes.push_back(entry.first);
                f.population += entry.second->getPopulation();
            }
        }
        Logger::setVerbosity(level);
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
