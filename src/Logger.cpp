#include "Logger.h"

#include "NullStream.h"

#include <unistd.h>

#include <cerrno>
#include <iostream>

namespace ZUNO
{

namespace
{

// std::cerr's buffer as the library sets it up, which hands every write to the C library's stderr, itself
// without a buffer. A test that captures the stream, or a program that stops the syncing with stdio,
// gives it another one.
std::streambuf* const LIBRARY_ERROR_BUFFER = std::cerr.rdbuf();

// All of the bytes, or false.
bool writeAll(int fd, const char* text, size_t length)
{
    while (length > 0)
    {
        const ssize_t written = ::write(fd, text, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

} // namespace

LogDebugLevel Logger::limit = VERBOSE;

void Logger::setVerbosity(LogDebugLevel level)
{
    limit = level;
}

LogDebugLevel Logger::getVerbosity()
{
    return limit;
}

std::ostream& Logger::log(LogDebugLevel level)
{
    if (level == ERROR)
        return std::cerr;
    if (level > limit)
        return NullStream::stream();
    return std::cout;
}

void Logger::writeLine(LogDebugLevel level, const char* text, size_t length)
{
    if (!isOn(level))
        return;
    std::ostream& out = log(level);
    // The stream's own write would flush the tied stream, hand the bytes to stdio and flush again (it
    // flushes after every write): the same bytes in the same order, for about a third of the instructions.
    if (&out == &std::cerr && out.rdbuf() == LIBRARY_ERROR_BUFFER && out.good() &&
        (out.flags() & std::ios_base::unitbuf))
    {
        if (std::ostream* tied = out.tie())
            tied->flush();
        if (!writeAll(STDERR_FILENO, text, length))
            out.setstate(std::ios_base::badbit);
        return;
    }
    out.write(text, static_cast<std::streamsize>(length));
    if (!(out.flags() & std::ios_base::unitbuf))
        out.flush();
}

} // namespace ZUNO
