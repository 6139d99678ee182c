#pragma once

#include <cstddef>
#include <ostream>

namespace ZUNO
{

// Log levels; lower numbers are more important.
enum LogDebugLevel
{
    ERROR = 0,
    WARNING = 1,
    INFO = 2,
    VERBOSE = 3,
    DEBUG = 4,
    EXTRADEBUG = 5,
    WOMAN = 6
};

// The one levelled diagnostic log: errors go to standard error, lines up to the limit to standard output,
// the rest nowhere. Callers write whole lines (no prefix is added) and end them with std::endl.
class Logger
{
public:
    // The highest level that is still printed; ERROR is printed whatever the limit.
    static void setVerbosity(LogDebugLevel level);
    static LogDebugLevel getVerbosity();

    // Whether a line at this level goes anywhere.
    static bool isOn(LogDebugLevel level) { return level == ERROR || level <= limit; }

    // The stream to write one line at this level to. Prefer ZUNO_LOG, which formats nothing for a level
    // that is off.
    static std::ostream& log(LogDebugLevel level);

    // Writes one whole line, its newline included, as log(level) would: for lines written thousands of
    // times a game. An error line goes straight to the standard error's descriptor while std::cerr is
    // the library's own, after what is tied to it; else through the stream.
    static void writeLine(LogDebugLevel level, const char* text, size_t length);

private:
    Logger() = delete;

private:
    static LogDebugLevel limit;
};

// Swallows a finished log line so that both branches of ZUNO_LOG are void; `&` binds looser than `<<`.
struct LogLineEnd
{
    void operator&(const std::ostream&) const {}
};

} // namespace ZUNO

// Writes one log line, as Logger::log does, but evaluates and formats nothing when the level is off:
// most lines are debug detail that a played game never prints. An expression, so it is safe under an
// `if` without braces.
#define ZUNO_LOG(level)                                                                                      \
    !::ZUNO::Logger::isOn(level) ? (void)0 : ::ZUNO::LogLineEnd() & ::ZUNO::Logger::log(level)
