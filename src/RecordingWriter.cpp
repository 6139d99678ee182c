/*
 * Encodes game events into an in-memory buffer and writes them out as framed blocks: a 7-bit
 * length prefix, the event bytes, then a CRC-32 of those bytes, low byte first. open must come
 * first; until it succeeds, and after any failed write, every event method returns at once and
 * nothing is recorded. clockReading drives the one-second flush timer, header and loadedFile flush
 * at once, and close appends END before its last flush.
 */
#include "RecordingWriter.h"

#include "AtomicFile.h"
#include "Logger.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ostream>

namespace ZUNO
{

const char RecordingWriter::MAGIC[] = "ZUNOREC1\n";

unsigned long crc32Of(const unsigned char* data, size_t size)
{
    static unsigned long table[256] = {};
    // The table is built on the first call; a filled table has a nonzero entry 1, which marks it
    // as ready.
    if (table[1] == 0)
    {
        for (unsigned long n = 0; n < 256; ++n)
        {
            unsigned long c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320UL ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
    }
    unsigned long crc = 0xFFFFFFFFUL;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFUL;
}

RecordingWriter::~RecordingWriter()
{
    close();
}

bool RecordingWriter::open(const std::string& path)
{
    // Reopening ends the previous recording with its END mark before the new file replaces it.
    close();
    // Beyond a file-size limit (ulimit -f) a write would end the whole game with SIGXFSZ; ignored, the
    // write fails and only the recording stops.
    signal(SIGXFSZ, SIG_IGN);
    // The recording grows in place as the game goes, so it is no atomic write, but it lands where one
    // would: a link is followed, and a FIFO or a device is refused before anything opens it.
    std::string target;
    std::string why;
    if (!AtomicFile::resolveTarget(path, target, why))
    {
        ZUNO_LOG(ERROR) << "ERROR: Can't write the recording " << path << ": " << why << std::endl;
        return false;
    }
    file = fopen(target.c_str(), "wb");
    if (!file)
    {
        ZUNO_LOG(ERROR) << "ERROR: Can't write the recording " << path << ": " << strerror(errno)
                        << std::endl;
        return false;
    }
    // The magic goes to stdio outside any block and reaches the file with the first block's
    // fflush.
    fwrite(MAGIC, 1, sizeof(MAGIC) - 1, file);
    buffer.clear();
    // Deltas for clock readings and commands count from zero in each new recording.
    lastreading = lastflush = lastcommand = 0;
    return true;
}

bool RecordingWriter::isOpen() const
{
    return file != nullptr;
}

void RecordingWriter::putNumber(unsigned long long value)
{
    // Seven bits per byte, low bits first, high bit set on every byte but the last: 300 becomes
    // 0xAC 0x02.
    while (value >= 0x80)
    {
        buffer.push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    buffer.push_back(static_cast<char>(value));
}

// Zigzag: small magnitudes of either sign take few bytes.
void RecordingWriter::putSigned(long long value)
{
    const unsigned long long bits = static_cast<unsigned long long>(value);
    // Examples: 3 becomes 6, -1 becomes 1 and -3 becomes 5.
    putNumber(value < 0 ? ~(bits << 1) : bits << 1);
}

void RecordingWriter::putText(const std::string& text)
{
    putNumber(text.size());
    buffer += text;
}

void RecordingWriter::header(const std::string& version, unsigned seed, long long starttime)
{
    if (!file)
        return;
    buffer.push_back(static_cast<char>(HEADER));
    putText(version);
    putNumber(seed);
    putSigned(starttime);
    flush();
}

void RecordingWriter::autosaving(bool on)
{
    if (!file)
        return;
    buffer.push_back(static_cast<char>(AUTOSAVE));
    buffer.push_back(on ? 1 : 0);
}

void RecordingWriter::startingCountry(const std::string& code)
{
    if (!file)
        return;
    buffer.push_back(static_cast<char>(START));
    putText(code);
}

void RecordingWriter::clockReading(long long reading)
{
    if (!file)
        return;
    const long long delta = reading - lastreading;
    lastreading = reading;
    // A delta from 0 to 127 is one byte, below every event code, so a reader can tell it apart; a
    // negative or larger delta takes CLOCK plus a zigzag number.
    if (delta >= 0 && delta < CLOCK_SMALL)
        buffer.push_back(static_cast<char>(delta));
    else
    {
        buffer.push_back(static_cast<char>(CLOCK));
        putSigned(delta);
    }
    flushWhenDue();
}

void RecordingWriter::command(long long updates, const std::string& text)
{
    if (!file)
        return;
    buffer.push_back(static_cast<char>(COMMAND));
    // Updates are stored as the difference from the previous command.
    putSigned(updates - lastcommand);
    lastcommand = updates;
    putText(text);
}

void RecordingWriter::loadedFile(bool readable, const std::string& contents)
{
    if (!file)
        return;
    buffer.push_back(static_cast<char>(LOAD));
    buffer.push_back(readable ? 1 : 0);
    // An unreadable file is stored as empty text, so the reader still finds a length.
    putText(readable ? contents : std::string());
    flush();
}

// Clock readings are milliseconds of real time in both programs, so they serve as the flush timer.
void RecordingWriter::flushWhenDue()
{
    // Example: lastflush 5000 and a reading of 6000 flush the buffer; a clock that goes backwards
    // also flushes it.
    if (lastreading - lastflush >= 1000 || lastreading < lastflush || buffer.size() >= MAX_BLOCK)
        flush();
}

void RecordingWriter::flush()
{
    // The timer restarts on every call, even when nothing is written.
    lastflush = lastreading;
    if (!file || buffer.empty())
        return;
    std::string block;
    unsigned long long size = buffer.size();
    while (size >= 0x80)
    {
        block.push_back(static_cast<char>((size & 0x7F) | 0x80));
        size >>= 7;
    }
    block.push_back(static_cast<char>(size));
    block += buffer;
    // The CRC covers only the payload, not the length prefix.
    const unsigned long crc = crc32Of(reinterpret_cast<const unsigned char*>(buffer.data()), buffer.size());
    for (int i = 0; i < 4; ++i)
        block.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
    buffer.clear();
    // After a failed write the file is dropped, so the recording ends at the last whole block and
    // later events are ignored.
    if (fwrite(block.data(), 1, block.size(), file) != block.size() || fflush(file) != 0)
    {
        ZUNO_LOG(ERROR) << "ERROR: Can't write the recording: " << strerror(errno) << std::endl;
        fclose(file);
        file = nullptr;
    }
}

void RecordingWriter::close()
{
    if (!file)
        return;
    buffer.push_back(static_cast<char>(END));
    flush();
    // A failed flush has already closed the file and cleared the pointer.
    if (file)
        fclose(file);
    file = nullptr;
}

} // namespace ZUNO
