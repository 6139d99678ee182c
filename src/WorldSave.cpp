// The world's save record: its writer and its loader side by side, so that each limit is read where the
// value is written.

#include "World.h"

#include "IClock.h"
#include "Logger.h"
#include "Missile.h"
#include "RecordReader.h"
#include "SaveLoad.h"
#include "Transit.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ZUNO
{

namespace
{

// The tags in front of the forces in flight in a World record.
const std::string TRANSIT_TAG = "transit/";
const std::string MISSILE_TAG = "missile/";

} // namespace

// The fields of a World record, checked but not yet applied.
struct World::SaveRecord
{
    long long lasttime = 0;
    long long worldtime = 0;
    long long pausedtime = 0;
    int discovered = 0;
    std::vector<std::unique_ptr<Transit>> transits;
    std::vector<std::unique_ptr<Missile>> missiles;
    long long clockreading = 0;
};

// "W" lasttime, worldtime, pausedtime, discovered, the armies and the missiles in flight, the clock, "*".
std::string World::getSaveString() const
{
    std::string out;
    out.reserve(256 + 48 * (transits.size() + missiles.size()));
    out += 'W';
    for (const long long value : {lasttime, worldtime, pausedtime, static_cast<long long>(discovered)})
    {
        RecordReader::appendNumber(value, out);
        out += ',';
    }
    out.pop_back();
    for (const Transit* transit : transits)
    {
        out += ',';
        out += TRANSIT_TAG;
        transit->appendSaveString(out);
    }
    for (const Missile* missile : missiles)
    {
        out += ',';
        out += MISSILE_TAG;
        missile->appendSaveString(out);
    }
    // The clock as the updates read it: one set back behind the last update counts as standing there.
    // Its raw reading could lie below 0 (a wall clock set back past the game's start), which no loader
    // takes, and a loaded game would stand still until the clock caught up again.
    out += ',';
    RecordReader::appendNumber(std::max(clock->getTime(), lasttime), out);
    out += ",*";
    return out;
}

bool World::loadFromString(const std::string& data)
{
    SaveRecord record;
    if (!parseSaveString(data, record))
        return false;
    applySaveRecord(record);
    return true;
}

bool World::checkSaveString(const std::string& data) const
{
    SaveRecord record;
    return parseSaveString(data, record);
}

std::shared_ptr<World::SaveRecord> World::checkSaveRecord(const std::string& data) const
{
    std::shared_ptr<SaveRecord> record = std::make_shared<SaveRecord>();
    if (!parseSaveString(data, *record))
        record.reset();
    return record;
}

// The running time (lasttime - pausedtime) never goes below 0. The clock may read less than lasttime (a
// wall clock set back), but never more than a game day at speed 1 beyond it: a save reads it right after
// the update that set lasttime, and a larger gap would reach the countries as one huge step.
bool World::parseSaveString(const std::string& data, SaveRecord& record) const
{
    if (data.empty() || data[0] != 'W')
    {
        ZUNO_LOG(ERROR) << "ERROR: Invalid save string!" << std::endl;
        return false;
    }
    static thread_local std::vector<std::string_view> tokens;
    RecordReader::splitViews(std::string_view(data).substr(1), ',', tokens);
    RecordReader in(tokens, 0, "WORLD save string");
    if (!in.number("lasttime", record.lasttime, 0, SaveLoad::MAX_TICKS) ||
        !in.number("worldtime", record.worldtime, 0, SaveLoad::MAX_TICKS) ||
        !in.number("pausedtime", record.pausedtime, 0, record.lasttime) ||
        !in.number("discovered", record.discovered, 0, SaveLoad::MAX_LEVEL))
        return false;

    // All forces in flight together stay within one level's range, so that no number of arrivals can
    // overflow the level they join.
    std::string_view token;
    long long forces = 0;
    while (in.nextHasPrefix(TRANSIT_TAG) && in.token(token))
    {
        std::unique_ptr<Transit> transit(new Transit());
        if (!transit->loadFromString(token.substr(TRANSIT_TAG.size())))
            return in.fail("army in transit '" + RecordReader::printable(token) + "'");
        forces += transit->amount;
        record.transits.push_back(std::move(transit));
    }
    if (forces > SaveLoad::MAX_LEVEL)
        return in.fail("armies in transit are out of range: " + std::to_string(forces) + " weapons");
    forces = 0;
    while (in.nextHasPrefix(MISSILE_TAG) && in.token(token))
    {
        std::unique_ptr<Missile> missile(new Missile());
        if (!missile->loadFromString(token.substr(MISSILE_TAG.size())))
            return in.fail("missile in flight '" + RecordReader::printable(token) + "'");
        forces += missile->amount;
        record.missiles.push_back(std::move(missile));
    }
    if (forces > SaveLoad::MAX_LEVEL)
        return in.fail("missiles in flight are out of range: " + std::to_string(forces) + " nuclear weapons");

    return in.number("clock reading", record.clockreading, 0, record.lasttime + SaveLoad::MAX_CYCLE_TICKS) &&
           in.endMark();
}

// What was in flight in the abandoned game is gone; the loaded forces are already absent from their sources.
void World::applySaveRecord(SaveRecord& record)
{
    lasttime = record.lasttime;
    worldtime = record.worldtime;
    pausedtime = record.pausedtime;
    discovered = record.discovered;
    // Days before the load belong to another game unless the save's history file brings them back.
    history.restart();
    deleteForcesInFlight();
    for (auto& transit : record.transits)
        transits.push_back(transit.release());
    for (auto& missile : record.missiles)
        missiles.push_back(missile.release());
    clock->setTime(record.clockreading);
}

} // namespace ZUNO
