/*
 * Finds the history file beside a save and moves the world's history between the two. write hashes
 * the save as read back from disk and stores the history bound to that hash and to the world's
 * calendar. read hashes the save contents just loaded and hands the file to fromBytes, which
 * refuses a mismatch.
 */
#include "HistoryFile.h"

#include "AtomicFile.h"
#include "History.h"
#include "Logger.h"
#include "SaveLoad.h"
#include "World.h"

#include <ostream>
#include <sys/stat.h>

namespace ZUNO
{

namespace
{

const std::string SAVE_SUFFIX = ".dat";
const std::string HISTORY_SUFFIX = ".history";
// A full history is about 1.6 MB; anything much larger is not one.
const long MAX_HISTORY_FILE = 8L * 1024 * 1024;

} // namespace

std::string HistoryFile::nameFor(const std::string& savefile)
{
    // Only a name longer than ".dat" loses the suffix: "game.dat" gives "game.history", while
    // ".dat" itself gives ".dat.history".
    if (savefile.size() > SAVE_SUFFIX.size() &&
        savefile.compare(savefile.size() - SAVE_SUFFIX.size(), SAVE_SUFFIX.size(), SAVE_SUFFIX) == 0)
        return savefile.substr(0, savefile.size() - SAVE_SUFFIX.size()) + HISTORY_SUFFIX;
    return savefile + HISTORY_SUFFIX;
}

// The save is read back, so the binding is the hash of exactly the bytes a load will see.
bool HistoryFile::write(const std::string& savefile, const World& world)
{
    const std::string name = nameFor(savefile);
    std::string contents;
    std::string why;
    // Reads up to SaveLoad::MAX_FILE_SIZE bytes; if that fails, no history file is written.
    if (!AtomicFile::read(savefile, SaveLoad::MAX_FILE_SIZE, contents, why))
    {
        ZUNO_LOG(ERROR) << "ERROR: Can't read " << savefile << " back to bind its history: " << why
                        << std::endl;
        return false;
    }
    const std::string bytes = world.getHistory().toBytes(History::hash(contents), world.getWorldTime());
    if (!AtomicFile::write(name, bytes, why))
    {
        ZUNO_LOG(ERROR) << "ERROR: Can't write the history to " << name << ": " << why << std::endl;
        return false;
    }
    return true;
}

bool HistoryFile::read(const std::string& savefile, const std::string& savecontents, World& world)
{
    const std::string name = nameFor(savefile);
    struct stat info;
    // A missing file is the ordinary case and is logged as INFO; an unreadable or refused one gets
    // a WARNING below.
    if (stat(name.c_str(), &info) != 0)
    {
        ZUNO_LOG(INFO) << "No history file " << name << ": the history starts at the load" << std::endl;
        return false;
    }
    std::string bytes;
    std::string why;
    // MAX_HISTORY_FILE caps the read at 8 MiB; after a refusal, fromBytes has left the world's
    // history as it was.
    if (!AtomicFile::read(name, MAX_HISTORY_FILE, bytes, why) ||
        !world.getHistory().fromBytes(bytes, History::hash(savecontents), world.getWorldTime(), why))
    {
        ZUNO_LOG(WARNING) << "WARNING: History file " << name << " is not used (" << why
                          << "): the history starts at the load" << std::endl;
        return false;
    }
    return true;
}

} // namespace ZUNO
