#include "Country.h"

#include "CountryRules.h"
#include "Logger.h"
#include "RecordReader.h"
#include "SaveLoad.h"
#include "World.h"

#include <climits>
#include <locale>
#include <ostream>
#include <sstream>
#include <vector>

// The country's save record: its fields, the writer and the loader side by side.

namespace ZUNO
{

namespace
{

// A country's name in a save record: the longest the loader takes.
constexpr size_t MAX_NAME_LENGTH = 64;

// The tags in front of the attitudes, distances and wars in a Country record.
const std::string DIPLOMACY_TAG = "dipl/";
const std::string DISTANCE_TAG = "dist/";
const std::string WAR_TAG = "war/";

} // namespace

// The fields of a Country record, checked but not yet applied.
struct Country::SaveRecord
{
    std::string fullname;
    long long population = 0;
    long long origpopulation = 0;
    int itlevel = 0;
    int weaponlevel = 0;
    int nuclearlevel = 0;
    float growth = 0.0f;
    std::map<std::string, int> diplomacy;
    std::map<std::string, int> distance;
    bool starting = false;
    bool instance = false;
    std::list<Country*> war;
    bool ishunting = false;
    int zunoit = 0;
    int zunoweaponlevel = 0;
    int zunonuclearlevel = 0;
    int zunomaxweaponlevel = 0;
    int zunomaxnukelevel = 0;
    int warcount = 0;
    float birthcount = 0.0f;
    long long discovertime = 0;
    int discovercount = 0;
    long long zunowarstarted = 0;
    long long lastforcescheck = 0;
    long long lastwarcheck = 0;
    long long lastdiplomacycheck = 0;
    long long lastadvancecheck = 0;
    long long hackcounter = 0;
    long long makecounter = 0;
    long long makenukecounter = 0;
    long long clonestarted = 0;
    long long lastzunowarcheck = 0;
    long long lastunveilcheck = 0;
    bool unveiled = false;
    int radioactivity = 0;
};

// "*" and the code, the humans' side, attitudes, distances, ZUNO's side, wars and the process counters,
// joined by ','; it ends in ",*". The news feed, knowsnuke and a running building are not part of it.
std::string Country::getSaveString() const
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << '*' << countrycode << ',' << fullname << ',' << population << ',' << origpopulation << ','
        << itlevel << ',' << weaponlevel << ',' << nuclearlevel << ',' << RecordReader::formatFloat(growth);
    for (const auto& entry : diplomacy)
        out << ',' << DIPLOMACY_TAG << entry.first << '=' << entry.second;
    for (const auto& entry : distance)
        out << ',' << DISTANCE_TAG << entry.first << '=' << entry.second;
    out << ',' << (starting ? 1 : 0) << ',' << (instance ? 1 : 0);
    for (const Country* enemy : war)
        out << ',' << WAR_TAG << enemy->countrycode;
    out << ',' << (ishunting ? 1 : 0) << ',' << zunoit << ',' << zunoweaponlevel << ',' << zunonuclearlevel
        << ',' << zunomaxweaponlevel << ',' << zunomaxnukelevel << ',' << warcount << ','
        << RecordReader::formatFloat(birthcount) << ',' << discovertime << ',' << discovercount << ','
        << zunowarstarted << ',' << lastforcescheck << ',' << lastwarcheck << ',' << lastdiplomacycheck << ','
        << lastadvancecheck << ',' << hackcounter << ',' << makecounter << ',' << makenukecounter << ','
        << clonestarted << ',' << lastzunowarcheck << ',' << lastunveilcheck << ',' << (unveiled ? 1 : 0)
        << ',' << radioactivity << ",*";
    return out.str();
}

bool Country::loadFromString(const std::string& data)
{
    SaveRecord record;
    if (!parseSaveString(data, record))
        return false;
    applySaveRecord(record);
    return true;
}

bool Country::checkSaveString(const std::string& data)
{
    SaveRecord record;
    return parseSaveString(data, record);
}

namespace
{

// A "dipl/CODE=value" or "dist/CODE=value" entry: CODE must name a country of the world.
bool readEntry(RecordReader& in, World* w, const std::string& token, const std::string& tag, int min, int max,
               std::map<std::string, int>& entries)
{
    const size_t prefixlength = tag.size();
    const size_t equals = token.find('=', prefixlength);
    if (equals == std::string::npos || !w ||
        !w->getCountry(token.substr(prefixlength, equals - prefixlength)))
        return in.fail("entry for no country: '" + RecordReader::printable(token) + "'");
    long long value = 0;
    if (!RecordReader::toNumber(token.substr(equals + 1), LLONG_MIN, LLONG_MAX, value))
        return in.fail("entry value is not a number: '" + RecordReader::printable(token) + "'");
    if (value < min || value > max)
        return in.fail("entry value is out of range: '" + RecordReader::printable(token) + "'");
    entries[token.substr(prefixlength, equals - prefixlength)] = static_cast<int>(value);
    return true;
}

} // namespace

