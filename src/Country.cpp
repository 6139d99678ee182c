#include "Country.h"

#include "Config.h"
#include "CountryPopulation.h"
#include "CountryRules.h"
#include "IAudioManager.h"
#include "IUserInterface.h"
#include "Logger.h"
#include "World.h"
#include "Zuno.h"
#ifdef PROFILING
#include "Profiler.h"
#endif

#include <algorithm>
#include <ostream>

// Construction, the update sequence, the country's state and queries, its services (messages, world,
// clock, sounds, news) and its attitudes. The topics' rules live in CountryProcesses.cpp,
// CountryDiplomacy.cpp and CountryWarfare.cpp, the save record in CountrySave.cpp.

namespace ZUNO
{

std::uint64_t Country::tablesgeneration = 1;

Country::Country(const std::string& code) : countrycode(code)
{
    tablesChanged();
    // Room for a long headline and message from the start, so that the game's first ones allocate nothing.
    newstext.reserve(TEXT_BUFFER_BYTES);
    messagetext.reserve(TEXT_BUFFER_BYTES);
    // Every message starts with the code and a blank: written once, each message keeps it and adds its text.
    messagetext.assign(countrycode).push_back(' ');
    supportlist.reserve(TEXT_BUFFER_BYTES);
    ZUNO_LOG(DEBUG) << "Creating country " << countrycode << std::endl;
}

Country::~Country()
{
    tablesChanged();
    delete news;
}

// The part of fix that the quiet update needs: the population is above 0 there and the alarm off. A level
// below 0 or no backdoor left is rare: one test for all, the clamps apart.
inline void Country::fixForces()
{
    if ((weaponlevel | zunoweaponlevel | zunonuclearlevel) < 0 || zunoit < 1)
        clampForces();
    // ZUNO's forces in a country without an army and without other wars hunt on their own (the forces,
    // mostly none, asked first).
    if (zunoweaponlevel > 0 && weaponlevel < 1 && war.empty())
        startHunting();
}

void Country::clampForces()
{
    // Where ZUNO has neither a backdoor nor its instance left (the usual case), nothing changes.
    if ((weaponlevel | zunoweaponlevel | zunonuclearlevel | zunoit) < 0 || (zunoit == 0 && instance))
        markChanged();
    if (weaponlevel < 0)
        weaponlevel = 0;
    if (zunoweaponlevel < 0)
        zunoweaponlevel = 0;
    if (zunonuclearlevel < 0)
        zunonuclearlevel = 0;
    if (zunoit < 1)
    {
        zunoit = 0;
        // An instance without IT is dropped, and the player learns why the last backdoor went.
        if (instance)
            loseInstance(lastBackdoorLoss());
    }
}

void Country::loseLastBackdoor(const char* why)
{
    if (instance)
        backdoorloss = why;
    else
        message(std::string("WARNING: All backdoors lost: ") + why);
}

void Country::loseInstance(const char* why)
{
    if (!instance)
        return;
    instance = false;
    backdoorloss = nullptr;
    message(std::string("WARNING: Your instance is lost: ") + why);
    noteInstanceLoss(why);
}

void Country::noteInstanceLoss(const char* why)
{
    backdoorloss = nullptr;
    Zuno::instance()->noteInstanceLoss(countrycode, why);
}

const char* Country::lastBackdoorLoss() const
{
    return backdoorloss ? backdoorloss : LOSS_NO_BACKDOOR;
}

// A paused world passes 0 ticks and nothing moves; a negative count (a clock gone back) is treated alike.
void Country::update(int ticks)
{
#ifdef PROFILING
    Profiler profiler("Country::update", false);
#endif
    if (ticks <= 0)
        return;
    updateModel(ticks);
}

// Apart from update, so that the unchanged country's update saves and restores no registers.
[[gnu::noinline]] void Country::updateChecked(int ticks)
{
    // The usual update of a country with nothing running but a building: no other process, no news, no
    // hunt and none of the five periods due, so every step but the population's and the building's would
    // only move its period's counter on (and the forces check clear lastzunowarcheck). The ticks are owed
    // to the counters instead (see settlePeriods). The conditions are those of the steps below: a building
    // changes nothing that they read (only its counter, ZUNO's IT here, its target and the player's
    // messages), and the population step nothing but the population (asked after it) and the births. Those
    // asked before the population step let its usual path, inline in each branch, skip the hunt's draw and
    // the IT test.
    if (periodpending + ticks <= periodslack &&
        (clonestarted | hackcounter | makecounter | makenukecounter | zunowarstarted) == 0 && !ishunting &&
        itlevel > 0 && Config::TICKS_PER_HOUR == periodticksperhour && !(news && news->hasNews()))
    {
        growPopulation(ticks);
        if (population >= periodleastpopulation)
        {
            if (buildcounter != 0)
                updateBuilding(ticks);
            periodpending += ticks;
            lastzunowarcheck = 0;
            // The next update may skip these tests while nobody writes to the country. Only a step that grew
            // the population found the kept factor still right for the levels (a country without people
            // asks every time: it would have to test for them); a clamp or the hunt's start in fixForces
            // clears the mark again.
            quietticks = population > 0 ? ticks : 0;
            return fixForces();
        }
        return updateSteps(ticks);
    }
    updateInFull(ticks);
}

// Apart from update, so that the quiet update saves and restores no registers for this path.
[[gnu::noinline]] void Country::updateInFull(int ticks)
{
    growPopulation(ticks);
    updateSteps(ticks);
}

// Apart from update, so that its usual path saves and restores no registers for the steps.
[[gnu::noinline]] void Country::updateSteps(int ticks)
{
    // The slack stays unknown unless found again below.
    settlePeriods();
    // Most steps have nothing to do in most updates: each is called only when it would do more than
    // return at once, or than move its period's counter on, which is then done here. The tests are the
    // steps' own first ones, so the outcome is the same as calling every step.
    const long long day = ticksFor(DAY_HOURS);
    const long long warperiod = ticksFor(WAR_BATTLE_HOURS);
    if (clonestarted != 0)
        updateCloning(ticks);
    if (hackcounter != 0)
        updateHacking(ticks);
    if (makecounter != 0 || makenukecounter != 0)
        updateMaking(ticks);
    if (buildcounter != 0)
        updateBuilding(ticks);
    if (itlevel > 0 && lastunveilcheck + ticks <= day)
        lastunveilcheck += ticks;
    else
        updateUnveil(ticks);
    if (news && news->hasNews())
        updateNews(ticks);
    if (lastdiplomacycheck + ticks < day)
        lastdiplomacycheck += ticks;
    else
        updateDiplomacy(ticks);
    if (zunowarstarted == 0 && lastforcescheck + ticks <= day)
    {
        lastforcescheck += ticks;
        lastzunowarcheck = 0;
    }
    else
        updateZunoWar(ticks);
    if (ishunting)
        updateHunt(ticks);
    if (lastwarcheck + ticks <= warperiod)
        lastwarcheck += ticks;
    else
        updateWar(ticks);
    if (population > 0 && lastadvancecheck + ticks <= day)
        lastadvancecheck += ticks;
    else
        updateCountryAdvance(ticks);
    fix();
    // The most ticks the counters can take before one of the periods is due (the diplomacy runs at a
    // whole day, the others past their period), at this speed. A country with a process that keeps it off
    // the quiet path skips the sum: its next update takes the full path anyway.
    if ((clonestarted | hackcounter | makecounter | makenukecounter) != 0 || ishunting)
        return;
    periodslack =
        std::min(std::min(day - lastunveilcheck, day - 1 - lastdiplomacycheck), day - lastforcescheck);
    // Without wars the war period's coming due only takes the period off its counter (updateWar): the
    // owed ticks may go past it, and settling takes it off then. A war's start settles first.
    if (!war.empty())
        periodslack = std::min(periodslack, warperiod - lastwarcheck);
    // Without people the advance's counter stands still (updateCountryAdvance returns at once): it is owed
    // nothing, and only a country still without people takes the quiet update. People come back only
    // through setPopulation or a load, which settle first.
    periodleastpopulation = population > 0 ? 1 : 0;
    if (population > 0)
        periodslack = std::min(periodslack, day - lastadvancecheck);
    periodticksperhour = Config::TICKS_PER_HOUR;
    // Where the next update would be a quiet one and the kept growth factor is right for the levels, it may
    // skip the tests at once: fix has left nothing for fixForces to clamp, and a hunt it started ended the
    // update above.
    if ((zunowarstarted | lastzunowarcheck) == 0 && itlevel > 0 && population > 0 &&
        !(news && news->hasNews()) &&
        growthKey(itlevel != 0 && weaponlevel != 0 ? 1 : 0) == growthcache.key &&
        ticks == growthcache.ticks && Config::TICKS_PER_YEAR == growthcache.ticksperyear)
        quietticks = ticks;
}

void Country::settlePeriods()
{
    markChanged();
    periodslack = -1;
    if (periodpending == 0)
        return;
    lastunveilcheck += periodpending;
    lastdiplomacycheck += periodpending;
    lastforcescheck += periodpending;
    lastwarcheck = owedCounter(&Country::lastwarcheck);
    lastadvancecheck = owedCounter(&Country::lastadvancecheck);
    periodpending = 0;
}

long long Country::owedCounter(long long Country::*counter) const
{
    long long value = this->*counter;
    if (periodpending == 0 || (counter == &Country::lastadvancecheck && periodleastpopulation == 0))
        return value;
    value += periodpending;
    // The owed ticks went by without wars whenever they took the war counter past its period (the slack
    // bounds them by it otherwise): each period passed is taken off as updateWar takes it, at the speed
    // the ticks were owed at, so the rest is the same.
    if (counter == &Country::lastwarcheck)
    {
        const long long period = WAR_BATTLE_HOURS * std::max(1LL, periodticksperhour);
        while (value > period)
            value -= period;
    }
    return value;
}

void Country::fix()
{
    markChanged();
    if (population < 0)
        population = 0;
    // The alarm ends when either side has nothing left to fight with (a level below 0 counts as 0).
    if (zunowarstarted != 0 && (weaponlevel <= 0 || (zunoweaponlevel <= 0 && zunonuclearlevel <= 0)))
        zunowarstarted = 0;
    fixForces();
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
    // A country without people owes its advance's counter nothing (see updateSteps).
    settlePeriods();
    population = value;
    origpopulation = value;
}

void Country::setITLevel(int value)
{
    markChanged();
    itlevel = value;
}

void Country::setWeaponLevel(int value)
{
    markChanged();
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
    markChanged();
    growth = value;
}

// State and queries.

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

bool Country::isHunting() const
{
    return ishunting;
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

bool Country::canStartMaking() const
{
    return instance && zunoit >= 8 && makecounter <= 0;
}

bool Country::canStartMakingNuke() const
{
    return instance && zunoit >= itlevel / 2 && makenukecounter <= 0;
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
    markChanged();
    instance = true;
    starting = true;
}

void Country::zunoBirth()
{
    markChanged();
    zunoit = Config::STARTING_POWER;
}

bool Country::isInSafeWeek()
{
    return starting && now() <= Config::SAFE_HOURS * Config::TICKS_PER_HOUR;
}

// Services: messages, the world, the clock, sounds and news.

void Country::message(const std::string& text)
{
    if (!ui)
        ui = Zuno::instance()->getUserInterface();
    if (ui)
    {
        // Built in a buffer kept from one message to the next: no allocation once it is large enough.
        messagetext.resize(countrycode.size() + 1);
        messagetext.append(text);
        ui->message(messagetext);
    }
    else
        ZUNO_LOG(INFO) << countrycode << " " << text << std::endl;
}

void Country::message(const char* text, size_t length)
{
    if (!ui)
        ui = Zuno::instance()->getUserInterface();
    if (ui)
    {
        messagetext.resize(countrycode.size() + 1);
        messagetext.append(text, length);
        ui->message(messagetext);
    }
    else
        ZUNO_LOG(INFO) << countrycode << " " << text << std::endl;
}

void Country::message(const char* before, const std::string& name, const char* after)
{
    if (!ui)
        ui = Zuno::instance()->getUserInterface();
    if (ui)
    {
        messagetext.resize(countrycode.size() + 1);
        messagetext.append(before).append(name).append(after);
        ui->message(messagetext);
    }
    else
        ZUNO_LOG(INFO) << countrycode << " " << before << name << after << std::endl;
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

void Country::playSound(const char* name)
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
    markChanged();
    if (!news)
        news = new NewsFeed(this);
    news->event(type, arg);
}

long long Country::now()
{
    const World* w = getWorld();
    return w ? w->getTime() : 0;
}

// Headlines reach the player in the order they were reported, all in this update.
void Country::updateNews(int)
{
    if (!news)
        return;
    news->update();
    // Most updates bring no news: no string is built for them.
    if (!news->hasNews())
        return;
    while (news->takeNews(newstext))
        message(newstext);
}

} // namespace ZUNO
