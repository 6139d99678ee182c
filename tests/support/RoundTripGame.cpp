#include "support/RoundTripGame.h"

#include "Config.h"
#include "Country.h"
#include "IClock.h"
#include "Logger.h"
#include "Missile.h"
#include "Random.h"
#include "RecordReader.h"
#include "SaveLoad.h"
#include "Transit.h"
#include "World.h"
#include "Zuno.h"
#include "support/CountryTestPeer.h"
#include "support/ScratchDirectory.h"
#include "support/TestClock.h"
#include "support/TestInitializer.h"
#include "support/WorldTestPeer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace ZUNO
{

namespace
{

// The round trip's own save goes into a string: the save file's writer and loader without the disk.
const char* const ROUNDTRIP_NAME = "(round trip)";

// One directory per process for the saves.
const std::string& saveDirectory()
{
    static const std::string dir = []
    {
        const std::string& made = ZUNO::scratchDirectory("zuno-roundtrip");
        return made.empty() ? std::string(".") : made;
    }();
    return dir;
}

// Everything a save may change or must keep, one "name=value" line per field, in a fixed order. Floats
// are compared in the form the record writes them: the format keeps six significant digits.
std::vector<std::string> describe(World& w)
{
    std::vector<std::string> out;
    // One stream for every line: a stream built per field cost more than the save and load together.
    std::ostringstream line;
    auto add = [&out, &line](const std::string& name, const auto& value)
    {
        line.str(std::string());
        line << name << '=' << value;
        out.push_back(line.str());
    };
    add("world.lasttime", WorldTestPeer::lasttime(w));
    add("world.worldtime", WorldTestPeer::worldtime(w));
    add("world.pausedtime", WorldTestPeer::pausedtime(w));
    add("world.discovered", WorldTestPeer::discovered(w));
    add("world.clock", w.getClock()->getTime());
    add("world.time", w.getTime());
    add("world.population", WorldTestPeer::population(w));
    add("world.zunoit", WorldTestPeer::zunoit(w));
    add("world.zunoweapon", WorldTestPeer::zunoweapon(w));
    add("world.zunonuke", WorldTestPeer::zunonuke(w));
    add("world.hacking", WorldTestPeer::hacking(w));
    add("world.instances", WorldTestPeer::instances(w));
    add("world.wars", WorldTestPeer::wars(w));
    add("world.activewars", WorldTestPeer::activewars(w));
    std::ostringstream value;
    auto flight = [&add, &value](const std::string& name, const Transit& t)
    {
        value.str(std::string());
        value << t.getSaveCode() << ' ' << (t.from ? t.from->getCode() : "-") << ' '
              << (t.to ? t.to->getCode() : "-") << ' ' << t.amount << ' ' << t.owner << ' ' << t.endtimestamp
              << ' ' << t.starttimestamp << ' ' << t.arrived;
        add(name, value.str());
    };
    int index = 0;
    for (const Transit* t : WorldTestPeer::transits(w))
        flight("transit" + std::to_string(index++), *t);
    index = 0;
    for (const Missile* m : WorldTestPeer::missiles(w))
        flight("missile" + std::to_string(index++), *m);

    for (const auto& entry : w.getCountryList())
    {
        Country& c = *entry.second;
        const std::string p = entry.first + ".";
        add(p + "fullname", CountryTestPeer::fullname(c));
        add(p + "population", CountryTestPeer::population(c));
        add(p + "origpopulation", CountryTestPeer::origpopulation(c));
        add(p + "itlevel", CountryTestPeer::itlevel(c));
        add(p + "weaponlevel", CountryTestPeer::weaponlevel(c));
        add(p + "nuclearlevel", CountryTestPeer::nuclearlevel(c));
        add(p + "growth", RecordReader::formatFloat(CountryTestPeer::growth(c)));
        for (const auto& d : CountryTestPeer::diplomacy(c))
            add(p + "diplomacy." + d.first, d.second);
        for (const auto& d : CountryTestPeer::distance(c))
            add(p + "distance." + d.first, d.second);
        add(p + "starting", CountryTestPeer::starting(c));
        add(p + "instance", CountryTestPeer::instance(c));
        std::string wars;
        for (const Country* enemy : CountryTestPeer::war(c))
            wars += " " + enemy->getCode();
        add(p + "war", wars);
        add(p + "ishunting", CountryTestPeer::ishunting(c));
        add(p + "knowsnuke", CountryTestPeer::knowsnuke(c));
        add(p + "zunoit", CountryTestPeer::zunoit(c));
        add(p + "zunoweaponlevel", CountryTestPeer::zunoweaponlevel(c));
        add(p + "zunonuclearlevel", CountryTestPeer::zunonuclearlevel(c));
        add(p + "zunomaxweaponlevel", CountryTestPeer::zunomaxweaponlevel(c));
        add(p + "zunomaxnukelevel", CountryTestPeer::zunomaxnukelevel(c));
        add(p + "warcount", CountryTestPeer::warcount(c));
        add(p + "birthcount", RecordReader::formatFloat(CountryTestPeer::birthcount(c)));
        add(p + "discovertime", CountryTestPeer::discovertime(c));
        add(p + "discovercount", CountryTestPeer::discovercount(c));
        add(p + "zunowarstarted", CountryTestPeer::zunowarstarted(c));
        add(p + "lastforcescheck", CountryTestPeer::lastforcescheck(c));
        add(p + "lastwarcheck", CountryTestPeer::lastwarcheck(c));
        add(p + "lastdiplomacycheck", CountryTestPeer::lastdiplomacycheck(c));
        add(p + "lastadvancecheck", CountryTestPeer::lastadvancecheck(c));
        add(p + "hackcounter", CountryTestPeer::hackcounter(c));
        add(p + "makecounter", CountryTestPeer::makecounter(c));
        add(p + "makenukecounter", CountryTestPeer::makenukecounter(c));
        add(p + "clonestarted", CountryTestPeer::clonestarted(c));
        add(p + "lastzunowarcheck", CountryTestPeer::lastzunowarcheck(c));
        add(p + "lastunveilcheck", CountryTestPeer::lastunveilcheck(c));
        add(p + "unveiled", CountryTestPeer::unveiled(c));
        add(p + "radioactivity", CountryTestPeer::radioactivity(c));
    }
    return out;
}

// The first difference between two descriptions, or an empty text.
std::string difference(const std::vector<std::string>& saved, const std::vector<std::string>& loaded)
{
    for (size_t i = 0; i < saved.size() || i < loaded.size(); ++i)
    {
        const std::string a = i < saved.size() ? saved[i] : "(nothing)";
        const std::string b = i < loaded.size() ? loaded[i] : "(nothing)";
        if (a != b)
            return "saved " + a + ", loaded " + b;
    }
    return std::string();
}

// What the save file does not carry, handed from the saved game to the loaded one.
struct Unsaved
{
    bool paused = false;
    std::map<std::string, long long> buildcounter;
    std::map<std::string, int> zunomaxitlevel;
};

// One game of a script: the driver, its test front end, and the error lines of the log.
class Session
{
public:
    explicit Session(unsigned seed) : seed(seed)
    {
        olderr = std::cerr.rdbuf(errors.rdbuf());
        oldverbosity = Logger::getVerbosity();
        Logger::setVerbosity(ERROR);
        Config::UpdateSpeedup(4000);
        char cwd[4096];
        if (getcwd(cwd, sizeof(cwd)))
            olddirectory = cwd;
        if (chdir(saveDirectory().c_str()) != 0)
            olddirectory.clear();
        unlink(Config::SAVEFILE);
        fresh();
        Random::seed(seed);
        const CountryList& countries = world()->getCountryList();
        Country* start = std::next(countries.begin(), seed % countries.size())->second;
        start->setStarting();
        start->zunoBirth();
        world()->getClock()->reset();
        world()->update();
        // The world takes its first reading until the clock shows more than 0; a real clock moves on at
        // once, and so does this one, so that the script's first step counts.
        init->clock->advance(1);
        world()->update();
    }

    ~Session()
    {
        Zuno::destroy();
        Config::UpdateSpeedup(4000);
        Logger::setVerbosity(oldverbosity);
        std::cerr.rdbuf(olderr);
        if (!olddirectory.empty() && chdir(olddirectory.c_str()) != 0)
            perror("zuno round trip: no way back to the working directory");
    }

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    World* world() const { return Zuno::instance()->getWorld(); }

    // Runs one script line.
    void run(const std::string& line)
    {
        if (!line.empty() && line[0] == '+')
        {
            // A step longer than twenty game years at the current speed is cut to that: the game has ended
            // within it anyway, and the daily catch-up loops of one update stay short.
            const long long longest =
                std::min(MAX_STEP_MS, 20 * 8766 * std::max(1LL, Config::TICKS_PER_HOUR));
            const long long ms = std::min(longest, std::max(0LL, strtoll(line.c_str() + 1, nullptr, 10)));
            init->clock->advance(ms);
            world()->update();
        }
        else
            Zuno::instance()->parseCommand(line);
    }

    // Whether the player can go on: the game has not ended and nobody quit.
    bool goesOn() const { return !world()->hasEnded() && !Zuno::instance()->isQuitting(); }

    // The round trip after script line number index; an empty text when it held.
    std::string roundTrip(size_t index)
    {
        const bool waspaused = world()->isPaused();
        if (!waspaused)
            world()->pause();
        std::string body;
        if (world()->hasEnded())
        {
            if (SaveLoad().saveToString(body, false))
                return "a game that has ended was saved";
            return std::string();
        }
        errors.str(std::string());
        if (!SaveLoad().saveToString(body, false))
        {
            // The save's own update may be the one that finds the end (a command lost the last instance).
            if (world()->hasEnded())
                return std::string();
            return "the game could not be saved: " + errors.str();
        }
        if (world()->isPaused() != true)
            return "the save resumed a paused game";
        const std::vector<std::string> saved = describe(*world());
        Unsaved unsaved;
        unsaved.paused = waspaused;
        for (const auto& entry : world()->getCountryList())
        {
            unsaved.buildcounter[entry.first] = CountryTestPeer::buildcounter(*entry.second);
            unsaved.zunomaxitlevel[entry.first] = CountryTestPeer::zunomaxitlevel(*entry.second);
        }

        fresh();
        Random::seed(seed + static_cast<unsigned>(index) * 7919u);
        if (!SaveLoad().loadContents(body, ROUNDTRIP_NAME))
            return "the saved game could not be loaded: " + errors.str();
        if (world()->isPaused())
            return "the loaded game is paused";
        const std::string changed = difference(saved, describe(*world()));
        if (!changed.empty())
            return "the loaded game differs: " + changed;
        std::string again;
        if (!SaveLoad().saveToString(again, false))
            return "the loaded game could not be saved: " + errors.str();
        if (again != body)
            return "the loaded game saved another body";

        for (const auto& entry : world()->getCountryList())
        {
            CountryTestPeer::buildcounter(*entry.second) = unsaved.buildcounter[entry.first];
            CountryTestPeer::zunomaxitlevel(*entry.second) = unsaved.zunomaxitlevel[entry.first];
        }
        if (unsaved.paused)
            world()->pause();
        return std::string();
    }

private:
    static constexpr long long MAX_STEP_MS = RoundTripGame::MAX_STEP;

    // A new driver and world; the old ones are gone. The driver seeds Random from the wall clock, so the
    // caller seeds it again.
    void fresh()
    {
        Zuno::destroy();
        init.reset(new TestInitializer());
        Zuno::instance()->initialize(init.get());
    }

    unsigned seed;
    std::unique_ptr<TestInitializer> init;
    std::ostringstream errors;
    std::streambuf* olderr = nullptr;
    LogDebugLevel oldverbosity = WARNING;
    std::string olddirectory;
};

} // namespace

std::string RoundTripGame::play(unsigned seed, const std::vector<std::string>& script)
{
    Session session(seed);
    for (size_t i = 0; i < script.size() && session.goesOn(); ++i)
    {
        session.run(script[i]);
        const std::string failure = session.roundTrip(i);
        if (!failure.empty())
            return "after line " + std::to_string(i + 1) + " '" + RecordReader::printable(script[i]) +
                   "': " + failure;
    }
    return std::string();
}

// Zeller's ddmin: drop ever smaller chunks while the script still fails.
std::vector<std::string> RoundTripGame::shrink(unsigned seed, const std::vector<std::string>& script,
                                               int maxplays)
{
    std::vector<std::string> current = script;
    size_t chunks = 2;
    int plays = 0;
    while (current.size() >= 2 && plays < maxplays)
    {
        const size_t size = (current.size() + chunks - 1) / chunks;
        bool reduced = false;
        for (size_t start = 0; start < current.size() && plays < maxplays; start += size)
        {
            std::vector<std::string> candidate(current.begin(), current.begin() + start);
            candidate.insert(candidate.end(), current.begin() + std::min(current.size(), start + size),
                             current.end());
            ++plays;
            if (!candidate.empty() && !play(seed, candidate).empty())
            {
                current = candidate;
                chunks = std::max<size_t>(chunks - 1, 2);
                reduced = true;
                break;
            }
        }
        if (reduced)
            continue;
        if (chunks >= current.size())
            break;
        chunks = std::min(current.size(), chunks * 2);
    }
    return current;
}

std::string RoundTripGame::format(unsigned seed, const std::vector<std::string>& script)
{
    std::string text = "seed " + std::to_string(seed) + "\n";
    for (const std::string& line : script)
        text += line + "\n";
    return text;
}

std::vector<std::string> RoundTripGame::parse(const std::string& text, size_t maxlines, unsigned& seed)
{
    std::vector<std::string> lines = RecordReader::split(text, '\n');
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    seed = 1;
    if (!lines.empty() && lines[0].compare(0, 5, "seed ") == 0)
    {
        seed = static_cast<unsigned>(strtoul(lines[0].c_str() + 5, nullptr, 10));
        lines.erase(lines.begin());
    }
    if (lines.size() > maxlines)
        lines.resize(maxlines);
    return lines;
}

} // namespace ZUNO
