#include "Logger.h"

#include "NullStream.h"

#include <iostream>

namespace ZUNO
{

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

} // namespace ZUNO
