#pragma once

#include <string>
#include <vector>

namespace ZUNO
{

// A game's recording as read back from a ".zrec" file (see RecordingWriter). A damaged or cut-off file
// keeps everything before the first bad block, and problem says where and why it stops.
class Recording
{
public:
    struct Command
    {
        // World updates done before the command was taken.
        long long updates;
        std::string text;
    };
    struct Load
    {
        bool readable;
        std::string contents;
    };

    // The largest recording read: about 900 hours of play at 300 frames a second.
    static constexpr long MAX_FILE_SIZE = 1L << 30;

    // Reads a file; false with problem set when nothing of it can be used (missing, not a recording, a
    // recording of no game this program can play).
    bool read(const std::string& path);
    // The same from the bytes of a file; name only appears in messages.
    bool parse(const std::string& bytes, const std::string& name);

public:
    std::string version;
    unsigned seed = 0;
    long long starttime = 0;
    std::string startcode;
    bool autosave = false;
    std::vector<long long> readings;
    std::vector<Command> commands;
    std::vector<Load> loads;
    // The end mark was found: the game closed its recording.
    bool complete = false;
    // Empty for a complete, sound recording; otherwise what is wrong and from where on.
    std::string problem;

private:
    // Reads the events of one sound block; false at a malformed event, with wrong set when the event is
    // well formed but makes the file no playable game (a second header, an unknown starting country).
    bool parseEvents(const std::string& block, std::string& wrong);
};

} // namespace ZUNO
