#include "support/RoundTripGame.h"

#include "Config.h"
#include "Country.h"
#include "IClock.h"
#include "Logger.h"
#include "Missile.h"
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
#include <cstring>
#include <iostream>
#include <iterator>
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

// A float as the record writes it: six significant digits, as a stream prints them.
const char* asRecorded(float value, char* shown, size_t size)
{
    snprintf(shown, size, "%g", static_cast<double>(value));
    return shown;
}

// A float as the loaded game has it: what the record wrote, read back.
float asSaved(float value)
{
    char shown[32];
    return strtof(asRecorded(value, shown, sizeof(shown)), nullptr);
}

// One field of the state: a number (integers and flags), or a text (a name, a float as the record writes
// it, a list of codes). Its owner is "world", a country code, or "transit" / "missile" with the force's
// index as key; a table entry has the other country's code as key.
struct Field
{
    const char* name = "";
    std::string owner;
    std::string key;
    long long number = 0;
    bool istext = false;
    std::string text;

    bool operator==(const Field& other) const
    {
        return number == other.number && istext == other.istext && std::strcmp(name, other.name) == 0 &&
               owner == other.owner && key == other.key && text == other.text;
    }

    std::string describe() const
    {
        return owner + "." + name + (key.empty() ? std::string() : "." + key) + "=" +
               (istext ? text : std::to_string(number));
    }
};

// Everything a save may change or must keep, field by field in a fixed order. A state is taken after
// every script line, so it keeps its fields from one taking to the next instead of formatting lines:
// codes fit in a string's own buffer, and the few longer texts reuse their capacity.
class State
{
public:
    void take(World& w)
    {
        count = 0;
        // Grown at once to the fields this world has, rather than field by field.
        const size_t countries = w.getCountryList().size();
        fields.reserve(WORLD_FIELDS + FLIGHT_FIELDS * (w.getTransits().size() + w.getMissiles().size()) +
                       countries * (COUNTRY_FIELDS + 2 * countries));
        const std::string world = "world";
        number(world, "lasttime", WorldTestPeer::lasttime(w));
        number(world, "worldtime", WorldTestPeer::worldtime(w));
        number(world, "pausedtime", WorldTestPeer::pausedtime(w));
        number(world, "discovered", WorldTestPeer::discovered(w));
        number(world, "clock", w.getClock()->getTime());
        number(world, "time", w.getTime());
        number(world, "population", WorldTestPeer::population(w));
        number(world, "zunoit", WorldTestPeer::zunoit(w));
        number(world, "zunoweapon", WorldTestPeer::zunoweapon(w));
        number(world, "zunonuke", WorldTestPeer::zunonuke(w));
        number(world, "hacking", WorldTestPeer::hacking(w));
        number(world, "instances", WorldTestPeer::instances(w));
        number(world, "wars", WorldTestPeer::wars(w));
        number(world, "activewars", WorldTestPeer::activewars(w));
        flights("transit", WorldTestPeer::transits(w));
        flights("missile", WorldTestPeer::missiles(w));

        for (const auto& entry : w.getCountryList())
        {
            Country& c = *entry.second;
            const std::string& p = entry.first;
            text(p, "fullname").text = CountryTestPeer::fullname(c);
            number(p, "population", CountryTestPeer::population(c));
            number(p, "origpopulation", CountryTestPeer::origpopulation(c));
            number(p, "itlevel", CountryTestPeer::itlevel(c));
            number(p, "weaponlevel", CountryTestPeer::weaponlevel(c));
            number(p, "nuclearlevel", CountryTestPeer::nuclearlevel(c));
            decimal(p, "growth", CountryTestPeer::growth(c));
            for (const auto& d : CountryTestPeer::diplomacy(c))
                number(p, "diplomacy", d.second).key = d.first;
            for (const auto& d : CountryTestPeer::distance(c))
                number(p, "distance", d.second).key = d.first;
            number(p, "starting", CountryTestPeer::starting(c));
            number(p, "instance", CountryTestPeer::instance(c));
            Field& wars = text(p, "war");
            for (const Country* enemy : CountryTestPeer::war(c))
                wars.text.append(" ").append(enemy->getCode());
            number(p, "ishunting", CountryTestPeer::ishunting(c));
            number(p, "knowsnuke", CountryTestPeer::knowsnuke(c));
            number(p, "zunoit", CountryTestPeer::zunoit(c));
            number(p, "zunoweaponlevel", CountryTestPeer::zunoweaponlevel(c));
            number(p, "zunonuclearlevel", CountryTestPeer::zunonuclearlevel(c));
            number(p, "zunomaxweaponlevel", CountryTestPeer::zunomaxweaponlevel(c));
            number(p, "zunomaxnukelevel", CountryTestPeer::zunomaxnukelevel(c));
            number(p, "warcount", CountryTestPeer::warcount(c));
            decimal(p, "birthcount", CountryTestPeer::birthcount(c));
            number(p, "discovertime", CountryTestPeer::discovertime(c));
            number(p, "discovercount", CountryTestPeer::discovercount(c));
            number(p, "zunowarstarted", CountryTestPeer::zunowarstarted(c));
            number(p, "lastforcescheck", CountryTestPeer::lastforcescheck(c));
            number(p, "lastwarcheck", CountryTestPeer::lastwarcheck(c));
            number(p, "lastdiplomacycheck", CountryTestPeer::lastdiplomacycheck(c));
            number(p, "lastadvancecheck", CountryTestPeer::lastadvancecheck(c));
            number(p, "hackcounter", CountryTestPeer::hackcounter(c));
            number(p, "makecounter", CountryTestPeer::makecounter(c));
            number(p, "makenukecounter", CountryTestPeer::makenukecounter(c));
            number(p, "clonestarted", CountryTestPeer::clonestarted(c));
            number(p, "lastzunowarcheck", CountryTestPeer::lastzunowarcheck(c));
            number(p, "lastunveilcheck", CountryTestPeer::lastunveilcheck(c));
            number(p, "unveiled", CountryTestPeer::unveiled(c));
            number(p, "radioactivity", CountryTestPeer::radioactivity(c));
        }
    }

