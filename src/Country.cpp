#include "Country.h"

#include "Config.h"
#include "IAudioManager.h"
#include "IUserInterface.h"
#include "Logger.h"
#include "Missile.h"
#include "NewsFeed.h"
#include "RecordReader.h"
#include "SaveLoad.h"
#include "World.h"
#include "Zuno.h"
#ifdef PROFILING
#include "Profiler.h"
#endif

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <ostream>
#include <sstream>
#include <vector>

namespace ZUNO
{

namespace
{

// No country grows beyond this many humans, so that the world's 64-bit sums and percentages stay in range
// even after ages of runaway growth.
constexpr long long MAX_POPULATION = 1000000000000000LL;

// Bound of one update's work and of one level's cost, far beyond anything the game reaches.
constexpr long long MAX_WORK = 1000000000000000000LL;

// Work done by a process in ticks at effective seconds per game second. The product is taken in 32-bit
// float as the rules have it, but truncated into 64 bits and clamped rather than into an int, which a long
// idle at a high speed would overflow. A rate that came out as NaN does no work.
long long workDone(int ticks, float effective)
{
    const float work = static_cast<float>(ticks) * effective / Config::TICKS_PER_SECOND;
    if (std::isnan(work))
        return 0;
    if (work >= static_cast<float>(MAX_WORK))
        return MAX_WORK;
    if (work <= -static_cast<float>(MAX_WORK))
        return -MAX_WORK;
    return static_cast<long long>(work);
}

// The work of one level, truncated toward zero; never below 1, so that every completion loop moves on
// to its end even where the rules' cost is zero or negative (levels past 100).
long long levelCost(double cost)
{
    if (!(cost >= 1.0))
        return 1;
    if (cost >= static_cast<double>(MAX_WORK))
        return MAX_WORK;
    return static_cast<long long>(cost);
}

// A default target level, kept within the highest target a player may ask for.
int defaultTarget(long long level)
{
    return static_cast<int>(std::min<long long>(level, Country::MAX_TARGET_LEVEL));
}

// Periods of the country's checks and battles, in game hours.
constexpr long long DAY_HOURS = 24;
constexpr long long ZUNO_BATTLE_HOURS = 6;
constexpr long long WAR_BATTLE_HOURS = 10;

// Game hours in process ticks at the current speed; a game hour counts as one tick at least, so that no
// catch-up loop over a period can run forever.
long long ticksFor(long long hours)
{
    return hours * std::max(1LL, Config::TICKS_PER_HOUR);
}

// A 64-bit sum as an int, clamped to the range of int.
int clampToInt(long long value)
{
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value)));
}

// Square root of a count that a missile may have pushed below zero since the last fix().
double rootOf(double value)
{
    return value > 0.0 ? std::sqrt(value) : 0.0;
}

// A country's name in a save record: the longest the loader takes.
constexpr size_t MAX_NAME_LENGTH = 64;

// The tags in front of the attitudes, distances and wars in a Country record.
const std::string DIPLOMACY_TAG = "dipl/";
const std::string DISTANCE_TAG = "dist/";
const std::string WAR_TAG = "war/";

} // namespace

Country::Country(const std::string& code) : countrycode(code)
{
    ZUNO_LOG(DEBUG) << "Creating country " << countrycode << std::endl;
}

Country::~Country()
{
    delete news;
}

