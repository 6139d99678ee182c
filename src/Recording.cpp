/*
 * Loads a recorded game from a file into the Recording's fields. The bytes must start with the
 * writer's magic text and then hold blocks, each made of a variable-length size, the block's bytes
 * and a four-byte little-endian checksum. parse checks each block's checksum and hands the block
 * to parseEvents, which decodes its events into copies and commits them only when the whole block
 * is valid, so a bad block adds nothing. Parsing stops at the block holding the end mark. problem
 * describes any trouble, and the result is true whenever a header was read.
 */
#include "Recording.h"

#include "AtomicFile.h"
#include "KnownCountries.h"
#include "RecordingWriter.h"

#include <cstring>

namespace ZUNO
{

namespace
{

// Reads the bytes of a block or an event in order; every read fails, without moving, past the end.
class Cursor
{
public:
    Cursor(const std::string& data, size_t start) : data(data), pos(start) {}

    // Base-128 with the lowest bits first: each byte gives 7 bits, and a set high bit means
    // another byte follows, so bytes 0x96 0x01 give 0x16 + (1 << 7) = 150. More than ten bytes, or
    // running out of data, fails.
    bool number(unsigned long long& value)
    {
        value = 0;
        for (int shift = 0; shift < 64; shift += 7)
        {
            if (pos >= data.size())
                return false;
            const unsigned char byte = static_cast<unsigned char>(data[pos++]);
            value |= static_cast<unsigned long long>(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return true;
        }
        return false;
    }
    bool signedNumber(long long& value)
    {
        unsigned long long bits = 0;
        if (!number(bits))
            return false;
        // Zig-zag decoding: even values are non-negative halves and odd ones are negative, so 4
        // gives 2 and 3 gives ~1 = -2.
        value = static_cast<long long>((bits & 1) ? ~(bits >> 1) : bits >> 1);
        return true;
    }
    bool text(std::string& value)
    {
        unsigned long long size = 0;
        // The size is compared with the remaining bytes by subtraction, so a huge size cannot
        // overflow pos + size.
        if (!number(size) || size > data.size() - pos)
            return false;
        value = data.substr(pos, size);
        pos += size;
        return true;
    }
    bool byte(unsigned char& value)
    {
        if (pos >= data.size())
            return false;
        value = static_cast<unsigned char>(data[pos++]);
        return true;
    }
    void seek(size_t to) { pos = to; }
    bool atEnd() const { return pos >= data.size(); }
    size_t position() const { return pos; }

private:
    const std::string& data;
    size_t pos;
};

} // namespace

bool Recording::read(const std::string& path)
{
    std::string bytes;
    std::string why;
    AtomicFile::ReadFailure failure = AtomicFile::CANNOT_OPEN;
    // A FIFO or a device is refused unread: a replay must never wait for a writer or read for ever.
    if (!AtomicFile::read(path, MAX_FILE_SIZE, bytes, why, &failure))
    {
        // The message says "open" or "read" according to the kind of failure AtomicFile reports.
        problem = (failure == AtomicFile::CANNOT_OPEN ? "can't open " : "can't read ") + path + ": " + why;
        return false;
    }
    return parse(bytes, path);
}

bool Recording::parse(const std::string& bytes, const std::string& name)
{
    const size_t magicsize = strlen(RecordingWriter::MAGIC);
    // Compares only the first magicsize bytes; a file shorter than the magic compares unequal and
    // is refused.
    if (bytes.compare(0, magicsize, RecordingWriter::MAGIC) != 0)
    {
        problem = name + " is not a Z.U.N.O. recording";
        return false;
    }
    Cursor in(bytes, magicsize);
    // Blocks after the one holding the end mark are never read.
    while (!in.atEnd() && !complete)
    {
        const size_t start = in.position();
        unsigned long long size = 0;
        // A block needs its size in bytes plus four checksum bytes after the size field; each
        // subtraction is reached only after the test before it, so none can underflow.
        if (!in.number(size) || size > bytes.size() - in.position() ||
            bytes.size() - in.position() - size < 4)
        {
            problem = name + " is cut off at byte " + std::to_string(start);
            break;
        }
        const std::string block = bytes.substr(in.position(), size);
        unsigned long stored = 0;
        // The checksum is stored little-endian: byte i holds bits 8i to 8i+7.
        for (size_t i = 0; i < 4; ++i)
            stored |= static_cast<unsigned long>(static_cast<unsigned char>(bytes[in.position() + size + i]))
                      << (8 * i);
        std::string wrong;
        // A checksum mismatch short-circuits, so parseEvents sees only blocks whose bytes match
        // their checksum.
        if (stored != crc32Of(reinterpret_cast<const unsigned char*>(block.data()), block.size()) ||
            !parseEvents(block, wrong))
        {
            // A whole block that holds no game this program can play: nothing of the file is replayed.
            if (!wrong.empty())
            {
                problem = name + ": byte " + std::to_string(start) + ": " + wrong;
                return false;
            }
            // Damage without a stated reason keeps the blocks read so far, so the replay can run
            // up to this block.
            problem = name + " is damaged at byte " + std::to_string(start);
            break;
        }
        // Skips the block and its checksum, to the next size field.
        in.seek(in.position() + size + 4);
    }
    if (version.empty() && problem.empty())
        problem = name + " holds no game";
    if (problem.empty() && !complete)
        problem = name + " ends without its end mark (the game was cut short)";
    // Without a header there is nothing to play; with one, a problem alone does not fail the read,
    // and apply shows it as a warning.
    if (version.empty())
        return false;
    return true;
}

bool Recording::parseEvents(const std::string& block, std::string& wrong)
{
    // Clock readings and command update counts are stored as deltas that run across blocks, so
    // each block starts from the last values committed.
    long long reading = readings.empty() ? 0 : readings.back();
    long long updates = commands.empty() ? 0 : commands.back().updates;
    Cursor in(block, 0);
    // The events of a bad block are dropped with it.
    std::vector<long long> newreadings;
    std::vector<Command> newcommands;
    std::vector<Load> newloads;
    // Header fields are staged too, starting from earlier blocks, so the duplicate checks below
    // see a header committed by an earlier block.
    std::string newversion = version;
    unsigned newseed = seed;
    long long newstarttime = starttime;
    std::string newstartcode = startcode;
    bool newautosave = autosave;
    bool end = false;
    while (!in.atEnd())
    {
        // An event after the end mark makes the block bad.
        if (end)
            return false;
        unsigned char event = 0;
        // Cannot fail, because the loop runs only while bytes remain.
        in.byte(event);
        // Event codes below CLOCK_SMALL are themselves a small forward clock step, sparing a delta
        // number.
        if (event < RecordingWriter::CLOCK_SMALL)
        {
            reading += event;
            newreadings.push_back(reading);
            continue;
        }
        switch (event)
        {
        case RecordingWriter::CLOCK:
        {
            long long delta = 0;
            // A signed delta lets a reading go back as well as forward.
            if (!in.signedNumber(delta))
                return false;
            reading += delta;
            newreadings.push_back(reading);
            break;
        }
        case RecordingWriter::HEADER:
        {
            if (!newversion.empty())
            {
                wrong = "a second header: one recording holds one game";
                return false;
            }
            unsigned long long value = 0;
            // The header holds the version text, which must not be empty, then the seed and the
            // start time.
            if (!in.text(newversion) || newversion.empty() || !in.number(value) ||
                !in.signedNumber(newstarttime))
                return false;
            // A seed of 0 plays seed 1's game, as it always has.
            if (value > 4294967295ULL)
            {
                wrong = "the seed " + std::to_string(value) + " is beyond 4294967295";
                return false;
            }
            newseed = static_cast<unsigned>(value);
            break;
        }
        case RecordingWriter::START:
            // The starting country must follow a header and may appear only once.
            if (newversion.empty() || !newstartcode.empty())
            {
                wrong = newversion.empty() ? "the starting country comes before the header"
                                           : "a second starting country";
                return false;
            }
            if (!in.text(newstartcode))
                return false;
            if (!KnownCountries::contains(newstartcode))
            {
                wrong = "the game starts in " + newstartcode + ", which is no country of the world";
                return false;
            }
            break;
        case RecordingWriter::COMMAND:
        {
            long long delta = 0;
            std::string text;
            // A negative delta is refused, so update counts never go down from one command to the
            // next.
            if (!in.signedNumber(delta) || delta < 0 || !in.text(text))
                return false;
            updates += delta;
            newcommands.push_back({updates, text});
            break;
        }
        case RecordingWriter::LOAD:
        {
            unsigned char readable = 0;
            std::string contents;
            // The readable byte must be 0 or 1.
            if (!in.byte(readable) || readable > 1 || !in.text(contents))
                return false;
            newloads.push_back({readable == 1, contents});
            break;
        }
        case RecordingWriter::AUTOSAVE:
        {
            unsigned char on = 0;
            if (!in.byte(on) || on > 1)
                return false;
            newautosave = on == 1;
            break;
        }
        case RecordingWriter::END:
            end = true;
            break;
        default:
            // An unknown event code makes the block bad.
            return false;
        }
    }
    // newversion starts from the committed version, so only a header-less block with no header
    // before it fails here.
    if (newversion.empty())
    {
        wrong = "the recording does not start with its header";
        return false;
    }
    version = newversion;
    seed = newseed;
    starttime = newstarttime;
    startcode = newstartcode;
    autosave = newautosave;
    readings.insert(readings.end(), newreadings.begin(), newreadings.end());
    commands.insert(commands.end(), newcommands.begin(), newcommands.end());
    loads.insert(loads.end(), newloads.begin(), newloads.end());
    // complete is set only by the block holding the end mark, and it ends parse's loop.
    complete = end;
    return true;
}

} // namespace ZUNO
