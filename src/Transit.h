#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ZUNO
{

class Country;
class World;

// An army on its way from one country to another: the weapons leave the source when it starts and join
// the destination when it arrives. The world owns every transit and deletes it once it has arrived.
class Transit
{
public:
    enum Owner
    {
        ZUNO = 0,
        HUMAN = 1
    };

    // An empty transit, filled only by loadFromString.
    Transit();
    // Starts now (in the world's running time); a code that names no country leaves its end empty.
    Transit(const std::string& from, const std::string& to, int amount, Owner owner);
    virtual ~Transit() = default;
    Transit(const Transit&) = delete;
    Transit& operator=(const Transit&) = delete;

    // Applies the arrival once the running time has passed endtimestamp; true from then on.
    virtual bool hasArrived();
    // Sets the arrival time and takes the forces from the source; amount 0 when the move is refused.
    virtual void initialize();
    // "T" for an army, "M" for a missile: the first letter of the save record.
    virtual char getSaveCode() const;

    // Armies and missiles come and go all game long: their memory is kept for the next ones instead of
    // going back to the heap (one free list for each of the two sizes).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

    // The save record of a transit or missile, and its loader; a record that does not check out (both ends
    // must be countries) changes nothing.
    std::string getSaveString() const;
    // The same record appended to out: the world's record holds every transit's.
    void appendSaveString(std::string& out) const;
    bool loadFromString(std::string_view data);

protected:
    // What differs between an army and a missile when it starts.
    struct Kind
    {
        int movingperhour;
        // The source's forces of this kind, by owner.
        int Country::*zunoforces;
        int Country::*humanforces;
        const char* refusal;
        const char* refusaljoin;
        const char* initialized;
    };

    // The shared start: flight time, checks and taking the forces.
    void initializeAs(const Kind& kind);
    // Whether the running time has passed endtimestamp; logs the arrival the first time.
    bool isDue();
    // The world of the driver, looked up on first use and kept.
    World* getWorld();

    static const Kind ARMY;

public:
    Country* from = nullptr;
    Country* to = nullptr;
    int amount = 0;
    Owner owner = ZUNO;
    long long endtimestamp = 0;
    long long starttimestamp = 0;
    bool arrived = false;

private:
    World* world = nullptr;
};

} // namespace ZUNO
