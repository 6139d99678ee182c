#pragma once

#include <string>

namespace ZUNO
{

class World;

// The file beside a save that carries the world's history ("savegame.dat" has "savegame.history"), so
// that the save file itself stays as it is. It is bound to its save by the save file's hash and calendar:
// a history from another save is never shown.
class HistoryFile
{
public:
    // "name.dat" gives "name.history"; any other name gets ".history" appended.
    static std::string nameFor(const std::string& savefile);
    // After a save to savefile: writes the world's history beside it, atomically. False, logged, when it
    // cannot be written; the save itself stands either way.
    static bool write(const std::string& savefile, const World& world);
    // After a load of savecontents from savefile: the world takes the history from the file beside it
    // when that belongs to this save. A missing, stale or damaged file is logged, and the history then
    // starts at the load; false in those cases.
    static bool read(const std::string& savefile, const std::string& savecontents, World& world);

private:
    HistoryFile() = delete;
};

} // namespace ZUNO
