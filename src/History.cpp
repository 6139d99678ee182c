/*
 * Keeps one sample per game day crossed, in fixed blocks of 128, and turns the whole history into
 * a checked byte string and back. The world calls daysCrossed on its updates; when that returns a
 * count, record stamps that many copies of one sample with consecutive days ending at lastday, and
 * append puts each into block count / 128. toBytes writes every field little-endian and seals the
 * result with a 64-bit FNV-1a hash. fromBytes checks the hash, version, save binding, country
 * codes, length and day order while filling a separate History, then takes that one over, so a
 * refused file leaves this history unchanged.
 */
#include "History.h"

#include "Logger.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <ostream>

namespace ZUNO
{

namespace
{

const char MAGIC[] = "ZUNOHIST";
// The terminating null is left out, so the file starts with the magic's letters only.
const size_t MAGIC_SIZE = sizeof(MAGIC) - 1;
const std::uint32_t FORMAT_VERSION = 1;
const size_t CODE_SIZE = 3;
// A sample as written: the world's fields, then 8 + 4 + 1 bytes per country.
const size_t WORLD_BYTES = 8 + 4 * 4 + 7 * 2;
// With the 18 countries a sample has room for, one sample takes 38 + 18 * 13 = 272 bytes, so 6144
// samples come to about 1.67 MB.
const size_t COUNTRY_BYTES = 8 + 4 + 1;

// Little-endian, whatever the machine, so that a file moves between machines.
void put(std::string& out, std::uint64_t value, size_t size)
{
    // Writes the lowest size bytes of value, lowest first, and drops higher bytes: put(out,
    // 0x0102, 2) appends 0x02 then 0x01.
    for (size_t i = 0; i < size; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// Reads little-endian numbers from a byte string; any read past the end fails and keeps failing.
class ByteReader
{
public:
    // Holds only a reference, so the reader must not outlive the string it reads.
    explicit ByteReader(const std::string& bytes) : data(bytes) {}

    std::uint64_t get(size_t size)
    {
        // On a short read the position jumps to the end and ok stays false, so every later read of
        // a nonzero size also fails and yields 0 or an empty string.
        if (pos + size > data.size())
        {
            ok = false;
            pos = data.size();
            return 0;
        }
        std::uint64_t value = 0;
        for (size_t i = 0; i < size; ++i)
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(data[pos + i])) << (8 * i);
        pos += size;
        return value;
    }
    std::string text(size_t size)
    {
        if (pos + size > data.size())
        {
            ok = false;
            pos = data.size();
            return std::string();
        }
        const std::string value = data.substr(pos, size);
        pos += size;
        return value;
    }
    size_t remaining() const { return data.size() - pos; }
    bool good() const { return ok; }

private:
    const std::string& data;
    size_t pos = 0;
    bool ok = true;
};

long long floorDay(long long worldtime)
{
    // Division truncates toward zero, so negative times that are not whole days are moved one day
    // down: -1 gives day -1, not 0, while 86399 gives 0 and 86400 gives 1.
    const long long day = worldtime / History::SECONDS_PER_DAY;
    return worldtime < 0 && worldtime % History::SECONDS_PER_DAY != 0 ? day - 1 : day;
}

} // namespace

// Keeps at most MAX_COUNTRIES codes, since a sample has entries for only that many countries: a
// list of 20 keeps its first 18.
History::History(const std::vector<std::string>& codes)
    : codes(codes.begin(), codes.begin() + static_cast<long>(std::min<size_t>(codes.size(), MAX_COUNTRIES)))
{
}

long long History::crossDays(long long worldtime)
{
    const long long day = floorDay(worldtime);
    // The first call, and any call whose day is not after lastday (the calendar stood still or
    // went back), only moves lastday to that day and reports nothing crossed.
    if (!started || day <= lastday)
    {
        started = true;
        lastday = day;
        return 0;
    }
    // Example: lastday 100 and a worldtime in day 103 give 3, and lastday becomes 103.
    const long long crossed = day - lastday;
    lastday = day;
    return crossed;
}

// The days crossed end at lastday, the day the calendar stands in now.
void History::record(const Sample& sample, long long days)
{
    for (long long i = 0; i < days; ++i)
    {
        // Once MAX_SAMPLES samples are held, the rest of this call and every later one drop their
        // days; the warning is logged once, until restart clears fullwarned.
        if (count >= static_cast<size_t>(MAX_SAMPLES))
        {
            if (!fullwarned)
                ZUNO_LOG(WARNING) << "WARNING: The history is full (" << MAX_SAMPLES
                                  << " days); later days are not recorded" << std::endl;
            fullwarned = true;
            return;
        }
        Sample dated = sample;
        // With lastday 103 and days 3 the copies get days 101, 102 and 103, so record expects
        // daysCrossed to have moved lastday first.
        dated.day = saturate32(lastday - days + 1 + i);
        append(dated);
    }
}

void History::append(const Sample& sample)
{
    // A block is allocated only when count reaches a multiple of 128 and no block exists at that
    // index yet: count 128 adds the second block and fills its slot 0.
    if (count % BLOCK_SAMPLES == 0 && count / BLOCK_SAMPLES == blocks.size())
        blocks.emplace_back(new Block());
    (*blocks[count / BLOCK_SAMPLES])[count % BLOCK_SAMPLES] = sample;
    ++count;
}

void History::restart()
{
    // Frees every block; with started false the next daysCrossed only sets the starting day.
    blocks.clear();
    count = 0;
    started = false;
    lastday = 0;
    fullwarned = false;
}

void History::continueAt(long long worldtime)
{
    started = true;
    // Samples are left as they are; the next daysCrossed counts days from this one.
    lastday = floorDay(worldtime);
}

const History::Sample& History::at(size_t i) const
{
    // i has to be below size(): index 300 reads block 2, slot 44.
    return (*blocks[i / BLOCK_SAMPLES])[i % BLOCK_SAMPLES];
}

const std::vector<std::string>& History::getCountryCodes() const
{
    return codes;
}

int History::countryIndex(const std::string& code) const
{
    // Linear search; with duplicate codes the first index wins.
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == code)
            return static_cast<int>(i);
    return -1;
}

size_t History::memoryUsage() const
{
    // Counts every block whole, unused slots of the last one included, plus the pointer list's
    // capacity; the country codes are not counted.
    return blocks.size() * sizeof(Block) + blocks.capacity() * sizeof(blocks[0]);
}

std::uint16_t History::saturate16(long long value)
{
    // Example: 70000 gives 65535 and -5 gives 0.
    return static_cast<std::uint16_t>(value < 0 ? 0 : value > 65535 ? 65535 : value);
}

std::int32_t History::saturate32(long long value)
{
    return static_cast<std::int32_t>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

// Magic, version, the save's hash and calendar, the country codes, the samples, and a hash of all that.
std::string History::toBytes(std::uint64_t savehash, long long worldtime) const
{
    std::string out;
    // The header before the samples is 44 bytes with the hash, so 64 covers it.
    out.reserve(64 + codes.size() * CODE_SIZE + count * (WORLD_BYTES + COUNTRY_BYTES * codes.size()));
    out.append(MAGIC, MAGIC_SIZE);
    put(out, FORMAT_VERSION, 4);
    put(out, savehash, 8);
    // Signed values go out as their two's-complement bytes; fromBytes turns them back through
    // unsigned casts of the same width, so negative days and times come back intact.
    put(out, static_cast<std::uint64_t>(worldtime), 8);
    put(out, codes.size(), 4);
    for (const std::string& code : codes)
        out.append((code + "   ").substr(0, CODE_SIZE));
    put(out, count, 4);
    for (size_t i = 0; i < count; ++i)
    {
        const Sample& s = at(i);
        put(out, static_cast<std::uint64_t>(s.population), 8);
        put(out, static_cast<std::uint32_t>(s.day), 4);
        put(out, static_cast<std::uint32_t>(s.itpower), 4);
        put(out, static_cast<std::uint32_t>(s.weapons), 4);
        put(out, static_cast<std::uint32_t>(s.nukes), 4);
        for (const std::uint16_t v :
             {s.instances, s.discovered, s.hacking, s.wars, s.armies, s.missiles, s.extinction})
            put(out, v, 2);
        for (size_t c = 0; c < codes.size(); ++c)
        {
            put(out, static_cast<std::uint64_t>(s.countries[c].population), 8);
            put(out, static_cast<std::uint32_t>(s.countries[c].radioactivity), 4);
            put(out, s.countries[c].flags, 1);
        }
    }
    // The hash covers every byte before it, and fromBytes checks it before reading anything else.
    put(out, hash(out), 8);
    return out;
}

bool History::fromBytes(const std::string& bytes, std::uint64_t savehash, long long worldtime,
                        std::string& why)
{
    // The magic and the trailing 8-byte hash must both be present before the hash can be checked.
    if (bytes.size() < MAGIC_SIZE + 8 || bytes.compare(0, MAGIC_SIZE, MAGIC) != 0)
    {
        why = "not a history file";
        return false;
    }
    ByteReader tail(bytes);
    tail.text(bytes.size() - 8);
    if (tail.get(8) != hash(bytes.substr(0, bytes.size() - 8)))
    {
        why = "damaged (its check sum does not match)";
        return false;
    }
    ByteReader in(bytes);
    in.text(MAGIC_SIZE);
    if (in.get(4) != FORMAT_VERSION)
    {
        why = "of an unknown version";
        return false;
    }
    const std::uint64_t boundhash = in.get(8);
    const long long boundtime = static_cast<long long>(in.get(8));
    // Both the save file's hash and its calendar must match, so a history written for another
    // save, or for the same save at another time, is refused.
    if (boundhash != savehash || boundtime != worldtime)
    {
        why = "of another save";
        return false;
    }
    const std::uint64_t ncodes = in.get(4);
    std::vector<std::string> filecodes;
    // The c <= MAX_COUNTRIES bound keeps a huge count from looping; a list longer than that cannot
    // equal codes, and the check below refuses it.
    for (std::uint64_t c = 0; c < ncodes && c <= MAX_COUNTRIES && in.good(); ++c)
        filecodes.push_back(in.text(CODE_SIZE));
    const std::uint64_t nsamples = in.get(4);
    // The rest must be exactly nsamples samples plus the 8-byte hash: with 18 codes and 10 samples
    // that is 2728 bytes.
    if (!in.good() || filecodes != codes || nsamples > static_cast<std::uint64_t>(MAX_SAMPLES) ||
        in.remaining() != nsamples * (WORLD_BYTES + COUNTRY_BYTES * codes.size()) + 8)
    {
        why = "damaged (its layout does not match this game)";
        return false;
    }

    // Samples go into a separate History, so any refusal below returns with this one untouched.
    History loaded(codes);
    const long long today = floorDay(worldtime);
    for (std::uint64_t i = 0; i < nsamples; ++i)
    {
        Sample s;
        s.population = static_cast<std::int64_t>(in.get(8));
        s.day = static_cast<std::int32_t>(static_cast<std::uint32_t>(in.get(4)));
        s.itpower = static_cast<std::int32_t>(static_cast<std::uint32_t>(in.get(4)));
        s.weapons = static_cast<std::int32_t>(static_cast<std::uint32_t>(in.get(4)));
        s.nukes = static_cast<std::int32_t>(static_cast<std::uint32_t>(in.get(4)));
        for (std::uint16_t* v :
             {&s.instances, &s.discovered, &s.hacking, &s.wars, &s.armies, &s.missiles, &s.extinction})
            *v = static_cast<std::uint16_t>(in.get(2));
        for (size_t c = 0; c < codes.size(); ++c)
        {
            s.countries[c].population = static_cast<std::int64_t>(in.get(8));
            s.countries[c].radioactivity = static_cast<std::int32_t>(static_cast<std::uint32_t>(in.get(4)));
            s.countries[c].flags = static_cast<std::uint8_t>(in.get(1));
        }
        // Days follow each other and none lies beyond the save's own day.
        if (s.day > today || (loaded.count > 0 && s.day <= loaded.at(loaded.count - 1).day))
        {
            why = "damaged (its days are out of order)";
            return false;
        }
        loaded.append(s);
    }
    loaded.continueAt(worldtime);
    // The blocks go into this history's own list, which keeps its room, and the list into the history read:
    // a history read again and again (the fuzz targets' reset) allocates as many blocks as it frees and no
    // new list.
    blocks.clear();
    for (std::unique_ptr<Block>& block : loaded.blocks)
        blocks.push_back(std::move(block));
    loaded.blocks.swap(blocks);
    *this = std::move(loaded);
    return true;
}

std::uint64_t History::hash(const std::string& bytes)
{
    // The 64-bit FNV-1a offset basis and prime: each byte is xored in, then the hash is
    // multiplied.
    std::uint64_t h = 14695981039346656037ULL;
    for (const char c : bytes)
    {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return h;
}

} // namespace ZUNO
