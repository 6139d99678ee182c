#pragma once

#include <cstddef>
#include <string>

namespace ZUNO
{

// Whole files written the way the save file is: a temporary file beside the target, flushed to disk, then
// renamed over it, so that the target is either the old file or the complete new one. Every file the game
// writes whole goes through here, and the recording (a stream) takes its place by the same rule: for the
// player's files and the game's own (save, autosave, histories, lastgame.zrec) alike, a symbolic link is
// followed and the file it leads to is written, the link staying a link; anything at the end of it that is
// not a regular file (a FIFO, a device, a directory, a socket) is refused and left alone.
class AtomicFile
{
public:
    // Writes contents to path; on failure the reason is in why and an existing file at path is untouched.
    static bool write(const std::string& path, const std::string& contents, std::string& why);

    // What a failed read ran into, for callers whose messages differ by cause.
    enum ReadFailure
    {
        READ_OK,
        CANNOT_OPEN,
        NOT_REGULAR,
        TOO_LARGE,
        READ_ERROR,
    };
    // Reads a whole regular file of at most maxsize bytes; false, with the reason in why (and the cause in
    // failure, where given), when it cannot. A FIFO or a device is refused without being read.
    static bool read(const std::string& path, long maxsize, std::string& contents, std::string& why,
                     ReadFailure* failure = nullptr);

    // The file a write to path lands in: path itself, or where its chain of symbolic links ends (which
    // need not exist yet). False, with the reason in why, when that is no regular file or the links loop.
    static bool resolveTarget(const std::string& path, std::string& resolved, std::string& why);

    // A write made as it goes: begin, append any number of times, then commit; abandon (or the destructor,
    // for a write left unfinished) deletes the temporary file and leaves the target as it was.
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool begin(const std::string& path, std::string& why);
    // False once any append has failed; the first failure's reason is what commit reports.
    bool append(const char* data, size_t size);
    bool commit(std::string& why);
    void abandon();
    bool isOpen() const;

public:
    // Links followed in a row before a path counts as a loop.
    static constexpr int MAX_LINKS = 40;

private:
    int fd = -1;
    // The resolved target and the temporary file beside it.
    std::string target;
    std::string tempname;
    // Why an append failed; empty while all went well.
    std::string failure;
};

} // namespace ZUNO
