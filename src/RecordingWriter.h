#pragma once

#include "IClock.h"

#include <cstdio>
#include <string>

namespace ZUNO
{

// Writes a game's recording (".zrec"): a magic line, then blocks of events, each block its length, its
// events and a CRC-32, so that a reader can tell a damaged or cut-off block and stop before it. Events
// collect in memory and go out as one block at least once a second of clock time, when the buffer grows
// large, and at close: no system call per frame, and a crash loses at most the last second.
class RecordingWriter
{
public:
    RecordingWriter() = default;
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    // Creates or replaces the file (the file a link leads to); false (with a log line) when it cannot be
    // written or is no regular file.
    bool open(const std::string& path);
    bool isOpen() const;

    // The game's header: the program's version, the seed and the wall clock at the start (seconds).
    void header(const std::string& version, unsigned seed, long long starttime);
    // Whether the game keeps a monthly autosave (each one runs an update of its own).
    void autosaving(bool on);
    // The country where ZUNO wakes up.
    void startingCountry(const std::string& code);
    // One reading of the game clock, stored as the difference from the previous one.
    void clockReading(long long reading);
    // A command line as the driver took it, after `updates` world updates.
    void command(long long updates, const std::string& text);
    // The contents of a save file at a load (readable false: the file could not be read).
    void loadedFile(bool readable, const std::string& contents);

    // Writes what is buffered as one block (and asks the C library to pass it on).
    void flush();
    // Marks the recording complete, flushes and closes it.
    void close();

    // Byte values of the events; a byte below CLOCK_SMALL is a clock reading that many ticks after the
    // previous one, the commonest event by far.
    enum Event : unsigned char
    {
        CLOCK_SMALL = 0x80,
        CLOCK = 0x80,
        HEADER = 0x81,
        START = 0x82,
        COMMAND = 0x83,
        LOAD = 0x84,
        END = 0x85,
        AUTOSAVE = 0x86,
    };
    static const char MAGIC[];
    // A block is written once the buffer holds this much, even within a second.
    static constexpr size_t MAX_BLOCK = 64 * 1024;

private:
    void putNumber(unsigned long long value);
    void putSigned(long long value);
    void putText(const std::string& text);
    void flushWhenDue();

private:
    FILE* file = nullptr;
    std::string buffer;
    long long lastreading = 0;
    long long lastflush = 0;
    long long lastcommand = 0;
};

// CRC-32 (the zlib polynomial) of a byte range.
unsigned long crc32Of(const unsigned char* data, size_t size);

} // namespace ZUNO
