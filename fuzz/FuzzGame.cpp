#include "FuzzGame.h"

#include "Config.h"
#include "History.h"
#include "HistoryFile.h"
#include "Country.h"
#include "IClock.h"
#include "Logger.h"
#include "Missile.h"
#include "NewsFeed.h"
#include "Random.h"
#include "SaveLoad.h"
#include "Transit.h"
#include "World.h"
#include "Zuno.h"
#include "support/CountryTestPeer.h"
#include "support/MidGame.h"
#include "support/RecordingUserInterface.h"
#include "support/ScratchDirectory.h"
#include "support/TestClock.h"
#include "support/TestInitializer.h"
#include "support/WorldTestPeer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <list>
#include <map>
#include <streambuf>
#include <type_traits>
#include <utility>
#include <unistd.h>

namespace ZUNO
{

namespace
{

// The save file of the "save" and "load" commands, in a scratch directory of this process's own. The game
// never changes the working directory, where libFuzzer writes.
const char* scratchSaveFile()
{
    static std::string file;
    if (file.empty())
    {
        const std::string& dir = scratchDirectory("zuno-fuzz");
        FuzzGame::require(!dir.empty(), "no scratch directory");
        file = dir + "/" + Config::SAVEFILE;
    }
    return file.c_str();
}

// Every field of a country, as the test peer names them; the news feed is emptied instead.
#define ZUNO_FUZZ_COUNTRY_FIELDS(X)                                                                          \
    X(countrycode)                                                                                           \
    X(fullname)                                                                                              \
    X(population)                                                                                            \
    X(origpopulation)                                                                                        \
    X(itlevel)                                                                                               \
    X(weaponlevel)                                                                                           \
    X(nuclearlevel)                                                                                          \
    X(growth)                                                                                                \
    X(diplomacy)                                                                                             \
    X(distance)                                                                                              \
    X(starting)                                                                                              \
    X(instance)                                                                                              \
    X(war)                                                                                                   \
    X(ishunting)                                                                                             \
    X(knowsnuke)                                                                                             \
    X(zunoit)                                                                                                \
    X(zunoweaponlevel)                                                                                       \
    X(zunonuclearlevel)                                                                                      \
    X(zunomaxweaponlevel)                                                                                    \
    X(zunomaxnukelevel)                                                                                      \
    X(zunomaxitlevel)                                                                                        \
    X(warcount)                                                                                              \
    X(birthcount)                                                                                            \
    X(discovertime)                                                                                          \
    X(discovercount)                                                                                         \
    X(zunowarstarted)                                                                                        \
    X(lastforcescheck)                                                                                       \
    X(lastwarcheck)                                                                                          \
    X(lastdiplomacycheck)                                                                                    \
    X(lastadvancecheck)                                                                                      \
    X(hackcounter)                                                                                           \
    X(makecounter)                                                                                           \
    X(buildcounter)                                                                                          \
    X(makenukecounter)                                                                                       \
    X(clonestarted)                                                                                          \
    X(lastzunowarcheck)                                                                                      \
    X(lastunveilcheck)                                                                                       \
    X(unveiled)                                                                                              \
    X(radioactivity)

// Every field of the world but its countries, its clock and the forces in flight.
#define ZUNO_FUZZ_WORLD_FIELDS(X)                                                                            \
    X(lasttime)                                                                                              \
    X(worldtime)                                                                                             \
    X(population)                                                                                            \
    X(zunoit)                                                                                                \
    X(zunoweapon)                                                                                            \
    X(zunonuke)                                                                                              \
    X(hacking)                                                                                               \
    X(paused)                                                                                                \
    X(pausedtime)                                                                                            \
    X(discovered)                                                                                            \
    X(instances)                                                                                             \
    X(wars)                                                                                                  \
    X(activewars)

// Floats compare by their bits, so that a NaN equals itself.
template <typename T> bool same(const T& a, const T& b)
{
    return a == b;
}

bool same(float a, float b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

// Puts a kept value back. Most fields are as they were kept after an input: comparing first spares the
// maps of attitudes and distances from being rebuilt node by node at every reset.
template <typename T> void restore(T& field, const T& kept)
{
    if (!same(field, kept))
        field = kept;
}

struct CountryState
{
    // The nodes of its wars, in play and spare.
    size_t warnodes = 0;
#define ZUNO_FUZZ_FIELD(name) std::decay_t<decltype(CountryTestPeer::name(std::declval<Country&>()))> name;
    ZUNO_FUZZ_COUNTRY_FIELDS(ZUNO_FUZZ_FIELD)
#undef ZUNO_FUZZ_FIELD
};

template <typename List> std::vector<std::string> transitRecords(const List& transits)
{
    std::vector<std::string> all;
    for (const Transit* transit : transits)
        all.push_back(transit->getSaveString());
    return all;
}

// The records of the forces in flight, one per line, into text (whose room is kept from reset to reset).
template <typename List> void joinTransitRecords(const List& transits, std::string& text)
{
    text.clear();
    for (const Transit* transit : transits)
    {
        transit->appendSaveString(text);
        text += '\n';
    }
}

// Puts the kept forces in flight back: those there are loaded again in place from the kept records, and
// only a different count deletes or adds some, their list nodes going to and coming from the world's spare
// nodes as in play.
template <typename Kind, typename List>
void restoreTransits(List& transits, List& spare, const std::vector<std::string>& saved)
{
    while (transits.size() > saved.size())
    {
        delete transits.back();
        spare.splice(spare.end(), transits, std::prev(transits.end()));
    }
    while (transits.size() < saved.size())
    {
        if (spare.empty())
            transits.push_back(new Kind());
        else
        {
            spare.front() = new Kind();
            transits.splice(transits.end(), spare, spare.begin());
        }
    }
    auto record = saved.begin();
    for (auto* transit : transits)
        FuzzGame::require(transit->loadFromString(*record++), "a force in flight did not load back");
}

// Gives the world back as many list nodes, in play and spare, as it held when the state was kept: a run
// that ends with more blocks allocated than freed makes libFuzzer run it again and scan the whole heap for
// leaks. A load frees the nodes of the forces it replaces and allocates those it reads, and play that
// launches more than ever before allocates nodes that the spare list keeps.
template <typename List> void restoreNodes(const List& transits, List& spare, size_t nodes)
{
    const size_t spares = nodes > transits.size() ? nodes - transits.size() : 0;
    while (spare.size() > spares)
        spare.pop_back();
    while (spare.size() < spares)
        spare.push_back(nullptr);
}

// Puts a country's wars back into the nodes that it keeps spare for the next war, as play does, and leaves
// it as many nodes as it held when the state was kept.
void restoreWars(std::list<Country*>& war, std::list<Country*>& spare, const std::list<Country*>& kept,
                 size_t nodes)
{
    if (war != kept)
    {
        spare.splice(spare.end(), war);
        for (Country* enemy : kept)
        {
            if (spare.empty())
                war.push_back(enemy);
            else
            {
                spare.front() = enemy;
                war.splice(war.end(), spare, spare.begin());
            }
        }
    }
    restoreNodes(war, spare, nodes);
}

bool sameSamples(const History& history, const std::vector<History::Sample>& samples)
{
    if (history.size() != samples.size())
        return false;
    for (size_t i = 0; i < samples.size(); ++i)
    {
        if (std::memcmp(&history.at(i), &samples[i], sizeof(History::Sample)) != 0)
            return false;
    }
    return true;
}

} // namespace

struct FuzzGame::State
{
    std::map<std::string, CountryState> countries;
#define ZUNO_FUZZ_FIELD(name) std::decay_t<decltype(WorldTestPeer::name(std::declval<World&>()))> name;
    ZUNO_FUZZ_WORLD_FIELDS(ZUNO_FUZZ_FIELD)
#undef ZUNO_FUZZ_FIELD
    std::vector<std::string> transits;
    std::vector<std::string> missiles;
    // The list nodes of each, in play and spare.
    size_t transitnodes = 0;
    size_t missilenodes = 0;
    // The same records joined as joinTransitRecords has them.
    std::string transitlines;
    std::string missilelines;
    // The history as its file holds it, bound to no save, and its samples.
    std::string history;
    std::vector<History::Sample> samples;
    long long clocknow = 0;
    long long clocktime = 0;
};

FuzzGame& FuzzGame::shared()
{
    // Never deleted: the game lives as long as the process, and libFuzzer may end it at any point.
    static FuzzGame* game = []
    {
        FuzzGame* made = new FuzzGame();
        made->makeMidGame();
        made->keep();
        return made;
    }();
    return *game;
}

// Error lines are kept and the rest is dropped; libFuzzer and the sanitizers write to the descriptor, not
// to the streams.
FuzzGame::FuzzGame()
{
    std::cerr.rdbuf(errorlog.rdbuf());
    std::cout.rdbuf(nullptr);
    Config::SAVEFILE = scratchSaveFile();
    Logger::setVerbosity(ERROR);
    Config::UpdateSpeedup(4000);
    unlink(Config::SAVEFILE);
    init = new TestInitializer();
    buildStart(*init);
    // No target reads the player's messages; storing them was a twentieth of the loader target's time.
    init->ui->recordmessages = false;
}

FuzzGame::~FuzzGame()
{
    Zuno::destroy();
    delete init;
    std::cerr.rdbuf(nullptr);
}

Zuno* FuzzGame::driver() const
{
    return Zuno::instance();
}

World* FuzzGame::world() const
{
    return Zuno::instance()->getWorld();
}

TestClock* FuzzGame::clock() const
{
    return init->clock;
}

void FuzzGame::step(long long ms)
{
    init->clock->advance(ms);
    world()->update();
}

// The benchmarks' mid-game, with a last update that counts its totals and starts its arrivals.
void FuzzGame::makeMidGame()
{
    buildMidGame(*init);
    // A new driver, with a new user interface.
    init->ui->recordmessages = false;
    step(400);
}

void FuzzGame::keep()
{
    World& w = *world();
    kept.reset(new State());
    for (const auto& entry : w.getCountryList())
    {
        Country& c = *entry.second;
        CountryState& state = kept->countries[entry.first];
#define ZUNO_FUZZ_FIELD(name) state.name = CountryTestPeer::name(c);
        ZUNO_FUZZ_COUNTRY_FIELDS(ZUNO_FUZZ_FIELD)
#undef ZUNO_FUZZ_FIELD
        state.warnodes = state.war.size() + CountryTestPeer::warspare(c).size();
    }
#define ZUNO_FUZZ_FIELD(name) kept->name = WorldTestPeer::name(w);
    ZUNO_FUZZ_WORLD_FIELDS(ZUNO_FUZZ_FIELD)
#undef ZUNO_FUZZ_FIELD
    kept->transits = transitRecords(w.getTransits());
    kept->missiles = transitRecords(w.getMissiles());
    kept->transitnodes = w.getTransits().size() + WorldTestPeer::sparetransits(w).size();
    kept->missilenodes = w.getMissiles().size() + WorldTestPeer::sparemissiles(w).size();
    joinTransitRecords(w.getTransits(), kept->transitlines);
    joinTransitRecords(w.getMissiles(), kept->missilelines);
    kept->history = w.getHistory().toBytes(0, kept->worldtime);
    for (size_t i = 0; i < w.getHistory().size(); ++i)
        kept->samples.push_back(w.getHistory().at(i));
    kept->clocknow = clock()->getNow();
    kept->clocktime = clock()->getTime();
    keptrecords = records();
    resets = 0;
    reset();
}

// Assignment into the maps and lists that are there reuses their nodes: a reset allocates next to nothing.
void FuzzGame::reset()
{
    require(kept != nullptr, "reset without a kept state");
    World& w = *world();
    for (const auto& entry : w.getCountryList())
    {
        Country& c = *entry.second;
        const CountryState& state = kept->countries.at(entry.first);
        restoreWars(CountryTestPeer::war(c), CountryTestPeer::warspare(c), state.war, state.warnodes);
#define ZUNO_FUZZ_FIELD(name) restore(CountryTestPeer::name(c), state.name);
        ZUNO_FUZZ_COUNTRY_FIELDS(ZUNO_FUZZ_FIELD)
#undef ZUNO_FUZZ_FIELD
        // Taken into one string, the news swap their room with it: the feed keeps its texts' room.
        if (NewsFeed* news = CountryTestPeer::news(c))
        {
            while (news->takeNews(scratch))
            {
            }
        }
    }
#define ZUNO_FUZZ_FIELD(name) restore(WorldTestPeer::name(w), kept->name);
    ZUNO_FUZZ_WORLD_FIELDS(ZUNO_FUZZ_FIELD)
#undef ZUNO_FUZZ_FIELD
    joinTransitRecords(w.getTransits(), scratch);
    if (scratch != kept->transitlines)
        restoreTransits<Transit>(WorldTestPeer::transits(w), WorldTestPeer::sparetransits(w), kept->transits);
    joinTransitRecords(w.getMissiles(), scratch);
    if (scratch != kept->missilelines)
        restoreTransits<Missile>(WorldTestPeer::missiles(w), WorldTestPeer::sparemissiles(w), kept->missiles);
    restoreNodes(WorldTestPeer::transits(w), WorldTestPeer::sparetransits(w), kept->transitnodes);
    restoreNodes(WorldTestPeer::missiles(w), WorldTestPeer::sparemissiles(w), kept->missilenodes);
    // The bytes leave out where the history stands; it stood at the kept calendar (it follows every update).
    // Samples the same byte for byte mean the same bytes, without writing them.
    if (!sameSamples(w.getHistory(), kept->samples))
    {
        std::string why;
        require(w.getHistory().fromBytes(kept->history, 0, kept->worldtime, why),
                "the history did not load back");
    }
    w.getHistory().continueAt(kept->worldtime);
    clock()->setNow(kept->clocknow);
    clock()->setTime(kept->clocktime);

    Config::UpdateSpeedup(4000);
    // The save file never changes its name within a process.
    static const std::string historyfile = HistoryFile::nameFor(Config::SAVEFILE);
    unlink(Config::SAVEFILE);
    unlink(historyfile.c_str());
    Random::seed(1);
    SaveLoad::seedFillers(1);
    init->ui->messages.clear();
    init->ui->calls.clear();
    clearErrors();

    // A field that the state leaves out would show here as a record unlike the kept one.
    if (resets++ % 256 == 0)
        require(records() == keptrecords, "a reset game differs from the kept one");
}

bool FuzzGame::unchanged() const
{
    World& w = *world();
    for (const auto& entry : w.getCountryList())
    {
        Country& c = *entry.second;
        const CountryState& state = kept->countries.at(entry.first);
#define ZUNO_FUZZ_FIELD(name)                                                                                \
    if (!same(CountryTestPeer::name(c), state.name))                                                         \
        return false;
        ZUNO_FUZZ_COUNTRY_FIELDS(ZUNO_FUZZ_FIELD)
#undef ZUNO_FUZZ_FIELD
    }
#define ZUNO_FUZZ_FIELD(name)                                                                                \
    if (!same(WorldTestPeer::name(w), kept->name))                                                           \
        return false;
    ZUNO_FUZZ_WORLD_FIELDS(ZUNO_FUZZ_FIELD)
#undef ZUNO_FUZZ_FIELD
    std::string lines;
    joinTransitRecords(w.getTransits(), lines);
    if (lines != kept->transitlines)
        return false;
    joinTransitRecords(w.getMissiles(), lines);
    return lines == kept->missilelines &&
           (sameSamples(w.getHistory(), kept->samples) ||
            w.getHistory().toBytes(0, kept->worldtime) == kept->history) &&
           clock()->getNow() == kept->clocknow && clock()->getTime() == kept->clocktime;
}

std::vector<std::string> FuzzGame::records() const
{
    std::vector<std::string> all(1, world()->getSaveString());
    for (const auto& entry : world()->getCountryList())
        all.push_back(entry.second->getSaveString());
    return all;
}

std::string FuzzGame::errors() const
{
    return errorlog.str();
}

void FuzzGame::clearErrors()
{
    errorlog.str(std::string());
}

void FuzzGame::require(bool holds, const char* what)
{
    if (holds)
        return;
    fprintf(stderr, "zuno fuzz: %s\n", what);
    abort();
}

} // namespace ZUNO
