#ifndef ZUNO_TESTS_SUPPORT_SCRATCHDIRECTORY_H
#define ZUNO_TESTS_SUPPORT_SCRATCHDIRECTORY_H

#include <string>

namespace ZUNO
{

// A directory of this process's own for the files the tests and fuzzers save, in memory where there is
// such a file system (every save syncs its file), else in /tmp. Made at the first call for each prefix and
// removed with its files when the process exits normally; a process that crashes leaves it for a look at
// the last files. Empty when no directory could be made.
const std::string& scratchDirectory(const char* prefix);

} // namespace ZUNO

#endif
