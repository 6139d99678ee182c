#include "NullStream.h"

namespace ZUNO
{

NullStream* NullStream::s_instance = nullptr;

NullStream& NullStream::stream()
{
    if (!s_instance)
        s_instance = new NullStream();
    return *s_instance;
}

// No buffer: the stream is bad from the start and every write is a no-op.
NullStream::NullStream() : std::ostream(nullptr) {}

} // namespace ZUNO
