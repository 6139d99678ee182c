#include "AtomicFile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZUNO
{

namespace
{

// True, with the reason in why, for a file of a type that can be neither written nor read: anything but a
// regular file.
bool isRefused(mode_t mode, std::string& why)
{
    if (S_ISREG(mode))
        return false;
    why = S_ISDIR(mode) ? "is a directory" : "not a regular file";
    return true;
}

// The directory part of path with its slash ("" for a bare name), which a relative link starts from.
std::string directoryOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The link's text; false, with the reason, when it cannot be read.
bool readLink(const std::string& path, std::string& to, std::string& why)
{
    std::string buffer(256, '\0');
    for (;;)
    {
        const ssize_t n = readlink(path.c_str(), &buffer[0], buffer.size());
        if (n < 0)
        {
            why = std::strerror(errno);
            return false;
        }
        if (static_cast<size_t>(n) < buffer.size())
        {
            to.assign(buffer, 0, static_cast<size_t>(n));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// A renamed file is only sure to be found after a crash once its directory is on disk too. A directory
// that cannot be synced costs nothing but that certainty.
void syncDirectoryOf(const std::string& path)
{
    const std::string directory = directoryOf(path);
    const int fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

} // namespace

bool AtomicFile::write(const std::string& path, const std::string& contents, std::string& why)
{
    AtomicFile file;
    if (!file.begin(path, why))
        return false;
    file.append(contents.data(), contents.size());
    return file.commit(why);
}

// Checked before the file is opened, so that a FIFO is never opened (that would wait for a writer) and a
// device is never read from; checked again on the open file, which is what is read.
bool AtomicFile::read(const std::string& path, long maxsize, std::string& contents, std::string& why,
                      ReadFailure* failure)
{
    ReadFailure ignored;
    ReadFailure& cause = failure ? *failure : ignored;
    cause = READ_OK;
    contents.clear();
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
    {
        why = std::strerror(errno);
        cause = CANNOT_OPEN;
        return false;
    }
    if (isRefused(info.st_mode, why))
    {
        cause = NOT_REGULAR;
        return false;
    }
    // O_NONBLOCK: should a FIFO take the file's place after the check, the open does not wait for it.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
    {
        why = std::strerror(errno);
        cause = CANNOT_OPEN;
        return false;
    }
    if (fstat(fd, &info) != 0)
        info.st_mode = 0;
    if (isRefused(info.st_mode, why))
    {
        cause = NOT_REGULAR;
        close(fd);
        return false;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    char buffer[65536];
    for (;;)
    {
        const ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            why = "read error";
            cause = READ_ERROR;
            break;
        }
        if (got == 0)
            break;
        if (contents.size() + static_cast<size_t>(got) > static_cast<size_t>(maxsize))
        {
            why = "too large";
            cause = TOO_LARGE;
            break;
        }
        contents.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    if (cause != READ_OK)
    {
        contents.clear();
        return false;
    }
    return true;
}

// Each link is read by hand rather than with realpath, which fails on a link whose file is still to be
// made; a relative link starts from the directory that holds it.
bool AtomicFile::resolveTarget(const std::string& path, std::string& resolved, std::string& why)
{
    if (path.empty())
    {
        why = "no file name";
        return false;
    }
    std::string at = path;
    for (int links = 0;; ++links)
    {
        struct stat info;
        if (lstat(at.c_str(), &info) != 0)
        {
            if (errno != ENOENT)
            {
                why = std::strerror(errno);
                return false;
            }
            // Nothing there yet: the write makes it (or finds its directory missing).
            resolved = at;
            return true;
        }
        if (!S_ISLNK(info.st_mode))
        {
            if (isRefused(info.st_mode, why))
                return false;
            resolved = at;
            return true;
        }
        if (links == MAX_LINKS)
        {
            why = "too many levels of symbolic links";
            return false;
        }
        std::string to;
        if (!readLink(at, to, why))
            return false;
        at = !to.empty() && to[0] == '/' ? to : directoryOf(at) + to;
    }
}

AtomicFile::~AtomicFile()
{
    abandon();
}

bool AtomicFile::begin(const std::string& path, std::string& why)
{
    abandon();
    failure.clear();
    if (!resolveTarget(path, target, why))
        return false;
    // Beyond a file-size limit (ulimit -f) a write would end the whole game with SIGXFSZ; ignored, the
    // write fails, as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    tempname = target + ".tmp";
    // A temporary file left by a write that was cut short is replaced; O_EXCL never follows a link.
    unlink(tempname.c_str());
    fd = open(tempname.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
    {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

bool AtomicFile::append(const char* data, size_t size)
{
    if (fd < 0 || !failure.empty())
        return false;
    size_t done = 0;
    while (done < size)
    {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            failure = n < 0 ? std::strerror(errno) : "nothing could be written";
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The target is looked at once more just before the rename: should something other than a regular file
// have taken its place meanwhile, it is left there.
bool AtomicFile::commit(std::string& why)
{
    if (fd < 0)
    {
        why = "no file is being written";
        return false;
    }
    // EINVAL: the file system cannot sync, which is no failure of the write.
    if (failure.empty() && fsync(fd) != 0 && errno != EINVAL)
        failure = std::strerror(errno);
    if (close(fd) != 0 && failure.empty())
        failure = std::strerror(errno);
    fd = -1;
    struct stat info;
    if (failure.empty() && lstat(target.c_str(), &info) == 0)
        isRefused(info.st_mode, failure);
    if (failure.empty() && rename(tempname.c_str(), target.c_str()) != 0)
        failure = std::strerror(errno);
    if (!failure.empty())
    {
        why = failure;
        unlink(tempname.c_str());
        tempname.clear();
        return false;
    }
    tempname.clear();
    syncDirectoryOf(target);
    return true;
}

void AtomicFile::abandon()
{
    if (fd >= 0)
    {
        close(fd);
        fd = -1;
    }
    if (!tempname.empty())
    {
        unlink(tempname.c_str());
        tempname.clear();
    }
}

bool AtomicFile::isOpen() const
{
    return fd >= 0;
}

} // namespace ZUNO
