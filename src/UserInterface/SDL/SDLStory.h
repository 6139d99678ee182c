#pragma once

#include <vector>

namespace ZUNO
{

// The back-story typed out on the veil of the first help screen: a title, a subtitle and seven
// short paragraphs, one string per screen line (plain ASCII, as the text renderer takes bytes).
class SDLStory final
{
public:
    static const std::vector<const char*>& lines();

private:
    SDLStory() = delete;
};

} // namespace ZUNO
