/*
 * Makes one temporary directory per prefix for the process and removes them all at exit. Paths are
 * cached in a function-local static map, so a repeated prefix returns the same directory.
 */
#include "support/ScratchDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdlib.h>
#include <system_error>

namespace ZUNO
{

namespace
{

std::map<std::string, std::string>& made()
{
    static std::map<std::string, std::string> directories;
    return directories;
}

void removeAll()
{
    for (const auto& [prefix, dir] : made())
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
}

} // namespace

const std::string& scratchDirectory(const char* prefix)
{
    auto& directories = made();
    auto found = directories.find(prefix);
    if (found != directories.end())
        return found->second;
    // Only the first new prefix registers removeAll, so it is registered once.
    if (directories.empty())
        std::atexit(removeAll); // registered after the map was built, so it runs before the map is gone
    std::string dir;
    // A directory under /dev/shm is preferred, with /tmp as the fallback.
    for (const char* parent : {"/dev/shm/", "/tmp/"})
    {
        std::string name = std::string(parent) + prefix + "-XXXXXX";
        if (mkdtemp(name.data()) != nullptr)
        {
            dir = name;
            break;
        }
    }
    // When both attempts fail, an empty path is cached and returned, and that prefix is not
    // retried.
    return directories.emplace(prefix, dir).first->second;
}

} // namespace ZUNO
