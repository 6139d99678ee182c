#pragma once

#include "History.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ZUNO
{

class Country;
class IAudioManager;
class IClock;
class IInitializer;
class Missile;
class Transit;

// All countries by code; every loop over the countries runs in this (byte) order of the codes.
using CountryList = std::map<std::string, Country*>;

// The game world: the clock, the calendar, the 18 countries built from the static tables, the forces in
// transit and the missiles in flight, and the totals that every update recomputes.
class World
{
public:
    explicit World(IInitializer* init);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // One step of the world, once per frame.
    void update();
    // The calendar has reached the end of time: the user interface ends the game.
    void armageddon();

    // Put forces on the move (the player's, or a country's own); false, with a message to the player,
    // when the move is refused. The world owns the transit from then on.
    bool moveZunoArmy(const std::string& from, const std::string& to, int amount);
    bool moveArmy(const std::string& from, const std::string& to, int amount);

    // The countries every new world starts with, from the built-in table: each code with its population.
    static std::vector<std::pair<std::string, long long>> startingCountries();

    // Percent of mankind killed so far, from the totals of the last update.
    int calcExtinctionRate() const;

    // Countries.
    // A view, so that a command's words are looked up without copying them.
    Country* getCountry(std::string_view code) const;
    // The same for a caller that asks for codes in the map's order: the search starts at hint, where the
    // previous one ended, and moves it on, so that a walk in order compares about one code per search.
    Country* getCountry(const std::string& code, size_t& hint) const;
    const CountryList& getCountryList() const;
    // The same countries in the map's order, as an array: for the walks asked every game day.
    const std::vector<Country*>& getCountryOrder() const { return countryorder; }
    // Distance between two countries; -1 when the first code names no country, 0 for an unknown second.
    int getDistance(const std::string& from, const std::string& to) const;

    // Time: running clock time without pauses, and the calendar as text ("Jan 24 00:00:00 2022").
    long long getTime() const { return lasttime - pausedtime; }
    std::string getDate() const;
    // The calendar in seconds since 1970-01-01 UTC.
    long long getWorldTime() const;
    IClock* getClock() const;
    // Puts another clock in place (the driver's recording wrapper) and hands back the previous one, which
    // the caller owns from then on.
    IClock* swapClock(IClock* next);

    // Pausing books the time up to the switch on the running side, resuming on the paused side.
    void pause();
    void resume();
    bool isPaused() const;

    // Totals of the last update.
    long long totalPopulation() const { return population; }
    int getZunoITLevel() const { return zunoit; }
    int getZunoWeaponLevel() const { return zunoweapon; }
    int getZunoNukeLevel() const { return zunonuke; }
    int getHackingCount() const { return hacking; }
    int getTotalInstances() const { return instances; }
    int getWarCount() const { return wars; }
    // Wars between countries running now, each side's entry counted.
    int getActiveWarCount() const { return activewars; }

    // One sample per game day crossed; a load starts it again (the save's history file may replace it).
    const History& getHistory() const;
    History& getHistory();

    // How often ZUNO has been unveiled anywhere.
    void setDiscovered();
    int getUnveilCount() const { return discovered; }

    // Forces and missiles on their way; the world owns them.
    void addMissile(Missile* missile);
    const std::list<Transit*>& getTransits() const;
    const std::list<Missile*>& getMissiles() const;

    // The world's save record (times, armies and missiles in flight, clock reading) and its loader. A
    // record that does not check out changes nothing; checkSaveString tells so without changing anything.
    std::string getSaveString() const;
    bool loadFromString(const std::string& data);
    bool checkSaveString(const std::string& data) const;
    // A record taken apart and checked, kept so that a load which checks every record before it applies
    // any parses each record once: null when the record does not check out (nothing changes then).
    struct SaveRecord;
    std::shared_ptr<SaveRecord> checkSaveRecord(const std::string& data) const;
    // Loads a record that checkSaveRecord took, as loadFromString would; the record gives up its forces.
    void applySaveRecord(SaveRecord& record);
    // The game is over as of the last update: the calendar has reached the end of time, or no ZUNO
    // instance or no human was left (the update then ended the game).
    bool hasEnded() const;

private:
    // Construction from the static tables.
    void buildCountries(IInitializer* init);
    void applyRelations();
    void fillDefaultAttitudes();

    // The steps of update.
    long long readClock();
    void recountTotals();
    // Moves the calendar to the clock reading ct and hands back the running ticks it covered: never a
    // tick past the end of time, whatever the step.
    long long advanceCalendar(long long ct);
    void retireArrived();
    void updateCountries(long long diff);
    void updateSounds();
    void checkEndOfGame();
    // Samples the totals and the countries once per game day the calendar crossed.
    void recordHistory();

    // The start shared by both moves: owner is a Transit::Owner, refusal the player's message when the
    // move is refused.
    bool startMove(const std::string& from, const std::string& to, int amount, int owner,
                   const char* refusal);

    // The save record taken apart and checked.
    bool parseSaveString(const std::string& data, SaveRecord& record) const;
    // Deletes the armies and missiles in flight, which the world owns, and empties their lists.
    void deleteForcesInFlight();

    friend class WorldTestPeer;

private:
    IClock* clock = nullptr;
    CountryList countries;
    // The same countries in the map's order, fixed once they are built: the update's loops walk this
    // array instead of the map's nodes.
    std::vector<Country*> countryorder;
    // Whether every country is of the class Country itself, whose update the world's loop may run without
    // the virtual call (a front end's kind adds drawing to it).
    bool plaincountries = false;
    // Each country's code packed into a number (codeKey), at the same index: getCountry, asked thousands
    // of times a game day, compares numbers instead of strings.
    std::vector<std::uint64_t> countrykeys;
    // The keys' open-addressed table: from the slot codeSlot gives a key on, each slot holds the index of a
    // country plus 1, or 0 where the search ends. Empty before the countries are built.
    std::vector<size_t> codeslots;
    size_t codeSlot(std::uint64_t key) const;
    // And the codes themselves, for the in-order search's first guess.
    std::vector<std::string> countrycodes;
    long long lasttime = 0;
    long long worldtime = 0;
    long long population = 0;
    int zunoit = 0;
    int zunoweapon = 0;
    int zunonuke = 0;
    int hacking = 0;
    bool paused = false;
    long long pausedtime = 0;
    int discovered = 0;
    int instances = 0;
    int wars = 0;
    int activewars = 0;
    std::list<Transit*> transits;
    std::list<Missile*> missiles;
    // The list nodes of arrived forces, kept for the next ones, and the refused move's message buffer:
    // forces set out and arrive all game long without allocating once as many have been in flight at once.
    std::list<Transit*> sparetransits;
    std::list<Missile*> sparemissiles;
    std::string messagetext;
    History history;

    // The driver's audio manager, looked up at the first update and kept (none in the console program).
    IAudioManager* audio = nullptr;
    bool audiolookedup = false;
};

} // namespace ZUNO