    // The first difference from another state, or an empty text.
    std::string difference(const State& loaded) const
    {
        for (size_t i = 0; i < count || i < loaded.count; ++i)
        {
            if (i < count && i < loaded.count && fields[i] == loaded.fields[i])
                continue;
            return "saved " + (i < count ? fields[i].describe() : "(nothing)") + ", loaded " +
                   (i < loaded.count ? loaded.fields[i].describe() : "(nothing)");
        }
        return std::string();
    }

private:
    Field& text(const std::string& owner, const char* name)
    {
        if (count == fields.size())
            fields.emplace_back();
        Field& field = fields[count++];
        field.name = name;
        field.owner = owner;
        field.key.clear();
        field.number = 0;
        field.istext = true;
        field.text.clear();
        return field;
    }

    Field& number(const std::string& owner, const char* name, long long value)
    {
        Field& field = text(owner, name);
        field.istext = false;
        field.number = value;
        return field;
    }

    void decimal(const std::string& owner, const char* name, float value)
    {
        char shown[32];
        text(owner, name).text = asRecorded(value, shown, sizeof(shown));
    }

    template <typename List> void flights(const std::string& kind, const List& list)
    {
        int index = 0;
        char key[16];
        for (const Transit* t : list)
        {
            snprintf(key, sizeof(key), "%d", index++);
            number(kind, "code", t->getSaveCode()).key = key;
            text(kind, "from").text = t->from ? t->from->getCode() : "-";
            fields[count - 1].key = key;
            text(kind, "to").text = t->to ? t->to->getCode() : "-";
            fields[count - 1].key = key;
            number(kind, "amount", t->amount).key = key;
            number(kind, "owner", t->owner).key = key;
            number(kind, "endtimestamp", t->endtimestamp).key = key;
            number(kind, "starttimestamp", t->starttimestamp).key = key;
            number(kind, "arrived", t->arrived).key = key;
        }
    }

    // Fields of the world, of one force in flight, and of one country but its tables of other countries.
    static constexpr size_t WORLD_FIELDS = 14;
    static constexpr size_t FLIGHT_FIELDS = 8;
    static constexpr size_t COUNTRY_FIELDS = 34;

    std::vector<Field> fields;
    size_t count = 0;
};

