#include "World.h"

#include "Config.h"
#include "Country.h"
#include "CountryPopulation.h"
#include "IAudioManager.h"
#include "IClock.h"
#include "IInitializer.h"
#include "IUserInterface.h"
#include "Logger.h"
#include "Missile.h"
#include "RecordReader.h"
#include "SaveLoad.h"
#include "Transit.h"
#include "Zuno.h"
#ifdef PROFILING
#include "Profiler.h"
#endif

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <locale>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <typeinfo>
#include <vector>

namespace ZUNO
{

namespace
{

// The longest code that codeKey packs; a country's code that is longer is never keyed.
const size_t MAX_KEYED_CODE = 7;

// The bytes of a code of up to MAX_KEYED_CODE bytes with its length in the top byte; every longer code
// gets UNKEYED, which no packed code is.
const std::uint64_t UNKEYED = ~static_cast<std::uint64_t>(0);

std::uint64_t codeKey(std::string_view code)
{
    if (code.size() > MAX_KEYED_CODE)
        return UNKEYED;
    std::uint64_t key = static_cast<std::uint64_t>(code.size()) << 56;
    for (size_t i = 0; i < code.size(); ++i)
        key |= static_cast<std::uint64_t>(static_cast<unsigned char>(code[i])) << (8 * i);
    return key;
}

// A code too long for a key, looked up in the map: apart, so that getCountry's usual path saves no
// registers for the map's search.
[[gnu::noinline]] Country* findUnkeyed(const CountryList& countries, std::string_view code)
{
    const auto entry = countries.find(std::string(code));
    return entry == countries.end() ? nullptr : entry->second;
}

} // namespace

namespace
{

// Columns of a WorldData row.
enum WorldDataColumn
{
    CODE = 0,
    FULLNAME = 1,
    POPULATION = 2,
    ITLEVEL = 3,
    WEAPONLEVEL = 4,
    NUCLEAR = 5,
    GROWTH = 6,
    END = 7
};

// Code, name, population, IT, weapon and nuclear level, yearly growth in percent.
// clang-format off
const char* const WorldData[][END] = {
    {"EUR", "European Union", "700000000", "50", "50", "30", "0.3"},
    {"WAF", "Western Africa", "400000000", "15", "10", "", "2.8"},
    {"SAF", "South Africa", "400000000", "25", "25", "10", "1.2"},
    {"NEA", "New Eastern Africa", "400000000", "12", "10", "", "2.0"},
    {"NMR", "New Moslim Realm", "580000000", "35", "25", "", "1.5"},
    {"RRU", "Red Russia", "120000000", "60", "60", "60", "-0.4"},
    {"SNR", "Siberia-New Russia", "100000000", "42", "40", "", "-0.8"},
    {"CAF", "Central Asian Federation", "100000000", "30", "25", "", "1.0"},
    {"IND", "India", "1400000000", "40", "50", "40", "1.3"},
    {"UEA", "United Eastern Asia", "1800000000", "55", "50", "45", "0.5"},
    {"OCE", "Oceania", "310000000", "45", "10", "", "1.4"},
    {"AUS", "Australia", "40000000", "48", "20", "", "1.0"},
    {"GRN", "Greenland", "1000000", "10", "2", "", "0.6"},
    {"CAN", "Canada", "50000000", "42", "20", "", "0.8"},
    {"USA", "United States of America", "400000000", "50", "65", "60", "0.9"},
    {"LAM", "Latin America", "200000000", "30", "15", "", "1.1"},
    {"BRA", "Brazil", "250000000", "42", "15", "", "1.2"},
    {"SAS", "South American States", "120000000", "35", "15", "", "1.1"},
    {"", "", "", "", "", "", ""},
};
// clang-format on

// Distances between countries; row 0 names the columns, the first cell of each row names the row.
// clang-format off
const char* const Distance[][19] = {
    {"-", "EUR", "WAF", "SAF", "NEA", "NMR", "RRU", "SNR", "CAF", "IND", "UEA", "OCE", "AUS", "GRN", "CAN", "USA", "LAM", "BRA", "SAS"},
    {"EUR", " 0 ", "117", "266", "180", "133", "166", "295", "183", "262", "312", "408", "520", "157", "357", "350", "371", "320", "408"},
    {"WAF", "117", " 0 ", "168", "118", "145", "248", "360", "230", "266", "345", "400", "488", "226", "362", "355", "320", "230", "304"},
    {"SAF", "266", "168", " 0 ", "116", "202", "336", "390", "278", "250", "345", "336", "387", "395", "506", "470", "417", "275", "306"},
    {"NEA", "180", "118", "116", " 0 ", " 87", "228", "293", "167", "164", "255", "285", "371", "324", "470", "476", "436", "314", "374"},
    {"NMR", "133", "145", "202", " 87", " 0 ", "136", "214", " 84", "135", "207", "282", "400", "289", "478", "482", "460", "366", "434"},
    {"RRU", "166", "248", "336", "228", "136", " 0 ", "139", " 88", "188", "190", "320", "453", "280", "400", "500", "530", "470", "550"},
    {"SNR", "295", "360", "390", "293", "214", "139", " 0 ", "129", "160", " 88", "240", "370", "420", "430", "440", "500", "570", "600"},
    {"CAF", "183", "230", "278", "167", " 84", " 88", "129", " 0 ", "105", "133", "242", "374", "326", "560", "540", "530", "450", "520"},
    {"IND", "262", "266", "250", "164", "135", "188", "160", "105", " 0 ", "100", "145", "268", "420", "530", "500", "450", "460", "470"},
    {"UEA", "312", "345", "345", "255", "207", "190", " 88", "133", "100", " 0 ", "150", "290", "450", "420", "460", "410", "500", "520"},
    {"OCE", "408", "400", "336", "285", "282", "320", "240", "242", "145", "150", " 0 ", "130", "560", "440", "380", "360", "410", "410"},
    {"AUS", "520", "488", "387", "371", "400", "453", "370", "374", "268", "290", "130", " 0 ", "670", "500", "400", "340", "420", "280"},
    {"GRN", "157", "226", "395", "324", "289", "280", "420", "326", "420", "450", "560", "670", " 0 ", "200", "260", "314", "340", "430"},
    {"CAN", "357", "362", "506", "470", "478", "400", "430", "560", "530", "420", "440", "500", "200", " 0 ", " 78", "180", "306", "380"},
    {"USA", "350", "355", "470", "476", "482", "500", "440", "540", "500", "460", "380", "400", "260", " 78", " 0 ", "106", "250", "314"},
    {"LAM", "371", "320", "417", "436", "460", "530", "500", "530", "450", "410", "360", "340", "314", "180", "106", " 0 ", "158", "217"},
    {"BRA", "320", "230", "275", "314", "366", "470", "570", "450", "460", "500", "410", "420", "340", "306", "250", "158", " 0 ", " 99"},
    {"SAS", "408", "304", "306", "374", "434", "550", "600", "520", "470", "520", "410", "280", "430", "380", "314", "217", " 99", " 0 "},
    {""},
};
// clang-format on

// Attitudes: the first country's toward the second; a later row wins over an earlier one.
// clang-format off
const char* const Relations[][3] = {
    {"USA", "UEA", "-35"},
    {"USA", "EUR", "20"},
    {"USA", "NMR", "-60"},
    {"USA", "CAN", "40"},
    {"CAN", "USA", "50"},
    {"NMR", "USA", "-50"},
    {"NMR", "EUR", "-10"},
    {"UEA", "USA", "-10"},
    {"CAN", "USA", "20"},
    {"IND", "CAF", "-20"},
    {"CAF", "IND", "-10"},
    {"RRU", "EUR", "10"},
    {"EUR", "RRU", "10"},
    {"EUR", "RRU", "10"},
    {"EUR", "USA", "20"},
    {"UEA", "SNR", "10"},
    {"WAF", "NEA", "10"},
    {"WAF", "SAF", "10"},
    {"NEA", "WAF", "10"},
    {"NEA", "SAF", "10"},
    {"SAF", "NEA", "10"},
    {"SAF", "WAF", "10"},
    {"", "", ""},
};
// clang-format on

// The calendar's month names as ctime prints them, whatever the locale.
const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Each code of the Distance table with its row number.
std::map<std::string, int> distanceRows()
{
    std::map<std::string, int> rows;
    for (int row = 1; Distance[row][0][0] != '\0'; ++row)
        rows[Distance[row][0]] = row;
    return rows;
}

// Appends item to list in a node taken from spare when it has one.
template <typename T> void append(std::list<T*>& list, std::list<T*>& spare, T* item)
{
    if (spare.empty())
    {
        list.push_back(item);
        return;
    }
    list.splice(list.end(), spare, spare.begin());
    list.back() = item;
}

} // namespace

World::World(IInitializer* init)
{
    clock = init->createClock();
    ZUNO_LOG(INFO) << "Creating World" << std::endl;
    buildCountries(init);
    applyRelations();
    fillDefaultAttitudes();
    std::vector<std::string> codes;
    for (const auto& entry : countries)
        codes.push_back(entry.first);
    history = History(codes);
    ZUNO_LOG(INFO) << std::endl << "Countries created" << std::endl;
}

World::~World()
{
    delete clock;
    for (auto& entry : countries)
    {
        ZUNO_LOG(DEBUG) << "Cleaning up: " << entry.first << std::endl;
        delete entry.second;
    }
    deleteForcesInFlight();
}

void World::deleteForcesInFlight()
{
    for (Transit* transit : transits)
        delete transit;
    transits.clear();
    for (Missile* missile : missiles)
        delete missile;
    missiles.clear();
}

void World::buildCountries(IInitializer* init)
{
    const std::map<std::string, int> index = distanceRows();

    for (int row = 0; WorldData[row][CODE][0] != '\0'; ++row)
    {
        const char* const* data = WorldData[row];
        ZUNO_LOG(INFO) << data[CODE] << " ";
        Country* c = init->createCountry(data[CODE]);
        c->setName(data[FULLNAME]);
        c->setPopulation(atoll(data[POPULATION]));
        c->setITLevel(atoi(data[ITLEVEL]));
        c->setWeaponLevel(atoi(data[WEAPONLEVEL]));
        c->setNuclear(atoi(data[NUCLEAR]));
        c->setGrowth(static_cast<float>(atof(data[GROWTH])));
        countries[c->getCode()] = c;

        // The grid is square with rows and columns in the same order, so a code's row number is also
        // its column number.
        const auto own = index.find(c->getCode());
        if (own == index.end())
            continue;
        for (const auto& other : index)
            c->distance[other.first] = atoi(Distance[other.second][own->second]);
    }
    for (const auto& entry : countries)
    {
        countryorder.push_back(entry.second);
        countrykeys.push_back(codeKey(entry.first));
        countrycodes.push_back(entry.first);
    }
    plaincountries = std::all_of(countryorder.begin(), countryorder.end(),
                                 [](const Country* c) { return typeid(*c) == typeid(Country); });
    // A table at least four times the countries, so that most codes find their country in the first slot.
    size_t slots = 4;
    while (slots < 4 * countrykeys.size())
        slots *= 2;
    codeslots.assign(slots, 0);
    for (size_t i = 0; i < countrykeys.size(); ++i)
    {
        if (countrykeys[i] == UNKEYED)
            continue;
        size_t slot = codeSlot(countrykeys[i]);
        while (codeslots[slot] != 0)
            slot = (slot + 1) & (slots - 1);
        codeslots[slot] = i + 1;
    }
}

size_t World::codeSlot(std::uint64_t key) const
{
    // Fibonacci hashing: the top bits of the key times 2^64 over the golden ratio.
    const std::uint64_t mixed = key * 0x9E3779B97F4A7C15ULL;
    return static_cast<size_t>(mixed >> 32) & (codeslots.size() - 1);
}

void World::applyRelations()
{
    for (int row = 0; Relations[row][0][0] != '\0'; ++row)
    {
        Country* c = getCountry(Relations[row][0]);
        if (!c)
        {
            ZUNO_LOG(ERROR) << "ERROR: country " << Relations[row][0]
                            << " is unknown, but listed in Relations table" << std::endl;
            continue;
        }
        c->diplomacy[Relations[row][1]] = atoi(Relations[row][2]);
    }
}

// Each country gets a neutral attitude toward every country whose code sorts after its own; attitudes
// toward earlier codes exist only where the Relations table sets them.
void World::fillDefaultAttitudes()
{
    const std::map<std::string, int> index = distanceRows();

    for (auto a = index.begin(); a != index.end(); ++a)
    {
        Country* c = getCountry(a->first);
        if (!c)
            continue;
        for (auto b = std::next(a); b != index.end(); ++b)
            c->diplomacy.emplace(b->first, 0);
    }
}

void World::update()
{
#ifdef PROFILING
    Profiler profiler("World::update", false);
#endif
    const long long ct = readClock();
    // No flag remembers the notice: every update past the date repeats it until the game has ended.
    if (worldtime >= Config::ARMAGEDDON_DATE)
        armageddon();
    recountTotals();
    const long long diff = advanceCalendar(ct);
    recordHistory();
    // Most updates have nothing in flight.
    if (!transits.empty() || !missiles.empty())
        retireArrived();
    updateCountries(diff);
    // Without an audio manager (looked up in the first update) there is no sound to start or stop.
    if (!audiolookedup || audio)
        updateSounds();
    checkEndOfGame();
}

void World::armageddon()
{
    ZUNO_LOG(WARNING) << "ARMAGEDDON: End of time!" << std::endl;
    IUserInterface* ui = Zuno::instance()->getUserInterface();
    if (ui)
        ui->armageddon();
}

bool World::moveZunoArmy(const std::string& from, const std::string& to, int amount)
{
    return startMove(from, to, amount, Transit::ZUNO, "ERROR: Can't move 0 armies from ");
}

bool World::moveArmy(const std::string& from, const std::string& to, int amount)
{
    return startMove(from, to, amount, Transit::HUMAN, "ERROR: Can't move army from ");
}

// The transit checks the codes and the forces itself; a refused one carries no forces and is dropped.
bool World::startMove(const std::string& from, const std::string& to, int amount, int owner,
                      const char* refusal)
{
    Transit* transit = new Transit(from, to, amount, static_cast<Transit::Owner>(owner));
    transit->initialize();
    if (transit->amount < 1)
    {
        delete transit;
        IUserInterface* ui = Zuno::instance()->getUserInterface();
        if (ui)
        {
            messagetext.assign(refusal).append(from).append(" to ").append(to);
            ui->message(messagetext);
        }
        return false;
    }
    append(transits, sparetransits, transit);
    return true;
}

std::vector<std::pair<std::string, long long>> World::startingCountries()
{
    std::vector<std::pair<std::string, long long>> all;
    for (int row = 0; WorldData[row][CODE][0] != '\0'; ++row)
        all.emplace_back(WorldData[row][CODE], atoll(WorldData[row][POPULATION]));
    return all;
}

// Computed in 128 bits so that no population a save file can hold overflows the product; a world
// without any original population (only a damaged save gives one) counts as untouched.
int World::calcExtinctionRate() const
{
    long long total = 0;
    for (const Country* c : countryorder)
        total += c->origpopulation;
    if (total < 1)
        return 0;
    const __int128 rate = 100 - (static_cast<__int128>(population) * 100) / total;
    if (rate > INT_MAX)
        return INT_MAX;
    if (rate < INT_MIN)
        return INT_MIN;
    return static_cast<int>(rate);
}

// The first update fixes the calendar; a clock that reads less than at the previous update (a clock
// moved back) counts as no time passing, so neither the calendar nor lasttime ever goes back.
long long World::readClock()
{
    long long ct = clock->getTime();
    if (ct < lasttime)
        ct = lasttime;
    if (lasttime == 0)
    {
        lasttime = ct;
        worldtime = std::min(ct / 1000 + Config::START_DATE, Config::ARMAGEDDON_DATE);
    }
    return ct;
}

// The totals describe the world before this update's country steps, which read them. Summed in locals:
// the compiler cannot keep a member in a register across the stores it cannot tell from the countries'.
void World::recountTotals()
{
    long long sumpopulation = 0;
    int sumzunoit = 0;
    int sumzunoweapon = 0;
    int sumzunonuke = 0;
    int suminstances = 0;
    int sumhacking = 0;
    int sumwars = 0;
    int sumactivewars = 0;
    for (const Country* c : countryorder)
    {
        suminstances += c->hasInstance() ? 1 : 0;
        sumpopulation += c->population;
        sumzunoit += c->zunoit;
        sumzunoweapon += c->zunoweaponlevel;
        sumzunonuke += c->zunonuclearlevel;
        sumwars += c->warcount;
        sumactivewars += static_cast<int>(c->war.size());
        sumhacking += c->isBeingHacked() ? 1 : 0;
    }
    population = sumpopulation;
    zunoit = sumzunoit;
    zunoweapon = sumzunoweapon;
    zunonuke = sumzunonuke;
    instances = suminstances;
    hacking = sumhacking;
    wars = sumwars;
    activewars = sumactivewars;
}

// Paused time is booked apart, so that getTime() stands still while paused. A step that would carry the
// calendar past the end of time runs the world only up to that moment: the rest of the step is booked as
// paused time, so that no country, army or missile lives through years that never come.
long long World::advanceCalendar(long long ct)
{
    long long running = ct - lasttime;
    if (paused)
        running = 0;
    else
    {
        const long long speed = Config::SPEEDUP_RATE;
        const long long left = Config::ARMAGEDDON_DATE - worldtime;
        // The fewest ticks that bring the calendar to the end of time; compared before any product is
        // formed, so that no clock jump can overflow it.
        const long long toend = left > 0 ? (left * 1000 + speed - 1) / speed : 0;
        if (running >= toend)
        {
            running = toend;
            worldtime = std::max(worldtime, Config::ARMAGEDDON_DATE);
        }
        else
            worldtime += (speed * running) / 1000;
    }
    pausedtime += ct - lasttime - running;
    lasttime = ct;
    return running;
}

namespace
{

// Deletes what has arrived. An arrival may append to the list it is walked from (a nuclear strike's
// retaliation launches a missile); std::list keeps the walk valid, and the newcomer is asked too. One
// that has not arrived and is not due at the running time now would only answer no: it is not asked.
template <typename T> void retire(std::list<T*>& list, std::list<T*>& spare, long long now)
{
    for (auto it = list.begin(); it != list.end();)
    {
        if (!(*it)->arrived && now <= (*it)->endtimestamp)
            ++it;
        else if ((*it)->hasArrived())
        {
            delete *it;
            const auto next = std::next(it);
            spare.splice(spare.end(), list, it);
            it = next;
        }
        else
            ++it;
    }
}

} // namespace

void World::retireArrived()
{
    // No arrival moves the clock.
    const long long now = getTime();
    retire(transits, sparetransits, now);
    retire(missiles, sparemissiles, now);
}

// Countries take an int; a gap longer than that (weeks without an update) is passed as the largest int.
void World::updateCountries(long long diff)
{
    const int ticks = paused ? 0 : static_cast<int>(diff > INT_MAX ? INT_MAX : diff);
#ifndef PROFILING
    // Country::update as it is, without a call for the quiet countries; the profiled build times each
    // country's update in its own scope.
    if (plaincountries)
    {
        if (ticks > 0)
        {
            for (Country* c : countryorder)
                c->updateModel(ticks);
        }
        return;
    }
#endif
    for (Country* c : countryorder)
        c->update(ticks);
}

// The war sound repeats while any war runs; the launch alarm stops once no missile is in flight.
void World::updateSounds()
{
    if (!audiolookedup)
    {
        audio = Zuno::instance()->getAudioManager();
        audiolookedup = true;
    }
    if (!audio || !audio->isSoundEnabled())
        return;
    const bool playingwarsound = audio->isPlayingSound(IAudioManager::SoundWar);
    if (activewars >= 1 && !playingwarsound)
        audio->playSound(IAudioManager::SoundWar, 0);
    else if (activewars == 0 && playingwarsound)
        audio->stopSound(IAudioManager::SoundWar);
    if (missiles.empty() && audio->isPlayingSound(IAudioManager::SoundNuclearLaunch))
        audio->stopSound(IAudioManager::SoundNuclearLaunch);
}

// Uses the totals taken before the countries moved, so the end shows on the update after it happened;
// with both gone, the loss is reported first.
void World::checkEndOfGame()
{
    if (instances == 0)
        Zuno::instance()->gameOver();
    if (population == 0)
        Zuno::instance()->win();
}

// The sample holds the totals of this update and the countries as they were before their steps: the same
// moment. Only an update that crosses a day fills one.
void World::recordHistory()
{
    const long long days = history.daysCrossed(worldtime);
    if (days == 0)
        return;
    History::Sample sample;
    sample.population = population;
    sample.itpower = zunoit;
    sample.weapons = zunoweapon;
    sample.nukes = zunonuke;
    sample.instances = History::saturate16(instances);
    sample.discovered = History::saturate16(discovered);
    sample.hacking = History::saturate16(hacking);
    sample.wars = History::saturate16(activewars);
    sample.armies = History::saturate16(static_cast<long long>(transits.size()));
    sample.missiles = History::saturate16(static_cast<long long>(missiles.size()));
    sample.extinction = History::saturate16(calcExtinctionRate());
    size_t i = 0;
    for (const Country* c : countryorder)
    {
        if (i >= sample.countries.size())
            break;
        History::CountrySample& cs = sample.countries[i++];
        cs.population = c->population;
        cs.radioactivity = c->radioactivity;
        cs.flags = static_cast<std::uint8_t>((c->hasInstance() ? History::HAS_INSTANCE : 0) |
                                             (c->zunowarstarted > 0 ? History::AT_WAR_WITH_ZUNO : 0) |
                                             (c->unveiled ? History::HAS_DISCOVERED_ZUNO : 0));
    }
    history.record(sample, days);
}

Country* World::getCountry(std::string_view code) const
{
    // Two codes of up to 7 bytes are equal exactly when their keys are; longer ones go to the map.
    if (code.size() <= MAX_KEYED_CODE)
    {
        if (codeslots.empty())
            return nullptr;
        const std::uint64_t key = codeKey(code);
        for (size_t slot = codeSlot(key); codeslots[slot] != 0; slot = (slot + 1) & (codeslots.size() - 1))
        {
            const size_t i = codeslots[slot] - 1;
            if (countrykeys[i] == key)
                return countryorder[i];
        }
        return nullptr;
    }
    return findUnkeyed(countries, code);
}

Country* World::getCountry(const std::string& code, size_t& hint) const
{
    const size_t n = countrykeys.size();
    if (code.size() > MAX_KEYED_CODE || n == 0)
        return getCountry(code);
    size_t i = hint < n ? hint : 0;
    // The likely one first, its bytes compared in place: packing the code costs more than that.
    const std::string& likely = countrycodes[i];
    if (likely.size() == code.size())
    {
        size_t b = 0;
        while (b < code.size() && likely[b] == code[b])
            ++b;
        if (b == code.size())
        {
            hint = i + 1 < n ? i + 1 : 0;
            return countryorder[i];
        }
    }
    const std::uint64_t key = codeKey(code);
    for (size_t k = 0; k < n; ++k)
    {
        if (countrykeys[i] == key)
        {
            hint = i + 1 < n ? i + 1 : 0;
            return countryorder[i];
        }
        i = i + 1 < n ? i + 1 : 0;
    }
    return nullptr;
}

const CountryList& World::getCountryList() const
{
    return countries;
}

// An unknown second code reads as 0 without adding an entry, so a mistyped code never ends up in a
// country's distances (and from there in a save file).
int World::getDistance(const std::string& from, const std::string& to) const
{
    const Country* c = getCountry(from);
    if (!c)
        return -1;
    const auto entry = c->distance.find(to);
    return entry == c->distance.end() ? 0 : entry->second;
}

long long World::getWorldTime() const
{
    return worldtime;
}

// ctime's layout without the weekday: "Jan 24 00:00:00 2022", the day padded with a blank.
std::string World::getDate() const
{
    const time_t t = static_cast<time_t>(worldtime);
    struct tm local;
    if (!localtime_r(&t, &local) || local.tm_mon < 0 || local.tm_mon > 11)
        return std::string();
    char text[64];
    snprintf(text, sizeof(text), "%s%3d %.2d:%.2d:%.2d %lld", MONTHS[local.tm_mon], local.tm_mday,
             local.tm_hour, local.tm_min, local.tm_sec, static_cast<long long>(local.tm_year) + 1900);
    return text;
}

IClock* World::getClock() const
{
    return clock;
}

IClock* World::swapClock(IClock* next)
{
    IClock* previous = clock;
    clock = next;
    return previous;
}

void World::pause()
{
    update();
    paused = true;
}

// The update runs while still paused, so the paused span up to now is booked as paused time and not
// handed to the countries as running time.
void World::resume()
{
    update();
    paused = false;
}

bool World::isPaused() const
{
    return paused;
}

const History& World::getHistory() const
{
    return history;
}

History& World::getHistory()
{
    return history;
}

void World::setDiscovered()
{
    discovered += 1;
}

void World::addMissile(Missile* missile)
{
    append(missiles, sparemissiles, missile);
}

const std::list<Transit*>& World::getTransits() const
{
    return transits;
}

const std::list<Missile*>& World::getMissiles() const
{
    return missiles;
}

bool World::hasEnded() const
{
    return worldtime >= Config::ARMAGEDDON_DATE || instances == 0 || population == 0;
}

} // namespace ZUNO
