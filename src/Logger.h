#pragma once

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

    // The stream to write one line at this level to.
    static std::ostream& log(LogDebugLevel level);

private:
    Logger() = delete;

private:
    static LogDebugLevel limit;
};

} // namespace ZUNO