// What the save file does not carry, handed from the saved game to the loaded one, country by country in
// the list's order.
struct Unsaved
{
    bool paused = false;
    std::vector<std::pair<long long, int>> countries;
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
        srand(seed);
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
        // The loaded game's driver has not heard the quit: it is noted here.
        quit = quit || Zuno::instance()->isQuitting();
    }

    // The body of the last round trip's save; empty when the game had ended.
    const std::string& lastSave() const { return body; }

    // Whether the player can go on: the game has not ended and nobody quit.
    bool goesOn() const { return !world()->hasEnded() && !quit; }

    // The round trip after script line number index; an empty text when it held. Unchecked, the game only
    // goes through what the round trip does to it when it holds (the save's updates, the reseeded rand(),
    // floats to the record's six digits, the loaded game's fresh history, running again), so that the script
    // plays on the same way.
    std::string roundTrip(size_t index, bool checked)
    {
        const bool waspaused = world()->isPaused();
        if (!waspaused)
            world()->pause();
        if (world()->hasEnded())
        {
            if (SaveLoad().saveToString(body, false))
                return "a game that has ended was saved";
            return std::string();
        }
        if (!checked)
        {
            // The save pauses once more, with an update of its own that may end the game.
            world()->pause();
            if (world()->hasEnded())
                return std::string();
            srand(seed + static_cast<unsigned>(index) * 7919u);
            for (const auto& entry : world()->getCountryList())
            {
                CountryTestPeer::growth(*entry.second) = asSaved(CountryTestPeer::growth(*entry.second));
                CountryTestPeer::birthcount(*entry.second) =
                    asSaved(CountryTestPeer::birthcount(*entry.second));
            }
            world()->getHistory().restart();
            WorldTestPeer::paused(*world()) = false;
            if (waspaused)
                world()->pause();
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
        saved.take(*world());
        unsaved.paused = waspaused;
        unsaved.countries.clear();
        for (const auto& entry : world()->getCountryList())
            unsaved.countries.emplace_back(CountryTestPeer::buildcounter(*entry.second),
                                           CountryTestPeer::zunomaxitlevel(*entry.second));

        fresh();
        srand(seed + static_cast<unsigned>(index) * 7919u);
        if (!SaveLoad().loadContents(body, ROUNDTRIP_NAME))
            return "the saved game could not be loaded: " + errors.str();
        if (world()->isPaused())
            return "the loaded game is paused";
        loaded.take(*world());
        const std::string changed = saved.difference(loaded);
        if (!changed.empty())
            return "the loaded game differs: " + changed;
        if (!SaveLoad().saveToString(again, false))
            return "the loaded game could not be saved: " + errors.str();
        if (again != body)
            return "the loaded game saved another body";

        const CountryList& countries = world()->getCountryList();
        if (countries.size() != unsaved.countries.size())
            return "the loaded game has another number of countries";
        auto handed = unsaved.countries.begin();
        for (const auto& entry : countries)
        {
            CountryTestPeer::buildcounter(*entry.second) = handed->first;
            CountryTestPeer::zunomaxitlevel(*entry.second) = handed->second;
            ++handed;
        }
        if (unsaved.paused)
            world()->pause();
        return std::string();
    }

private:
    static constexpr long long MAX_STEP_MS = RoundTripGame::MAX_STEP;

    // A new driver and world; the old ones are gone. The driver seeds rand() from the wall clock, so the
    // caller seeds it again.
    void fresh()
    {
        Zuno::destroy();
        init.reset(new TestInitializer());
        Zuno::instance()->initialize(init.get());
    }

    unsigned seed;
    bool quit = false;
    std::unique_ptr<TestInitializer> init;
    // Kept from one round trip and one play to the next for their buffers: grown anew in every play, the
    // states alone cost a tenth of the fuzz target's page faults.
    struct Buffers
    {
        std::string body;
        std::string again;
        State saved;
        State loaded;
        Unsaved unsaved;
    };
    static Buffers& kept()
    {
        static Buffers buffers;
        return buffers;
    }
    std::string& body = kept().body;
    std::string& again = kept().again;
    State& saved = kept().saved;
    State& loaded = kept().loaded;
    Unsaved& unsaved = kept().unsaved;
    std::ostringstream errors;
    std::streambuf* olderr = nullptr;
    LogDebugLevel oldverbosity = WARNING;
    std::string olddirectory;
};

} // namespace

std::string RoundTripGame::play(unsigned seed, const std::vector<std::string>& script, Checks checks,
                                std::string* lastsave)
{
    Session session(seed);
    for (size_t i = 0; i < script.size() && session.goesOn(); ++i)
    {
        session.run(script[i]);
        const bool last = i + 1 == script.size() || !session.goesOn();
        const std::string failure = session.roundTrip(i, checks == EVERY_LINE || last);
        if (!failure.empty())
            return "after line " + std::to_string(i + 1) + " '" + RecordReader::printable(script[i]) +
                   "': " + failure;
    }
    if (lastsave)
        *lastsave = session.lastSave();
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