// Every field is checked for its form and range, every code for a country of the world; the tick
// accumulators of the periodic checks hold at most one period, so none can start a long catch-up loop.
bool Country::parseSaveString(const std::string& data, SaveRecord& r)
{
    if (data.size() < 2 || data.front() != '*' || data.back() != '*')
    {
        ZUNO_LOG(ERROR) << "ERROR: Invalid save string: '" << RecordReader::printable(data) << "'"
                        << std::endl;
        return false;
    }
    const std::vector<std::string> tokens = RecordReader::split(data.substr(1), ',');
    RecordReader in(tokens, 0, "COUNTRY save string in " + countrycode);
    World* w = getWorld();
    std::string code;
    if (!in.token(code) || code != countrycode)
        return in.fail("code '" + RecordReader::printable(code) + "'");

    const long long TICKS = SaveLoad::MAX_TICKS;
    const long long CYCLE = SaveLoad::MAX_CYCLE_TICKS;
    const long long WORK = MAX_WORK;
    const int LEVEL = SaveLoad::MAX_LEVEL;
    const float PEOPLE = static_cast<float>(MAX_POPULATION);
    if (!in.text("fullname", r.fullname, MAX_NAME_LENGTH) ||
        !in.number("population", r.population, 0, MAX_POPULATION) ||
        !in.number("origpopulation", r.origpopulation, 1, MAX_POPULATION) ||
        !in.number("itlevel", r.itlevel, 0, LEVEL) || !in.number("weaponlevel", r.weaponlevel, 0, LEVEL) ||
        !in.number("nuclearlevel", r.nuclearlevel, 0, LEVEL) ||
        !in.decimal("growth", r.growth, -100.0f, 100.0f))
        return false;

    std::string token;
    while (in.nextHasPrefix(DIPLOMACY_TAG) && in.token(token))
    {
        if (!readEntry(in, w, token, DIPLOMACY_TAG, -LEVEL, LEVEL, r.diplomacy))
            return false;
    }
    while (in.nextHasPrefix(DISTANCE_TAG) && in.token(token))
    {
        if (!readEntry(in, w, token, DISTANCE_TAG, 0, LEVEL, r.distance))
            return false;
    }
    if (!in.flag("starting", r.starting) || !in.flag("instance", r.instance))
        return false;
    // A country at war with itself would end that war while walking its own war list.
    while (in.nextHasPrefix(WAR_TAG) && in.token(token))
    {
        Country* enemy = w ? w->getCountry(token.substr(WAR_TAG.size())) : nullptr;
        if (!enemy || enemy == this)
            return in.fail("war with no other country: '" + RecordReader::printable(token) + "'");
        r.war.push_back(enemy);
    }

    return in.flag("ishunting", r.ishunting) && in.number("zunoit", r.zunoit, 0, LEVEL) &&
           in.number("zunoweaponlevel", r.zunoweaponlevel, 0, LEVEL) &&
           in.number("zunonuclearlevel", r.zunonuclearlevel, 0, LEVEL) &&
           in.number("zunomaxweaponlevel", r.zunomaxweaponlevel, 0, LEVEL) &&
           in.number("zunomaxnukelevel", r.zunomaxnukelevel, 0, LEVEL) &&
           in.number("warcount", r.warcount, 0, LEVEL) &&
           in.decimal("birthcount", r.birthcount, -PEOPLE, PEOPLE) &&
           in.number("discovertime", r.discovertime, 0, TICKS) &&
           in.number("discovercount", r.discovercount, 0, LEVEL) &&
           in.number("zunowarstarted", r.zunowarstarted, 0, TICKS) &&
           in.number("lastforcescheck", r.lastforcescheck, 0, CYCLE) &&
           in.number("lastwarcheck", r.lastwarcheck, 0, CYCLE) &&
           in.number("lastdiplomacycheck", r.lastdiplomacycheck, 0, TICKS) &&
           in.number("lastadvancecheck", r.lastadvancecheck, 0, CYCLE) &&
           in.number("hackcounter", r.hackcounter, 0, WORK) &&
           in.number("makecounter", r.makecounter, 0, WORK) &&
           in.number("makenukecounter", r.makenukecounter, 0, WORK) &&
           in.number("clonestarted", r.clonestarted, 0, TICKS) &&
           in.number("lastzunowarcheck", r.lastzunowarcheck, 0, CYCLE) &&
           in.number("lastunveilcheck", r.lastunveilcheck, 0, CYCLE) && in.flag("unveiled", r.unveiled) &&
           in.number("radioactivity", r.radioactivity, 0, LEVEL) && in.endMark();
}

// The record carries no building, so one from the abandoned game must not go on in the loaded one with
// its old target.
void Country::applySaveRecord(const SaveRecord& r)
{
    fullname = r.fullname;
    population = r.population;
    origpopulation = r.origpopulation;
    itlevel = r.itlevel;
    weaponlevel = r.weaponlevel;
    nuclearlevel = r.nuclearlevel;
    growth = r.growth;
    diplomacy = r.diplomacy;
    distance = r.distance;
    starting = r.starting;
    instance = r.instance;
    war = r.war;
    ishunting = r.ishunting;
    zunoit = r.zunoit;
    zunoweaponlevel = r.zunoweaponlevel;
    zunonuclearlevel = r.zunonuclearlevel;
    zunomaxweaponlevel = r.zunomaxweaponlevel;
    zunomaxnukelevel = r.zunomaxnukelevel;
    warcount = r.warcount;
    birthcount = r.birthcount;
    discovertime = r.discovertime;
    discovercount = r.discovercount;
    zunowarstarted = r.zunowarstarted;
    lastforcescheck = r.lastforcescheck;
    lastwarcheck = r.lastwarcheck;
    lastdiplomacycheck = r.lastdiplomacycheck;
    lastadvancecheck = r.lastadvancecheck;
    hackcounter = r.hackcounter;
    makecounter = r.makecounter;
    makenukecounter = r.makenukecounter;
    clonestarted = r.clonestarted;
    lastzunowarcheck = r.lastzunowarcheck;
    lastunveilcheck = r.lastunveilcheck;
    unveiled = r.unveiled;
    radioactivity = r.radioactivity;
    buildcounter = 0;
    zunomaxitlevel = 0;
}

} // namespace ZUNO
