#pragma once

#include <string>

namespace ZUNO
{

// Whole files written the way the save file is: a temporary file beside the target, flushed to disk, then
// renamed over it, so that the target is either the old file or the complete new one.
class AtomicFile
{
public:
    // Writes contents to path; on failure the reason is in why and an existing file at path is untouched.
    static bool write(const std::string& path, const std::string& contents, std::string& why);
    // Reads a whole file of at most maxsize bytes; false, with the reason in why, when it cannot.
    static bool read(const std::string& path, long maxsize, std::string& contents, std::string& why);

private:
    AtomicFile() = delete;
};

} // namespace ZUNO
