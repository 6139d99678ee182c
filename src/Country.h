#pragma once

#include "NewsFeed.h"
#include "Untraced.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZUNO
{

class IAudioManager;
class IUserInterface;
class World;

// Orders codes exactly as std::less<std::string> does (bytes as unsigned char, then the shorter first),
// with the comparison inline: the attitude and distance tables are searched by code thousands of times a
// game day, and a call to memcmp for three bytes cost more than the rest of such a search.
struct CodeLess
{
    ZUNO_UNTRACED bool operator()(const std::string& a, const std::string& b) const noexcept
    {
        const size_t n = a.size() < b.size() ? a.size() : b.size();
        const char* x = a.data();
        const char* y = b.data();
        for (size_t i = 0; i < n; ++i)
        {
            if (x[i] != y[i])
                return static_cast<unsigned char>(x[i]) < static_cast<unsigned char>(y[i]);
        }
        return a.size() < b.size();
    }
};

// A value per country code (attitudes, distances), in the codes' byte order.
using CodeTable = std::map<std::string, int, CodeLess>;

// One of the 18 regions of the world: the humans' population and levels, ZUNO's levels there, attitudes,
// distances, and the counters of every process that runs in it. Front ends may derive their own kind.
// Defined by topic: Country.cpp (construction, update, state, services, attitudes), CountryProcesses.cpp,
// CountryDiplomacy.cpp, CountryWarfare.cpp and CountrySave.cpp; their shared rules are in CountryRules.h.
class Country
{
public:
    explicit Country(const std::string& code);
    virtual ~Country();
    Country(const Country&) = delete;
    Country& operator=(const Country&) = delete;

    // One step of the country's processes with the ticks elapsed since the previous world update.
    virtual void update(int ticks);
    // The country's save record and its loader. A record that does not check out changes nothing;
    // checkSaveString tells so without changing anything. Loading stops a building in progress.
    virtual std::string getSaveString() const;
    virtual bool loadFromString(const std::string& data);
    bool checkSaveString(const std::string& data);
    // A record taken apart and checked, kept so that a load which checks every record before it applies
    // any parses each record once: null when the record does not check out (nothing changes then).
    struct SaveRecord;
    std::shared_ptr<SaveRecord> checkSaveRecord(const std::string& data);
    // Loads a record that checkSaveRecord took, as loadFromString would.
    void applySaveRecord(const SaveRecord& record);

    // Identity and the humans' levels.
    const std::string& getCode() const;
    const std::string& getName() const;
    long long getPopulation() const;
    int getITLevel() const;
    int getWeaponLevel() const;
    int getNuclearLevel() const;

    // ZUNO in this country.
    int zunoITLevel() const;
    int zunoWeaponLevel() const;
    int zunoNuclearLevel() const;
    bool hasInstance() const;
    bool isHunting() const;

    // The player's processes here. A start that cannot run answers with a warning and leaves a
    // running process as it is; targets (max) below 0 or above MAX_TARGET_LEVEL are refused, 0 asks for the
    // default.
    void startHacking();
    void stopHacking();
    bool isBeingHacked() const;
    void startCloning();
    bool isCloning() const { return clonestarted != 0; }
    // Percent (0..100) of the running cloning; 0 when none runs.
    int getCloningProgress() const;
    bool canStartBuilding() const;
    void startBuilding(int max);
    bool isBuilding() const;
    bool canStartMaking() const;
    void startMaking(int max);
    bool isMaking() const;
    bool canStartMakingNuke() const;
    void startMakingNuke(int max);
    bool isMakingNuke() const;
    // ZUNO's forces here start killing civilians (only where the humans have no army left).
    void startHunting();
    // Clamps what went below zero, ends a hopeless alarm, drops an instance without IT; last step of update.
    void fix();

    // The highest target level a building, making or nuke making may be given: every level completes
    // within one update at most, so the target bounds the work of an update. A default target may lie
    // higher (three times a level); it is bounded by the levels themselves.
    static constexpr int MAX_TARGET_LEVEL = 1000;

    // Countries this one is at war with (a copy).
    std::list<Country*> getWars() const;
    // This country's attitude toward another, 0 if it has none; never adds an entry.
    int getRelation(const std::string& other) const;

    // ZUNO is born here: the instance lives here and this is the birthplace.
    void setStarting();
    void zunoBirth();

    // Sends "CODE text" to the user interface. The game's own texts come as literals, which go into the
    // kept buffer without a string of their own.
    void message(const std::string& text);
    // Inline, so that a literal's length is known where it is written (no strlen for each message).
    void message(const char* text) { message(text, std::char_traits<char>::length(text)); }
    void message(const char* text, size_t length);
    // The same for a text made of a literal, a name and a literal, built in the buffer too.
    void message(const char* before, const std::string& name, const char* after);

    // Warfare. attack: this country is attacked by the country with code attacker, or by ZUNO when the
    // code is empty. canZunoAttack: no alarm here yet and ZUNO has weapons here.
    void attack(const std::string& attacker);
    bool canZunoAttack() const;
    // Missile launches of the country's own weapons and of ZUNO's weapons here; true when a missile
    // left. ZUNO's refused launch is told to the player.
    bool nuclearLaunch(const std::string& target, int amount);
    bool zunoNuclearLaunch(const std::string& target, int amount);
    // amount missiles from the country with code source strike here.
    void nuclearImpact(int amount, const std::string& source);
    // ZUNO tries to turn this country's army, or amount of its missiles, against target.
    void hijackAttack(const std::string& target);
    void hijackNukeAttack(const std::string& target, int amount);
    // ZUNO plants false information here about the country with code about.
    void fraud(const std::string& about);

    // Attitudes stay within -MAX_ATTITUDE..MAX_ATTITUDE: wars multiply them and nuclear anger subtracts
    // without limit, and the retaliation multiplies them again.
    static constexpr int MAX_ATTITUDE = 1000;

    // To be called whenever an attitude or distance table, or a code, may have changed other than by
    // adding entries (a load, a test writing the fields): every country's daily diplomacy then looks its
    // partners up afresh. Adding entries keeps the tables' other entries where they are.
    static void tablesChanged() { ++tablesgeneration; }

protected:
    // The driver's world, looked up on first use and kept.
    World* getWorld();
    // Plays the named sound once if the driver has an audio manager.
    void playSound(const std::string& name);
    // The same for the sound constants: no string is made without an audio manager to hear it.
    void playSound(const char* name);
    // Reports one event to this country's news feed.
    void newsEvent(NewsFeed::EventType type, const std::string& arg);

    // The steps of update, in the order it runs them.
    void updatePopulation(int ticks);
    void updateCloning(int ticks);
    void updateHacking(int ticks);
    void updateMaking(int ticks);
    void updateBuilding(int ticks);
    void updateUnveil(int ticks);
    void updateNews(int ticks);
    void updateDiplomacy(int ticks);
    void updateZunoWar(int ticks);
    void updateHunt(int ticks);
    void updateWar(int ticks);
    void updateCountryAdvance(int ticks);
    // Whatever the quiet update tests may have changed: its next run asks again.
    void markChanged() { quietticks = 0; }
    // Adds the ticks owed to the five period counters (lastunveilcheck, lastdiplomacycheck,
    // lastforcescheck, lastwarcheck, lastadvancecheck) and makes the next update look at them afresh:
    // before anything but update reads or writes them.
    void settlePeriods();
    // One of the five period counters as settlePeriods leaves it (the save record writes it so).
    long long owedCounter(long long Country::*counter) const;
    // The steps after the population's in an update that is not the usual quiet one, and the whole of
    // such an update where its conditions were not met before the population step.
    void updateSteps(int ticks);
    void updateInFull(int ticks);
    // An update that asks the quiet update's conditions.
    void updateChecked(int ticks);
    // The model's part of update for ticks above 0: the quiet update inline, else updateChecked. Inline in
    // CountryPopulation.h, so that the world's loop runs it without a call for countries of this class
    // itself, whose update adds nothing to it.
    void updateModel(int ticks);

    // This country turns against the ZUNO forces in it.
    void attackZUNO();
    // The countries that send this one weapons, by code, with the number of weapon levels each offers.
    std::map<std::string, int> getSupporterList(int modifier);
    // The same into supporters, in the order of the codes, the vector keeping its room for the next war.
    using SupportList = std::vector<std::pair<std::string, int>>;
    void findSupporters(int modifier);
    // The supporters' armies set out for this country; the news reports who supports it.
    void sendSupportArmies(const SupportList& support, int warshare);
    void reportSupport(const SupportList& support);

private:
    // fix without the population's clamp and the alarm's end, and its clamps of the forces and the
    // backdoors.
    void fixForces();
    void clampForces();
    // Logs "<code> will not attack itself!" as one write.
    void logSelfAttack() const;
    // The two processes of updateMaking.
    void makeWeapons(int ticks);
    void makeNukes(int ticks);
    // The population step's growth by the yearly factor's power for ticks when what the factor comes from
    // differs from what the kept one came from: computes, keeps and applies it (the usual step reuses the
    // kept factor).
    void growWithNewFactor(std::uint64_t key, int ticks);
    // updatePopulation's step, inline in update (CountryPopulation.h).
    void growPopulation(int ticks);
    // The kept growth factor's key for the whole-number modifier before radioactivity's penalty.
    std::uint64_t growthKey(int growthmod) const;
    // Clock time of the world, 0 while there is none.
    long long now();
    // Weapons and nukes cost more where the humans' IT exceeds ZUNO's here.
    double makingRatio() const;
    // True, with the player's warning, when a making or building may not start: not allowed now, or a
    // target above the ceiling. What is a literal: the usual start, which is not refused, builds no string
    // and makes no call (refuse does the rest).
    bool refuseStart(long long& counter, const char* countername, bool allowed, int max, const char* what);
    void refuse(long long& counter, const char* countername, bool allowed, int max, const char* what);

    // Used by World while building the countries from its tables.
    void setName(const std::string& name);
    void setPopulation(long long value);
    void setITLevel(int value);
    void setWeaponLevel(int value);
    void setNuclear(int value);
    void setGrowth(float value);

    // The save record taken apart, checked, and applied.
    // The saved fields in record order, each with the range the loader takes (CountrySave.cpp); the
    // record is written, checked and applied by walking them.
    struct SavedField;
    static const std::vector<SavedField>& savedFields();
    bool parseSaveString(const std::string& data, SaveRecord& record);

    // The daily search's chance with the world's unveil count, and what follows when it finds a backdoor.
    float unveilChance(int unveils);
    void backdoorFound();
    // The humans find ZUNO's instance here (discovery, a failed fraud or hijack).
    void unveil();
    // The instance here is gone for the reason why: the player is told where and why, and the driver keeps
    // it for the end of the game. Nothing happens without an instance.
    void loseInstance(const char* why);
    // ZUNO's last backdoor here went for the reason why: the player is told now, or where the instance is
    // still here, when fix drops it at the end of the update (then one line says both).
    void loseLastBackdoor(const char* why);
    // The driver keeps why the instance here was lost, without a message (one already said it).
    void noteInstanceLoss(const char* why);
    // Why the last backdoor here went, or the fallback when nothing said so.
    const char* lastBackdoorLoss() const;
    // The daily forces check: the country notices ZUNO's forces, or others relieve it when it has no army.
    void checkZunoForces();
    void othersFightZunoForces();
    // One 6-hour battle against ZUNO's forces here; false when the war against ZUNO ended with it.
    bool fightZunoBattle();
    // The two outcomes of such a battle; a draw has both.
    void humansWinZunoBattle();
    void zunoWinsBattle();
    // One 10-hour battle of the war that other started against this country; true when the war ended.
    bool fightWar(Country* other);
    // The chance in percent that a battle of the war with other ends it.
    int peaceChance(Country* other);
    // The chance in percent that false information about other, toward whom this country has attitude,
    // is believed.
    long long fraudChance(int attitude, const Country& other) const;
    // The end of the war with other, but for this country's own war list.
    void makePeace(Country* other);
    // The hijack chance against targ, shared by the army and the missile hijacks.
    long long getHijackChance(Country* targ);
    // What a failed hijack risks.
    void hijackFailed();
    // Whether the birthplace is still within its first, safe week.
    bool isInSafeWeek();
    // An attitude after a change computed in 64 bits, kept within the limits.
    static int boundAttitude(long long value);
    static void changeAttitude(int& attitude, long long change);

    friend class World;
    friend class CountryTestPeer;
    // Transits and missiles take forces from their source and deliver to their destination.
    friend class Transit;
    friend class Missile;

protected:
    // Created by setName, once the name that the feed's constructor logs exists.
    NewsFeed* news = nullptr;
    std::string countrycode;
    std::string fullname;
    long long population = 0;
    long long origpopulation = 0;
    int itlevel = 0;
    int weaponlevel = 0;
    int nuclearlevel = 0;
    float growth = 0.0f;
    CodeTable diplomacy;
    CodeTable distance;
    bool starting = false;
    bool instance = false;
    std::list<Country*> war;
    bool ishunting = false;
    bool knowsnuke = false;
    int zunoit = 0;
    int zunoweaponlevel = 0;
    int zunonuclearlevel = 0;
    int zunomaxweaponlevel = 0;
    int zunomaxnukelevel = 0;
    int zunomaxitlevel = 0;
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
    long long buildcounter = 0;
    long long makenukecounter = 0;
    long long clonestarted = 0;
    long long lastzunowarcheck = 0;
    long long lastunveilcheck = 0;
    bool unveiled = false;
    int radioactivity = 0;
    // Ticks that quiet updates owe to all five period counters alike, and the most they may owe before a
    // period is due at the speed of periodticksperhour (negative: look again). See settlePeriods.
    long long periodpending = 0;
    long long periodslack = -1;
    long long periodticksperhour = 0;
    // The least population that keeps the quiet update: 0 where the slack was found without people.
    long long periodleastpopulation = 1;
    // The ticks of the last quiet update while its conditions still hold as it found them (0 otherwise):
    // nothing it tests but the population, the building's counter and ZUNO's IT (which only the building
    // raises there) has been written since, and the kept growth factor is the one for the levels. A quiet
    // update at the same step then runs only the population step and the building. Every other writer of
    // those fields (and of the instance, which fixForces drops without IT) clears it (markChanged), and so
    // does settling the periods; the population drops only through such writers or the step itself.
    int quietticks = 0;

private:
    // Why ZUNO's last backdoor here went in this update while the instance was still here (a literal), null
    // otherwise: fix drops the instance and tells the player why, which clears it. Not saved.
    const char* backdoorloss = nullptr;
    // The driver's objects, looked up on first use and kept.
    World* world = nullptr;
    IUserInterface* ui = nullptr;
    IAudioManager* audio = nullptr;
    bool audiolookedup = false;
    // The last growth factor less 1 (what the step multiplies the population by) and what the factor's
    // arguments were computed from: the whole-number modifier and the growth rate's bits in one key (a
    // modifier stays within -100..1, so the first key matches none), the ticks and the ticks of a year.
    struct GrowthCache
    {
        std::uint64_t key = std::uint64_t{1} << 63;
        int ticks = 0;
        long long ticksperyear = 0;
        double gain = 0.0;
    };
    GrowthCache growthcache;
    // The daily diplomacy's partners in the order of this country's attitudes: the entry, the country
    // under its code, where that country keeps its attitude toward this one (null until it has one) and
    // the distance (and its tenth, which calms the drift's hostility). Valid while tablesgeneration and the
    // number of attitudes stay the same.
    struct Partner
    {
        std::pair<const std::string, int>* entry = nullptr;
        Country* country = nullptr;
        int* theirs = nullptr;
        int km = 0;
        int kmtenths = 0;
    };
    std::vector<Partner> partners;
    std::uint64_t partnersgeneration = 0;
    bool partnersowndistances = false;
    static std::uint64_t tablesgeneration;
    void findPartners();
    // Finds the partners again where they may be stale.
    void ensurePartners()
    {
        if (partnersgeneration != tablesgeneration || partners.size() != diplomacy.size())
            findPartners();
    }
    // The partner's attitude toward this country, added (as the table's operator[] does) the first time.
    int& theirAttitude(Partner& p)
    {
        if (!p.theirs)
            p.theirs = &p.country->diplomacy[countrycode];
        return *p.theirs;
    }
    // Where each country of the world, in the world's order, keeps its attitude toward this one, for the
    // others' fight against ZUNO's forces here: looked up (and added) once, kept like the partners.
    std::vector<std::pair<Country*, int*>> fighters;
    std::uint64_t fightersgeneration = 0;
    // The last headline taken from the feed and the last message sent, kept for their buffers.
    std::string newstext;
    std::string messagetext;
    static constexpr size_t TEXT_BUFFER_BYTES = 160;
    // The list nodes of ended wars, kept for the next ones: a war starts without allocating once this
    // country has been in as many at once before.
    std::list<Country*> warspare;
    // A war's supporters and their headline's list of codes, kept for their room.
    SupportList supporters;
    std::string supportlist;
    void endWarWith(Country* e);
};

// The queries that every update asks of every country, inline.
inline bool Country::hasInstance() const
{
    return instance;
}

inline bool Country::isBeingHacked() const
{
    return hackcounter != 0;
}

inline bool Country::isBuilding() const
{
    return buildcounter != 0;
}

inline bool Country::isMaking() const
{
    return makecounter != 0;
}

inline bool Country::isMakingNuke() const
{
    return makenukecounter != 0;
}

// Asked for every attitude every game day: inline.
inline int Country::boundAttitude(long long value)
{
    if (value > MAX_ATTITUDE)
        return MAX_ATTITUDE;
    if (value < -MAX_ATTITUDE)
        return -MAX_ATTITUDE;
    return static_cast<int>(value);
}

inline void Country::changeAttitude(int& attitude, long long change)
{
    attitude = boundAttitude(static_cast<long long>(attitude) + change);
}

} // namespace ZUNO