// A paused world passes 0 ticks and nothing moves; a negative count (a clock gone back) is treated alike.
void Country::update(int ticks)
{
#ifdef PROFILING
    Profiler profiler("Country::update", false);
#endif
    if (ticks <= 0)
        return;
    updatePopulation(ticks);
    updateCloning(ticks);
    updateHacking(ticks);
    updateMaking(ticks);
    updateBuilding(ticks);
    updateUnveil(ticks);
    updateNews(ticks);
    updateDiplomacy(ticks);
    updateZunoWar(ticks);
    updateHunt(ticks);
    updateWar(ticks);
    updateCountryAdvance(ticks);
    fix();
}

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
    const long long WORK = SaveLoad::MAX_WORK;
    const int LEVEL = SaveLoad::MAX_LEVEL;
    const float PEOPLE = static_cast<float>(SaveLoad::MAX_POPULATION);
    if (!in.text("fullname", r.fullname, MAX_NAME_LENGTH) ||
        !in.number("population", r.population, 0, SaveLoad::MAX_POPULATION) ||
        !in.number("origpopulation", r.origpopulation, 1, SaveLoad::MAX_POPULATION) ||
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

const std::string& Country::getCode() const
{
    return countrycode;
}

const std::string& Country::getName() const
{
    return fullname;
}

long long Country::getPopulation() const
{
    return population;
}

int Country::getITLevel() const
{
    return itlevel;
}

int Country::getWeaponLevel() const
{
    return weaponlevel;
}

int Country::getNuclearLevel() const
{
    return nuclearlevel;
}

int Country::zunoITLevel() const
{
    return zunoit;
}

int Country::zunoWeaponLevel() const
{
    return zunoweaponlevel;
}

int Country::zunoNuclearLevel() const
{
    return zunonuclearlevel;
}

bool Country::hasInstance() const
{
    return instance;
}

bool Country::isHunting() const
{
    return ishunting;
}

// Each level costs the square of the country's IT level; a start inside the completion loop adds it to
// the negative rest of the level just completed.
void Country::startHacking()
{
    if (hackcounter < 1 && zunoit < itlevel)
    {
        hackcounter += levelCost(static_cast<double>(itlevel) * Config::HACK_BASE_TIME_SECS * itlevel);
        return;
    }
    message("WARNING: can't start hacking");
}

void Country::stopHacking()
{
    hackcounter = 0;
}

bool Country::isBeingHacked() const
{
    return hackcounter != 0;
}

// Starting again restarts a running cloning. Started at clock time 0 it never runs (0 means idle).
void Country::startCloning()
{
    if (!instance && zunoit > 0)
    {
        clonestarted = now();
        return;
    }
    message("WARNING: can't start cloning");
}

// Kept within 0..100 also when the start lies in the future (a loaded game with an older clock).
int Country::getCloningProgress() const
{
    if (clonestarted == 0)
        return 0;
    const World* w = world ? world : Zuno::instance()->getWorld();
    if (!w)
        return 0;
    const float elapsed = static_cast<float>((w->getTime() - clonestarted) * 100);
    const float state = elapsed / (static_cast<float>(Config::CLONING_TIME_SECS) * Config::TICKS_PER_SECOND);
    if (state >= 100.0f)
        return 100;
    if (state <= 0.0f)
        return 0;
    return static_cast<int>(state);
}

bool Country::canStartBuilding() const
{
    return instance && zunoit >= 0 && buildcounter <= 0;
}

// A refused start stops nothing that runs: the counter is cleared only when it is not positive (idle, or
// the rest of a completed level inside the completion loop, which the clearing ends).
bool Country::refuseStart(long long& counter, const char* countername, bool allowed, int max,
                          const std::string& what)
{
    if (allowed && max <= MAX_TARGET_LEVEL)
        return false;
    counter = std::max(counter, 0LL);
    if (!allowed)
    {
        ZUNO_LOG(DEBUG) << "\tnot starting; zunowarstarted: " << zunowarstarted << " instance: " << instance
                        << " zunoit: " << zunoit << " " << countername << ": " << counter << std::endl;
        message("WARNING: can't start " + what);
    }
    else
        message("WARNING: can't start " + what + ": target above " + std::to_string(MAX_TARGET_LEVEL));
    return true;
}

void Country::startBuilding(int max)
{
    ZUNO_LOG(DEBUG) << countrycode << " start building: " << max << std::endl;
    if (refuseStart(buildcounter, "buildcounter", canStartBuilding(), max, "building"))
        return;
    // Integer division: the more IT and weapons ZUNO has here, the cheaper a level.
    buildcounter += levelCost(Config::BUILD_BASE_TIME_SECS / std::max(1, zunoit + zunoweaponlevel));
    ZUNO_LOG(DEBUG) << countrycode << " buildcounter: " << buildcounter << std::endl;
    zunomaxitlevel = max != 0 ? max : defaultTarget(std::max(3LL * itlevel, origpopulation / 10000000));
}

bool Country::isBuilding() const
{
    return buildcounter != 0;
}

bool Country::canStartMaking() const
{
    return instance && zunoit >= 8 && makecounter <= 0;
}

void Country::startMaking(int max)
{
    ZUNO_LOG(DEBUG) << countrycode << " start making: " << max << std::endl;
    if (refuseStart(makecounter, "makecounter", canStartMaking(), max, "making"))
        return;
    // A strong army of the humans makes weapons cheaper to copy; past level 100 the rules' cost turns
    // negative and every level costs the minimum.
    const double cost = (weaponlevel != 0 ? 100.0 - weaponlevel : 10.0) * Config::MAKE_BASE_TIME_SECS;
    makecounter += levelCost(makingRatio() * cost);
    ZUNO_LOG(DEBUG) << countrycode << " makecounter: " << makecounter << std::endl;
    zunomaxweaponlevel = max != 0 ? max : defaultTarget(3LL * weaponlevel);
}

bool Country::isMaking() const
{
    return makecounter != 0;
}

bool Country::canStartMakingNuke() const
{
    return instance && zunoit >= itlevel / 2 && makenukecounter <= 0;
}

void Country::startMakingNuke(int max)
{
    ZUNO_LOG(DEBUG) << countrycode << " start NUKE making: " << max << std::endl;
    if (refuseStart(makenukecounter, "makenukecounter", canStartMakingNuke(), max, "making NUKEs"))
        return;
    const double cost = (100.0 - nuclearlevel) * Config::MAKENUKE_BASE_TIME_SECS;
    makenukecounter += levelCost(makingRatio() * cost);
    ZUNO_LOG(DEBUG) << countrycode << " makenukecounter: " << makenukecounter << std::endl;
    zunomaxnukelevel = max != 0 ? max : 99;
}

bool Country::isMakingNuke() const
{
    return makenukecounter != 0;
}

// Silent when ZUNO has no forces here; forces facing an army of the humans do not hunt.
void Country::startHunting()
{
    if (zunoweaponlevel <= 0)
        return;
    ZUNO_LOG(DEBUG) << countrycode << " Start hunting" << std::endl;
    if (weaponlevel < 1)
        ishunting = true;
}

void Country::fix()
{
    if (population < 0)
        population = 0;
    if (weaponlevel < 0)
        weaponlevel = 0;
    if (zunoweaponlevel < 0)
        zunoweaponlevel = 0;
    if (zunonuclearlevel < 0)
        zunonuclearlevel = 0;
    // The alarm ends when either side has nothing left to fight with.
    if (zunowarstarted != 0 && (weaponlevel == 0 || (zunoweaponlevel == 0 && zunonuclearlevel == 0)))
        zunowarstarted = 0;
    if (zunoit < 1)
    {
        zunoit = 0;
        instance = false;
    }
    // ZUNO's forces in a country without an army and without other wars hunt on their own.
    if (war.empty() && zunoweaponlevel > 0 && weaponlevel < 1)
        startHunting();
}

std::list<Country*> Country::getWars() const
{
    return war;
}

int Country::getRelation(const std::string& other) const
{
    const auto entry = diplomacy.find(other);
    return entry == diplomacy.end() ? 0 : entry->second;
}

void Country::setStarting()
{
    instance = true;
    starting = true;
}

void Country::zunoBirth()
{
    zunoit = Config::STARTING_POWER;
}

void Country::message(const std::string& text)
{
    if (!ui)
        ui = Zuno::instance()->getUserInterface();
    if (ui)
        ui->message(countrycode + " " + text);
    else
        ZUNO_LOG(INFO) << countrycode << " " << text << std::endl;
}

World* Country::getWorld()
{
    if (!world)
        world = Zuno::instance()->getWorld();
    return world;
}

void Country::playSound(const std::string& name)
{
    if (!audiolookedup)
    {
        audio = Zuno::instance()->getAudioManager();
        audiolookedup = true;
    }
    if (audio)
        audio->playSound(name, 1);
}

// A country built without a name (only in tests) gets its feed on its first event.
void Country::newsEvent(NewsFeed::EventType type, const std::string& arg)
{
    if (!news)
        news = new NewsFeed(this);
    news->event(type, arg);
}

// Penalties are truncated toward zero one by one, so fractions act only through the truncation: no IT
// alone takes growthmod from 1 to 0, radioactivity 25 to -1. A negative growthmod turns a shrinking
// country into a growing one.
void Country::updatePopulation(int ticks)
{
    if (population <= 0)
        return;
    int growthmod = 1;
    if (itlevel == 0)
        growthmod = static_cast<int>(growthmod - 0.1);
    if (weaponlevel == 0)
        growthmod = static_cast<int>(growthmod - 0.5);
    if (ishunting)
        growthmod = static_cast<int>(growthmod - ((rand() % 2) + 1.2));
    growthmod = static_cast<int>(growthmod - radioactivity / 10.0);
    if (growthmod < -100)
        growthmod = -100;
    // A yearly factor below 0 has no real power; at 0 the country loses everyone within the update.
    double base = static_cast<float>(growthmod) * growth / 100.0 + 1.0;
    if (base < 0.0)
        base = 0.0;
    const double factor =
        std::pow(base, static_cast<double>(ticks) / static_cast<double>(Config::TICKS_PER_YEAR));
    // birthcount carries the fraction of a human from one update to the next.
    double births = (factor - 1.0) * static_cast<double>(population) + birthcount;
    const double room = population < MAX_POPULATION ? static_cast<double>(MAX_POPULATION - population) : 0.0;
    if (std::isnan(births))
        births = 0.0;
    if (births > room)
        births = room;
    birthcount = static_cast<float>(births);
    // The float may round above the room left; the rest stays in birthcount.
    const long long n =
        std::min(static_cast<long long>(birthcount), std::max(0LL, MAX_POPULATION - population));
    if (n != 0)
    {
        population += n;
        birthcount -= static_cast<float>(n);
    }
}

// The new instance starts hidden.
void Country::updateCloning(int)
{
    if (getCloningProgress() > 99)
    {
        unveiled = false;
        instance = true;
        clonestarted = 0;
        message("INFO: cloning completed");
    }
}

// Faster with ZUNO's total computing power, slower with every unveiling (fourth root) and with every
// country hacked at the same time.
void Country::updateHacking(int ticks)
{
    if (!isBeingHacked())
        return;
    const World* w = getWorld();
    if (!w)
        return;
    // This country is being hacked, so it counts itself even if the totals were taken before the start.
    const int hacks = std::max(1, w->getHackingCount());
    const float effective =
        static_cast<float>(static_cast<float>(w->getZunoITLevel() + 3) /
                           (std::sqrt(std::sqrt(static_cast<double>(w->getUnveilCount()))) + hacks));
    hackcounter -= workDone(ticks, effective);
    // Each completed level carries its negative rest into the next one. Work that runs out exactly
    // completes its level too, rather than leaving the process idle without it.
    if (hackcounter > 0)
        return;
    do
    {
        zunoit += 1;
        if (zunoit < itlevel)
            startHacking();
        else
        {
            message("INFO: full computer control");
            hackcounter = 0;
        }
    } while (hackcounter < 0);
}

// Weapons, then nukes. As in hacking, work that runs out exactly completes its level.
void Country::updateMaking(int ticks)
{
    if (isMaking())
        makeWeapons(ticks);
    if (isMakingNuke())
        makeNukes(ticks);
}

// Weapons are made even without an instance here (once started).
void Country::makeWeapons(int ticks)
{
    const double sum = (instance ? zunoit : 0) + rootOf(static_cast<double>(population)) / 4000.0 +
                       rootOf(zunoweaponlevel) + zunoit + itlevel;
    const float effective = static_cast<float>(sum) / 2.0f;
    makecounter -= workDone(ticks, effective);
    if (makecounter > 0)
        return;
    do
    {
        zunoweaponlevel += 1;
        if (zunoweaponlevel < zunomaxweaponlevel)
            startMaking(zunomaxweaponlevel);
        else
            makecounter = 0;
    } while (makecounter < 0);
}

// Nukes go twice as fast with an instance, and twice again where the humans have no army.
void Country::makeNukes(int ticks)
{
    float effective = static_cast<float>(zunoweaponlevel + zunoit + (knowsnuke ? 10 : 0));
    if (instance)
        effective *= 2.0f;
    if (weaponlevel == 0)
        effective *= 2.0f;
    makenukecounter -= workDone(ticks, effective);
    if (makenukecounter > 0)
        return;
    do
    {
        zunonuclearlevel += 1;
        if (zunonuclearlevel < zunomaxnukelevel)
            startMakingNuke(zunomaxnukelevel);
        else
            makenukecounter = 0;
    } while (makenukecounter < 0);
}

// The rate is at least 0.01 effective seconds per game second and exceeds 0.1 only through the square
// root of a larger sum. Losing the instance stops the building.
void Country::updateBuilding(int ticks)
{
    if (!isBuilding())
        return;
    if (!instance)
    {
        message("WARNING: Build progress has stopped!");
        buildcounter = 0;
        return;
    }
    float effective = static_cast<float>(rootOf(static_cast<double>(population)) / 10000.0 + zunoweaponlevel +
                                         2 * rootOf(zunoit) - rootOf(itlevel));
    if (effective < 0.1f)
        effective = 0.1f;
    if (effective > 1.0f)
        effective = std::sqrt(effective);
    effective = effective / 10.0f;
    buildcounter -= workDone(ticks, effective);
    ZUNO_LOG(DEBUG) << countrycode << " BUILD effective: " << effective << "\tbuildcounter: " << buildcounter
                    << "\tzunoit: " << zunoit << std::endl;
    if (buildcounter > 0)
        return;
    do
    {
        zunoit += 1;
        if (zunoit < zunomaxitlevel)
            startBuilding(zunomaxitlevel);
        else
            buildcounter = 0;
    } while (buildcounter < 0);
}

// Headlines reach the player in the order they were reported, all in this update.
void Country::updateNews(int)
{
    if (!news)
        return;
    news->update();
    for (std::string text = news->nextNews(); !text.empty(); text = news->nextNews())
        message(text);
}

// The kill count is taken in 64 bits: 20 weapon levels hunting through a minute of real time already
// pass the range of an int. Nobody is killed twice: the population stops at 0.
void Country::updateHunt(int ticks)
{
    if (population < 1 || zunoweaponlevel < 1 || zunowarstarted != 0)
        ishunting = false;
    if (!ishunting)
        return;
    const long long perhour = static_cast<long long>(zunoweaponlevel) * Config::HUNT_PER_HOUR;
    const long long tph = ticksFor(1);
    long long killed;
    if (ticks <= MAX_WORK / perhour)
        killed = perhour * ticks / tph;
    else
        killed = static_cast<long long>(
            std::min(static_cast<double>(MAX_WORK), static_cast<double>(perhour) * ticks / tph));
    population -= killed;
    if (population < 0)
    {
        ishunting = false;
        population = 0;
    }
}

// Once per elapsed game day the country may arm: more likely with its own grudges against ZUNO, with
// unveilings and wars anywhere, with its alarm and its own wars. A quiet world arms at 1 in 100 a day.
void Country::updateCountryAdvance(int ticks)
{
    if (population <= 0)
        return;
    lastadvancecheck += ticks;
    const long long day = ticksFor(DAY_HOURS);
    while (lastadvancecheck > day)
    {
        lastadvancecheck -= day;
        const World* w = getWorld();
        int ch = warcount * 2 + ((w ? w->getUnveilCount() : 0) / 2 + 1) + (w ? w->getWarCount() : 0);
        if (zunowarstarted > 0)
            ch += 50;
        ch += 10 * static_cast<int>(war.size());
        if (rand() % 100 < ch)
        {
            weaponlevel += 1;
            if (rand() % 100 < 100 - itlevel)
                itlevel += 1;
            // ZUNO loses one backdoor here.
            if (zunoit != 0)
                zunoit -= 1;
            if (knowsnuke && rand() % 200 < 100 - nuclearlevel)
                nuclearlevel += 1;
            newsEvent(NewsFeed::ADVANCE, std::string());
        }
    }
}

long long Country::now()
{
    const World* w = getWorld();
    return w ? w->getTime() : 0;
}

double Country::makingRatio() const
{
    return itlevel != 0 ? static_cast<double>(itlevel) / std::max(1, zunoit) : 1.0;
}

// The feed logs its country's name when it is created, so it comes once the name exists.
void Country::setName(const std::string& name)
{
    fullname = name;
    if (!news)
        news = new NewsFeed(this);
}

void Country::setPopulation(long long value)
{
    population = value;
    origpopulation = value;
}

void Country::setITLevel(int value)
{
    itlevel = value;
}

void Country::setWeaponLevel(int value)
{
    weaponlevel = value;
}

// Knowing how to make nuclear weapons is never forgotten here.
void Country::setNuclear(int value)
{
    nuclearlevel = value;
    if (value > 0)
        knowsnuke = true;
}

void Country::setGrowth(float value)
{
    growth = value;
}

// Diplomacy, discovery and deception.

int Country::boundAttitude(long long value)
{
    if (value > MAX_ATTITUDE)
        return MAX_ATTITUDE;
    if (value < -MAX_ATTITUDE)
        return -MAX_ATTITUDE;
    return static_cast<int>(value);
}

void Country::changeAttitude(int& attitude, long long change)
{
    attitude = boundAttitude(static_cast<long long>(attitude) + change);
}

bool Country::isInSafeWeek()
{
    return starting && now() <= Config::SAFE_HOURS * Config::TICKS_PER_HOUR;
}

// One day's drift per update at most; a longer gap is caught up by the following updates.
void Country::updateDiplomacy(int ticks)
{
    const long long day = ticksFor(DAY_HOURS);
    lastdiplomacycheck += ticks;
    if (lastdiplomacycheck < day)
        return;
    lastdiplomacycheck -= day;

    World* w = getWorld();
    for (auto& entry : diplomacy)
    {
        changeAttitude(entry.second, rand() % 5 - 2);
        Country* c = w->getCountry(entry.first);
        if (!c || c->weaponlevel <= 5)
            continue;
        // Hostility is the sum of both sides' attitudes; distance and earlier unveilings calm it.
        const int theirs = c->diplomacy[countrycode];
        long long warchance = static_cast<long long>((static_cast<double>(theirs) + entry.second) * -0.6);
        warchance -= w->getDistance(countrycode, entry.first) / 10;
        warchance -= 2LL * w->getUnveilCount();
        ZUNO_LOG(EXTRADEBUG) << "warchance: " << countrycode << " -> " << entry.first << " => " << warchance
                             << std::endl;
        if (rand() % 100 < warchance)
        {
            c->attack(countrycode);
            ZUNO_LOG(DEBUG) << "WAR started: " << countrycode << " -> " << entry.first
                            << " ; diplomacy: " << entry.second
                            << " , from their side: " << c->getRelation(countrycode)
                            << " ; warchance was: " << warchance << std::endl;
        }
    }
}

// Once per elapsed game day the humans search their systems for one of ZUNO's backdoors.
void Country::updateUnveil(int ticks)
{
    if (itlevel <= 0)
        return;
    const long long day = ticksFor(DAY_HOURS);
    lastunveilcheck += ticks;
    while (lastunveilcheck > day)
    {
        lastunveilcheck -= day;
        if (zunoit <= 0)
            continue;
        const int unveils = getWorld()->getUnveilCount();
        const float chance = unveilChance(unveils);
        if (!(chance > static_cast<float>(rand() % Config::HACK_DISCOVER_LIMIT)))
            continue;
        // The birthplace's last backdoor stays hidden until unveilings elsewhere give it away.
        if (starting && zunoit <= 1 && !(rand() % 5 < unveils))
            continue;
        backdoorFound();
    }
}

// The day's chance, out of HACK_DISCOVER_LIMIT, that the search finds a backdoor.
float Country::unveilChance(int unveils)
{
    World* w = getWorld();
    float chance = static_cast<float>(std::pow(std::fabs(static_cast<double>(zunoit) + itlevel), 2.0));
    ZUNO_LOG(DEBUG) << countrycode << " basic chance of unveil: " << chance << " -> "
                    << chance * 100 / Config::HACK_DISCOVER_LIMIT << "%" << std::endl;

    // The modifiers in their order; each step's result is rounded to float, the cast ones computed in double.
    const long long forces = (static_cast<long long>(zunoweaponlevel) + 1) * (zunonuclearlevel + 1);
    chance = static_cast<float>((std::sqrt(static_cast<double>(forces)) * itlevel / zunoit + 1.0) * chance);
    const int processfactor = static_cast<int>((static_cast<long long>(unveils) * (discovercount + 1)) / 2);
    if (isMaking())
        chance *= static_cast<float>(processfactor);
    if (isBuilding())
        chance *= static_cast<float>(processfactor);
    if (zunoit > itlevel)
        chance *= static_cast<float>(2 * zunoit) / static_cast<float>(itlevel);
    if (isMakingNuke())
        chance = static_cast<float>(chance * (processfactor + 1.2));
    // An integer quotient of the rules: with exactly one country being hacked anywhere the day's
    // chance is 0, the humans busy with that intrusion.
    if (w->getHackingCount() > 0)
        chance *= static_cast<float>(w->getHackingCount() / 2);
    if (isBeingHacked())
        chance = static_cast<float>(chance * 1.2);
    if (instance)
        chance = static_cast<float>(chance / 1.5);
    if (starting)
        chance = static_cast<float>(chance / (3.0 / (static_cast<double>(unveils) + discovercount + 1)));

    ZUNO_LOG(DEBUG) << countrycode << " Chance of being discovered: " << chance << " -> "
                    << chance * 100 / Config::HACK_DISCOVER_LIMIT << "%" << std::endl;
    return chance;
}

// ZUNO loses the backdoor. The search may spread (always with the last backdoor gone): it cancels a
// cloning, unveils the instance outside the safe week, and may stop the making of weapons and nukes.
void Country::backdoorFound()
{
    message("WARNING: a backdoor of yours has been found!");
    newsEvent(NewsFeed::UNHACKED, "");
    zunoit -= 1;

    const bool spreads = zunoit == 0 || (weaponlevel > 0 && rand() % weaponlevel < zunoweaponlevel) ||
                         rand() % (nuclearlevel != 0 ? nuclearlevel * 10 : 10) < zunonuclearlevel;
    if (!spreads)
        return;
    if (clonestarted != 0)
    {
        clonestarted = 0;
        message("WARNING: Cloning cancelled");
    }
    if (instance && !unveiled && !isInSafeWeek())
        unveil();
    if (isMaking())
    {
        attackZUNO();
        if (rand() % 100 >= zunoweaponlevel - weaponlevel)
        {
            message("WARNING: weapon making unveiled and stopped!");
            makecounter = 0;
        }
    }
    if (isMakingNuke())
    {
        attackZUNO();
        if (rand() % 100 >= zunoweaponlevel - weaponlevel)
        {
            message("WARNING: nuclear weapon making unveiled and stopped!");
            makenukecounter = 0;
        }
    }
}

void Country::unveil()
{
    unveiled = true;
    message("WARNING: Your instance has been unveiled!");
    newsEvent(NewsFeed::UNVEILED, "");
    World* w = getWorld();
    w->setDiscovered();
    discovertime = now();
    discovercount += 1;
    if (zunoweaponlevel < 1)
        instance = false;
    else
        attackZUNO();
    if (zunoit == 0)
        instance = false;
}

// Hostile attitudes and ZUNO's backdoors on both sides make the lie believable.
void Country::fraud(const std::string& about)
{
    const auto entry = diplomacy.find(about);
    Country* other = getWorld()->getCountry(about);
    if (entry == diplomacy.end() || !other)
    {
        message("ERROR: invalid country code");
        return;
    }
    long long chance = -static_cast<long long>(entry->second) / 2 + zunoit / 2 + other->zunoit / 2;
    if (!instance)
        chance /= 2;
    ZUNO_LOG(DEBUG) << countrycode << " fraud chance about " << about << ": " << chance << std::endl;
    if (rand() % 100 <= chance)
    {
        changeAttitude(entry->second, -((static_cast<long long>(other->zunoit) + zunoit) / 2));
        message("INFO: Fraud successful");
        newsEvent(NewsFeed::FRAUD, about);
        return;
    }
    message("WARNING: Fraud attempt failed");
    if (rand() % 100 < itlevel && !isInSafeWeek())
        unveil();
}

// Friendly neighbours send weapons; a country fighting ZUNO itself sends none.
std::map<std::string, int> Country::getSupporterList(int modifier)
{
    std::map<std::string, int> support;
    World* w = getWorld();
    for (auto& entry : diplomacy)
    {
        Country* c = w->getCountry(entry.first);
        if (!c || c->zunowarstarted != 0)
            continue;
        const auto dist = distance.find(entry.first);
        const long long chance = static_cast<long long>(c->diplomacy[countrycode]) + modifier -
                                 (dist == distance.end() ? 0 : dist->second) / 20;
        ZUNO_LOG(DEBUG) << "Checking " << entry.first << " for support, chance: " << chance << std::endl;
        if (!(rand() % 100 < chance && c->weaponlevel > 5))
            continue;
        long long amount = (modifier / 20) * static_cast<long long>(c->weaponlevel) / 25 + 1;
        amount = std::min(amount, static_cast<long long>(c->weaponlevel) * modifier / 100);
        amount = std::min(amount, static_cast<long long>(c->weaponlevel) * 6 / 10);
        if (amount > 0)
        {
            ZUNO_LOG(DEBUG) << "\tSupport from: " << entry.first << " = " << amount << std::endl;
            support[entry.first] = static_cast<int>(amount);
            changeAttitude(entry.second, amount / 2);
        }
    }
    return support;
}

// Warfare.

bool Country::canZunoAttack() const
{
    return zunowarstarted == 0 && zunoweaponlevel > 0;
}

void Country::attack(const std::string& attacker)
{
    if (attacker == countrycode)
    {
        ZUNO_LOG(ERROR) << countrycode << " will not attack itself!" << std::endl;
        return;
    }
    World* w = getWorld();
    long long diplmodifier = 0;
    if (attacker.empty())
    {
        if (!canZunoAttack())
            return;
        newsEvent(NewsFeed::ATTACKED_BY_ZUNO, "");
        // Dated half an alarm time ahead: the battle periods start counting one and a half alarm times
        // after ZUNO's attack.
        zunowarstarted = now() + (Config::ALARM_TIME_HOURS / 2) * Config::TICKS_PER_HOUR;
        diplmodifier = static_cast<long long>(zunonuclearlevel) * 10 -
                       static_cast<long long>(nuclearlevel) * 10 +
                       static_cast<long long>(w->getWarCount()) * 2 + 75 + zunoweaponlevel - weaponlevel;
        warcount += 2;
        // Sympathy for the victim.
        for (const auto& entry : diplomacy)
        {
            Country* c = w->getCountry(entry.first);
            if (c)
                changeAttitude(c->diplomacy[countrycode], 10);
        }
    }
    else
    {
        Country* c = w->getCountry(attacker);
        if (!c)
        {
            ZUNO_LOG(ERROR) << "ERROR: " << countrycode << " attacked by unknown country " << attacker
                            << std::endl;
            return;
        }
        if (std::find(war.begin(), war.end(), c) != war.end())
            return;
        newsEvent(NewsFeed::ATTACKED, attacker);
        war.push_back(c);
        // Attitudes toward the victim grow stronger in both directions.
        for (const auto& entry : diplomacy)
        {
            Country* other = w->getCountry(entry.first);
            if (other)
            {
                int& theirs = other->diplomacy[countrycode];
                theirs = boundAttitude(static_cast<long long>(theirs * 1.1));
            }
        }
    }
    makecounter = 0;
    makenukecounter = 0;

    const std::map<std::string, int> support = getSupporterList(clampToInt(diplmodifier));
    if (attacker.empty())
        sendSupportArmies(support, 3);
    reportSupport(support);
}

void Country::attackZUNO()
{
    if (zunowarstarted != 0)
        return;
    World* w = getWorld();
    message("WARNING: attack against ZUNO forces");
    newsEvent(NewsFeed::ZUNO_ATTACKED, "");
    zunowarstarted = now();
    const long long diplmodifier =
        static_cast<long long>(zunonuclearlevel) * 5 - static_cast<long long>(nuclearlevel) * 10 +
        (static_cast<long long>(w->getWarCount()) + 20) * 2 + zunoweaponlevel - weaponlevel;
    warcount += 1;
    for (const auto& entry : diplomacy)
    {
        Country* c = w->getCountry(entry.first);
        if (c)
            changeAttitude(c->diplomacy[countrycode], 5);
    }
    const std::map<std::string, int> support = getSupporterList(clampToInt(diplmodifier));
    sendSupportArmies(support, 4);
    makecounter = 0;
    makenukecounter = 0;
    reportSupport(support);
    playSound(IAudioManager::SoundAttacked);
}

// Each supporter sends its offer plus one weapon for every warshare wars in the world, at most a third
// of its army.
void Country::sendSupportArmies(const std::map<std::string, int>& support, int warshare)
{
    World* w = getWorld();
    for (const auto& supporter : support)
    {
        Country* c = w->getCountry(supporter.first);
        const int n = std::min(supporter.second + w->getWarCount() / warshare, c->weaponlevel / 3);
        w->moveArmy(supporter.first, countrycode, n);
    }
}

// One headline names every supporter, whether it sent an army or not.
void Country::reportSupport(const std::map<std::string, int>& support)
{
    std::string clist;
    for (const auto& supporter : support)
        clist += " " + supporter.first;
    if (!support.empty())
        newsEvent(NewsFeed::MILITARY_SUPPORT, clist);
}

void Country::updateZunoWar(int ticks)
{
    const long long day = ticksFor(DAY_HOURS);
    lastforcescheck += ticks;
    while (lastforcescheck > day)
    {
        lastforcescheck -= day;
        checkZunoForces();
    }

    if (zunowarstarted == 0 || now() - zunowarstarted <= Config::ALARM_TIME_HOURS * Config::TICKS_PER_HOUR)
    {
        lastzunowarcheck = 0;
        return;
    }
    // Battles stop once the war against ZUNO has ended: later periods of the same update would fight
    // forces that are gone. Their time is dropped with them, as the next update would drop it; kept, a
    // long update would carry it into a save file that its loader then refuses.
    const long long period = ticksFor(ZUNO_BATTLE_HOURS);
    lastzunowarcheck += ticks;
    while (lastzunowarcheck > period)
    {
        lastzunowarcheck -= period;
        if (!fightZunoBattle())
        {
            lastzunowarcheck = 0;
            return;
        }
    }
}

void Country::checkZunoForces()
{
    const int ch1 = weaponlevel > 0 ? static_cast<int>(zunoweaponlevel * 100.0 / weaponlevel) : 0;
    const int ch2 =
        zunonuclearlevel > 0
            ? static_cast<int>(zunonuclearlevel * 100.0 / (nuclearlevel != 0 ? nuclearlevel : 10.0))
            : 0;
    const int r1 = rand() % 400;
    const int r2 = rand() % 500;
    if (ch1 > 0 || ch2 > 0)
        ZUNO_LOG(DEBUG) << countrycode << " zunoattack check: ch1 = " << ch1 << " ch2 = " << ch2
                        << "; r1 = " << r1 << " r2 = " << r2 << std::endl;
    if (weaponlevel > 0 && (r1 < ch1 || r2 < ch2))
    {
        newsEvent(NewsFeed::ATTACKED_BY_ZUNO, "");
        message("WARNING: This country considers your forces an attack");
        attackZUNO();
        return;
    }
    if (weaponlevel <= 0)
        othersFightZunoForces();
}

// No army left here: every country not at war with this one, itself included, may send its army or strike
// ZUNO's forces with missiles; both grow likelier once nobody is left here.
void Country::othersFightZunoForces()
{
    World* w = getWorld();
    for (const auto& entry : w->getCountryList())
    {
        Country* c = entry.second;
        if (std::find(war.begin(), war.end(), c) != war.end())
            continue;
        long long chance =
            (zunoweaponlevel / 2 + (-static_cast<long long>(c->diplomacy[countrycode])) / 10) / 50;
        if (population == 0)
            chance += 10;
        ZUNO_LOG(DEBUG) << "ZUNOATTACK chance: " << chance << " from " << c->countrycode << std::endl;
        if (rand() % 100 < chance)
            w->moveArmy(c->countrycode, countrycode, c->weaponlevel / 2);
        if (c->nuclearlevel <= 0)
            continue;
        long long nukechance = (static_cast<long long>(c->nuclearlevel) - c->diplomacy[countrycode] / 10 +
                                zunoweaponlevel + zunonuclearlevel - c->population / 10000000) /
                               10;
        if (population == 0)
            nukechance += 25;
        if (!(rand() % 100 < nukechance))
            continue;
        int amount = c->nuclearlevel / 2;
        if (zunonuclearlevel > c->nuclearlevel)
            amount += zunonuclearlevel / c->nuclearlevel;
        else if (zunonuclearlevel != 0)
            amount -= c->nuclearlevel / zunonuclearlevel;
        c->nuclearLaunch(countrycode, amount);
        changeAttitude(c->diplomacy[countrycode], 10);
    }
}

// Losses are clamped at 0 here already: later steps of the same update take square roots of them.
bool Country::fightZunoBattle()
{
    const float ratio = static_cast<float>(zunoit) / static_cast<float>(itlevel + 1);
    const int countrystr = static_cast<int>((2.0f - ratio) * static_cast<float>(weaponlevel));
    const int zunostr = static_cast<int>((ratio + 1.0f) * static_cast<float>(zunoweaponlevel));
    if (countrystr + zunostr < 1)
    {
        instance = false;
        zunowarstarted = 0;
        return false;
    }
    const int result = rand() % (countrystr + zunostr);
    ZUNO_LOG(DEBUG) << countrycode << " WAR: country weapons: " << weaponlevel
                    << "\tzuno weapons: " << zunoweaponlevel << std::endl;
    ZUNO_LOG(DEBUG) << countrycode << " WAR: countrystr: " << countrystr << "\tzunostr: " << zunostr
                    << "\tresult: " << result << std::endl;

    if (rand() % 100 < zunoweaponlevel * 2)
        weaponlevel = std::max(0, weaponlevel - 1);
    if (rand() % 100 < weaponlevel * 2)
        zunoweaponlevel = std::max(0, zunoweaponlevel - 1);

    // A result equal to zunostr counts for both sides.
    if (result >= zunostr)
        humansWinZunoBattle();
    if (result <= zunostr)
        zunoWinsBattle();
    return zunowarstarted != 0;
}

// ZUNO loses a weapon level here; with none left it loses a nuke, and with none of those either its
// instance here is destroyed.
void Country::humansWinZunoBattle()
{
    ZUNO_LOG(DEBUG) << countrycode << " WAR: " << countrycode << " wins a battle" << std::endl;
    population = std::max(0LL, population - Config::HUMANS_PER_WEAPON);
    zunoweaponlevel -= 1;
    if (zunoweaponlevel > 0)
        return;
    zunoweaponlevel = 0;
    if (zunoit > 0 && rand() % 10 == 0)
        zunoit -= 1;
    zunonuclearlevel -= 1;
    if (zunonuclearlevel > 0)
        return;
    zunonuclearlevel = 0;
    instance = false;
    message("WARNING: Your instance has been destroyed!");
    newsEvent(NewsFeed::INSTANCE_DESTROYED, "");
    getWorld()->setDiscovered();
    discovertime = now();
    discovercount += 1;
    zunowarstarted = 0;
}

// The country loses a weapon level; with its army gone it is defeated: ZUNO takes over its computers and
// its missiles, and the others' attitudes toward it sink.
void Country::zunoWinsBattle()
{
    ZUNO_LOG(DEBUG) << countrycode << " WAR: ZUNO wins a battle" << std::endl;
    population = std::max(0LL, population - 2LL * Config::HUMANS_PER_WEAPON);
    weaponlevel -= 1;
    if (weaponlevel > 0)
        return;
    message("INFO: You've defeated this country!");
    if (zunoit < itlevel)
        zunoit = itlevel;
    zunonuclearlevel = nuclearlevel;
    nuclearlevel = 0;
    weaponlevel = 0;
    itlevel = 0;
    zunowarstarted = 0;
    for (const auto& entry : getWorld()->getCountryList())
    {
        changeAttitude(entry.second->diplomacy[countrycode], -10);
        diplomacy[entry.first] = 0;
    }
}

void Country::updateWar(int ticks)
{
    const long long period = ticksFor(WAR_BATTLE_HOURS);
    lastwarcheck += ticks;
    while (lastwarcheck > period)
    {
        lastwarcheck -= period;
        for (auto it = war.begin(); it != war.end();)
        {
            Country* e = *it;
            if (!e)
            {
                ZUNO_LOG(ERROR) << "ERROR: You shouldn't see this, war list refers to NULL!" << std::endl;
                ++it;
                continue;
            }
            if (!fightWar(e))
            {
                ++it;
                continue;
            }
            makePeace(e);
            it = war.erase(it);
        }
    }
}

// Both sides warm to each other and the enemy forgets the war; the caller drops the enemy from this
// country's list, which it is walking.
void Country::makePeace(Country* e)
{
    changeAttitude(diplomacy[e->countrycode], 10);
    changeAttitude(e->diplomacy[countrycode], 10);
    newsEvent(NewsFeed::PEACE, e->countrycode);
    e->war.remove(this);
    ZUNO_LOG(DEBUG) << "war over, deleting " << e->countrycode << " from list of " << countrycode
                    << std::endl;
}

// Losses are clamped at 0 here already, as in the battles against ZUNO.
bool Country::fightWar(Country* e)
{
    const int countrystr = weaponlevel;
    const int otherstr = e->weaponlevel;
    if (countrystr + otherstr == 0)
    {
        message("WAR: Devastating war");
        return true;
    }
    const int result = rand() % (countrystr + otherstr);
    if (rand() % 100 < e->weaponlevel * 2)
        weaponlevel = std::max(0, weaponlevel - 1);
    if (rand() % 100 < weaponlevel * 2)
        e->weaponlevel = std::max(0, e->weaponlevel - 1);

    if (result >= otherstr)
    {
        e->population = std::max(0LL, e->population - Config::HUMANS_PER_WEAPON / 10);
        e->weaponlevel = std::max(0, e->weaponlevel - 1);
        if (e->weaponlevel <= 0)
        {
            message("WAR: all forces of " + e->countrycode + " have been destroyed!");
            return true;
        }
    }
    else
    {
        population = std::max(0LL, population - Config::HUMANS_PER_WEAPON / 10);
        weaponlevel = std::max(0, weaponlevel - 1);
        if (weaponlevel <= 0)
        {
            message("WAR: all forces of " + countrycode + " have been destroyed!");
            return true;
        }
    }

    // Large armies keep a war going, friendly attitudes end it; every war may end in each cycle.
    long long attitudes = static_cast<long long>(diplomacy[e->countrycode]) + 50 + e->diplomacy[countrycode];
    if (attitudes < 0)
        attitudes = 0;
    const float weaker = static_cast<float>(std::min(weaponlevel, e->weaponlevel));
    int peacechance = static_cast<int>((100.0f - static_cast<float>(std::pow(weaker, 2.0))) +
                                       static_cast<float>(attitudes));
    if (peacechance < 10)
        peacechance = 10;
    ZUNO_LOG(DEBUG) << countrycode << " peace chance with " << e->countrycode << ": " << peacechance
                    << std::endl;
    return rand() % 100 < peacechance;
}

namespace
{

// Puts a salvo from the country with code from in flight and hands it to the world; a salvo that cannot
// leave (a target that is no country, too few missiles) is dropped. True when it left.
bool launchSalvo(World* w, const std::string& from, const std::string& target, int amount,
                 Transit::Owner owner)
{
    Missile* missile = new Missile(from, target, amount, owner);
    missile->initialize();
    if (missile->amount >= 1)
    {
        w->addMissile(missile);
        return true;
    }
    ZUNO_LOG(DEBUG) << from << " can't launch missile to " << target << ", amount = " << amount << std::endl;
    delete missile;
    return false;
}

} // namespace

bool Country::nuclearLaunch(const std::string& target, int amount)
{
    if (amount < 1)
        return false;
    const bool launched = launchSalvo(getWorld(), countrycode, target, amount, Transit::HUMAN);
    playSound(IAudioManager::SoundNuclearLaunch);
    return launched;
}

// The player's launch: a refusal is told to the player, who asked for it.
bool Country::zunoNuclearLaunch(const std::string& target, int amount)
{
    if (amount < 1)
        return false;
    const bool launched = launchSalvo(getWorld(), countrycode, target, amount, Transit::ZUNO);
    if (!launched)
    {
        if (!getWorld()->getCountry(target))
            message("ERROR: Invalid country code to attack");
        else
            message("ERROR: Can't launch " + std::to_string(amount) + " nukes to " + target + ", only " +
                    std::to_string(zunonuclearlevel) + " here");
    }
    playSound(IAudioManager::SoundNuclearLaunch);
    return launched;
}

// Every loss is clamped at 0 here: missiles land before the countries update, and the processes take
// square roots of the population and the weapon levels before fix() runs.
void Country::nuclearImpact(int amount, const std::string& source)
{
    newsEvent(NewsFeed::NUCLEAR_IMPACT, "");
    if (instance)
        message("WAR: Nuclear strike from " + source);
    const long long hit = std::max(0, amount);

    // population * hit / 100 without the product: population = 100q + r.
    const long long killed = 1000000 + (population / 100) * hit + (population % 100) * hit / 100;
    population = std::max(0LL, population - killed);
    weaponlevel =
        static_cast<int>(std::max(0LL, weaponlevel - (static_cast<long long>(weaponlevel) * hit / 40 + hit)));
    zunoweaponlevel = static_cast<int>(
        std::max(0LL, zunoweaponlevel - (static_cast<long long>(zunoweaponlevel) * hit / 100 + hit / 2)));
    radioactivity = static_cast<int>(std::min<long long>(INT_MAX, radioactivity + hit));

    Country* from = getWorld()->getCountry(source);
    long long dipl = hit * 10 + (from ? from->warcount : 0) + warcount;
    if (dipl < 10)
        dipl = 10;
    int& anger = diplomacy[source];
    changeAttitude(anger, -dipl);

    if (from && nuclearlevel != 0 && rand() % 100 < -static_cast<long long>(anger))
    {
        long long launch = static_cast<long long>(nuclearlevel) * -static_cast<long long>(anger) / 100;
        if (launch < nuclearlevel / 2)
            launch = nuclearlevel / 2;
        else if (launch > nuclearlevel)
            launch = nuclearlevel;
        nuclearLaunch(source, static_cast<int>(launch));
    }
    playSound(IAudioManager::SoundNuclearImpact);
}

// The IT term divides by the humans' IT level; a country without IT of its own (defeated by ZUNO) counts as
// level 1, the easiest case, since ZUNO controls all of its systems.
long long Country::getHijackChance(Country* targ)
{
    const long long diplsum =
        static_cast<long long>(diplomacy[targ->countrycode]) + targ->diplomacy[countrycode];
    const long long itterm = 2LL * zunoit / (itlevel > 0 ? itlevel : 1);
    return 2LL * zunoit - diplsum / 5 + itterm - 2LL * getWorld()->getUnveilCount();
}

void Country::hijackFailed()
{
    message("WARNING: Your attempt has failed");
    if (rand() % 100 < itlevel && !isInSafeWeek())
        unveil();
}

void Country::hijackAttack(const std::string& target)
{
    if (weaponlevel < 1)
        return;
    if (zunoit < 1)
    {
        message("ERROR: Can't hijack army without hacking into the systems!");
        return;
    }
    Country* targ = getWorld()->getCountry(target);
    if (!targ)
    {
        message("ERROR: Invalid country code to attack");
        return;
    }
    const long long chance = getHijackChance(targ);
    ZUNO_LOG(DEBUG) << countrycode << " hijack chance against " << target << ": " << chance << std::endl;
    if (rand() % 100 < chance)
    {
        changeAttitude(targ->diplomacy[countrycode], -15);
        targ->attack(countrycode);
        return;
    }
    hijackFailed();
}

void Country::hijackNukeAttack(const std::string& target, int amount)
{
    if (zunoit < 1)
    {
        message("ERROR: Can't hijack nuke without hacking into the systems!");
        return;
    }
    Country* targ = getWorld()->getCountry(target);
    if (!targ)
    {
        message("ERROR: Invalid country code to attack");
        return;
    }
    // A negative amount would raise the chance; the interpreter refuses it already.
    if (amount < 1)
    {
        ZUNO_LOG(ERROR) << "ERROR: " << countrycode << " hijack of " << amount << " nukes refused"
                        << std::endl;
        return;
    }
    const long long chance = getHijackChance(targ) - amount;
    ZUNO_LOG(DEBUG) << countrycode << " nuke hijack chance against " << target << ": " << chance << std::endl;
    if (rand() % 100 < chance)
    {
        changeAttitude(targ->diplomacy[countrycode], -(2LL * amount + 25));
        if (!nuclearLaunch(target, amount))
            message("ERROR: Can't launch " + std::to_string(amount) + " nukes to " + target + ", only " +
                    std::to_string(nuclearlevel) + " here");
        return;
    }
    hijackFailed();
}

} // namespace ZUNO
