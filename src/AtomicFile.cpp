#include "AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace ZUNO
{

bool AtomicFile::write(const std::string& path, const std::string& contents, std::string& why)
{
    const std::string tempname = path + ".tmp";
    // A temporary file left by a write that was cut short is replaced; O_EXCL never follows a link.
    unlink(tempname.c_str());
    const int fd = open(tempname.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
    {
        why = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < contents.size())
    {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            why = n < 0 ? std::strerror(errno) : "nothing could be written";
            close(fd);
            unlink(tempname.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // EINVAL: the file system cannot sync (a pipe or a special file), which is no failure of the write.
    if (fsync(fd) != 0 && errno != EINVAL)
    {
        why = std::strerror(errno);
        close(fd);
        unlink(tempname.c_str());
        return false;
    }
    if (close(fd) != 0)
    {
        why = std::strerror(errno);
        unlink(tempname.c_str());
        return false;
    }
    if (rename(tempname.c_str(), path.c_str()) != 0)
    {
        why = std::strerror(errno);
        unlink(tempname.c_str());
        return false;
    }
    return true;
}

bool AtomicFile::read(const std::string& path, long maxsize, std::string& contents, std::string& why)
{
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
    {
        why = std::strerror(errno);
        return false;
    }
    contents.clear();
    char buffer[65536];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof(buffer), file)) > 0)
    {
        if (contents.size() + got > static_cast<size_t>(maxsize))
        {
            why = "too large";
            fclose(file);
            return false;
        }
        contents.append(buffer, got);
    }
    const bool readerror = ferror(file) != 0;
    fclose(file);
    if (readerror)
    {
        why = "read error";
        return false;
    }
    return true;
}

} // namespace ZUNO
