#pragma once

#include <ostream>

namespace ZUNO
{

// An output stream without a buffer: everything written to it is discarded. Used for log lines above
// the verbosity limit; one instance, created on first use and never freed.
class NullStream : public std::ostream
{
public:
    static NullStream& stream();

private:
    NullStream();

private:
    static NullStream* s_instance;
};

} // namespace ZUNO
