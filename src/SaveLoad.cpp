#include "SaveLoad.h"

#include "AtomicFile.h"
#include "Config.h"
#include "Country.h"
#include "HistoryFile.h"
#include "Logger.h"
#include "RecordReader.h"
#include "Untraced.h"
#include "World.h"
#include "Zuno.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <ostream>
#include <random>

namespace ZUNO
{

namespace
{

// The header: magic, program version, save format version and the body letter.
const char* const MAGIC = "ZUNO";
const char* const FORMAT_VERSION = "0.10";
// The header is read into a buffer of this size, line end included.
const size_t HEADER_BUFFER = 8192;
const int CHECKSUM_MODULUS = 54321;

// The scrambling key of a body byte: 1 to 100, from its position.
ZUNO_UNTRACED int key(unsigned int pos)
{
    return static_cast<int>(pos % 100) + 1;
}

// Unscrambles a body into text: two plain loops, before the '#' and from it on, the key and the filler
// positions following from the position and a line end from a table. A load reads every byte of the file
// here. sum is the sum of the bytes before the '#', fillers included (it fits a long long for any body: the
// modulus is taken once, by the caller). False when the body has a '#'.
ZUNO_UNTRACED bool unscramble(const std::string& body, std::string& text, long long& sum)
{
    static const std::array<char, 256> READ = []
    {
        std::array<char, 256> table{};
        for (int u = 0; u < 256; ++u)
            table[static_cast<size_t>(u)] = u == '!' ? '\n' : static_cast<char>(u);
        return table;
    }();
    // Every third byte before the '#', from the first on, is a filler.
    static const size_t KEPT[3] = {0, 1, 1};
    const unsigned char* in = reinterpret_cast<const unsigned char*>(body.data());
    const size_t size = body.size();
    text.assign(size, '\0');
    size_t length = 0;
    sum = 0;
    size_t i = 0;
    for (; i < size; ++i)
    {
        const unsigned int u = in[i] ^ static_cast<unsigned int>(key(static_cast<unsigned int>(i)));
        if (u == '#')
            break;
        sum += u;
        // A filler is written too, and written over by the next byte: length never passes i.
        text[length] = READ[u];
        length += KEPT[i % 3];
    }
    const bool checksummed = i == size;
    for (; i < size; ++i)
        text[length++] = READ[in[i] ^ static_cast<unsigned int>(key(static_cast<unsigned int>(i)))];
    text.resize(length);
    return checksummed;
}

// Removes trailing carriage returns and line feeds.
void trimLineEnd(std::string& line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
}

// The non-empty lines of text, without their line ends; each line is copied once.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        size_t last = end;
        while (last > start && text[last - 1] == '\r')
            --last;
        if (last > start)
            lines.emplace_back(text, start, last - start);
        start = end + 1;
    }
    return lines;
}

// The characters that frame the body can never be part of a record. Every record of every save and load
// passes here: one plain loop, where find_first_of called memchr for each byte.
ZUNO_UNTRACED bool isFramingSafe(const std::string& record)
{
    for (const char c : record)
    {
        if (c == '!' || c == '#' || c == '\n')
            return false;
    }
    return true;
}

// The filler bytes have a generator of their own: drawn from rand(), they would shift every later draw
// of the game's rules, and a save would change how the game goes on.
std::minstd_rand& fillerSource()
{
    static std::minstd_rand source(std::random_device{}());
    return source;
}

} // namespace

// Records that passed every check, ready to apply.
struct SaveLoad::Checked
{
    std::shared_ptr<World::SaveRecord> world;
    std::map<std::string, std::shared_ptr<Country::SaveRecord>> countries;
    size_t lines = 0;
};

void SaveLoad::seedFillers(unsigned int seed)
{
    fillerSource().seed(seed);
}

SaveLoad::SaveLoad() {}

SaveLoad::~SaveLoad()
{
    if (isOpen())
    {
        ZUNO_LOG(WARNING) << "WARNING: Forced closing of savefile!" << std::endl;
        abandonSave();
    }
}

// The world is paused while the records are taken, so they all describe the same moment; a game that was
// paused before stays paused.
bool SaveLoad::save(const char* filename, bool crypted)
{
    World* world = Zuno::instance()->getWorld();
    if (!world)
    {
        ZUNO_LOG(ERROR) << "ERROR: Can't save to file " << filename << ": there is no game" << std::endl;
        return false;
    }
    if (world->hasEnded())
    {
        ZUNO_LOG(ERROR) << "ERROR: The game has ended, not saving it over " << filename << std::endl;
        return false;
    }
    const bool waspaused = world->isPaused();
    // Pausing runs one more update, which may end the game.
    world->pause();
    bool ok = false;
    if (world->hasEnded())
        ZUNO_LOG(ERROR) << "ERROR: The game has ended, not saving it over " << filename << std::endl;
    else if (startSave(filename, crypted))
    {
        std::vector<std::string> records(1, world->getSaveString());
        for (const auto& entry : world->getCountryList())
            records.push_back(entry.second->getSaveString());
        if (writeRecords(records))
            ok = finishSave();
        else
            abandonSave();
        // Still paused, so the history ends at the saved moment. A history that cannot be written only
        // means that a load of this save starts its history afresh. A save into a string has no file
        // for it to go beside.
        if (ok && !memory)
            HistoryFile::write(filename, *world);
    }
    if (!waspaused)
        world->resume();
    return ok;
}

bool SaveLoad::saveToString(std::string& contents, bool crypted)
{
    memory = &contents;
    const bool ok = save("(memory)", crypted);
    memory = nullptr;
    if (!ok)
        contents.clear();
    return ok;
}

bool SaveLoad::load(const char* filename)
{
    std::string contents;
    return readFile(filename, contents) && loadFileContents(contents, filename);
}

bool SaveLoad::loadFileContents(const std::string& contents, const char* filename)
{
    if (!loadContents(contents, filename))
        return false;
    HistoryFile::read(filename, contents, *Zuno::instance()->getWorld());
    return true;
}

bool SaveLoad::readFile(const char* filename, std::string& contents)
{
    std::string why;
    AtomicFile::ReadFailure failure = AtomicFile::READ_OK;
    if (AtomicFile::read(filename, MAX_FILE_SIZE, contents, why, &failure))
        return true;
    if (failure == AtomicFile::CANNOT_OPEN)
        ZUNO_LOG(ERROR) << "ERROR: Can't open " << filename << " for reading!" << std::endl;
    else if (failure == AtomicFile::NOT_REGULAR)
        ZUNO_LOG(ERROR) << "ERROR: Can't load " << filename << ": " << why << std::endl;
    else if (failure == AtomicFile::TOO_LARGE)
        ZUNO_LOG(ERROR) << "ERROR: " << filename << " is too large for a save file!" << std::endl;
    else
        ZUNO_LOG(ERROR) << "ERROR: Can't read " << filename << "!" << std::endl;
    return false;
}

bool SaveLoad::loadContents(const std::string& contents, const char* name)
{
    std::vector<std::string> records;
    if (!readRecords(contents, name, records))
        return false;
    ZUNO_LOG(DEBUG) << "save data: " << records.size() << " lines" << std::endl;
    Checked accepted;
    if (!checkRecords(records, accepted))
        return false;
    applyRecords(accepted);
    return true;
}

bool SaveLoad::checkContents(const std::string& contents, const char* name)
{
    checked.reset();
    std::vector<std::string> records;
    if (!readRecords(contents, name, records))
        return false;
    std::unique_ptr<Checked> accepted(new Checked());
    if (!checkRecords(records, *accepted))
        return false;
    checked = std::move(accepted);
    return true;
}

// The records stay as checkContents took them apart: a load reads and parses its file once.
bool SaveLoad::applyChecked()
{
    if (!checked)
    {
        ZUNO_LOG(ERROR) << "ERROR: Invalid savegame file!" << std::endl;
        return false;
    }
    const std::unique_ptr<Checked> accepted = std::move(checked);
    ZUNO_LOG(DEBUG) << "save data: " << accepted->lines << " lines" << std::endl;
    applyRecords(*accepted);
    return true;
}

bool SaveLoad::readRecords(const std::string& contents, const char* name, std::vector<std::string>& records)
{
    if (contents.size() > static_cast<size_t>(MAX_FILE_SIZE))
    {
        ZUNO_LOG(ERROR) << "ERROR: " << name << " is too large for a save file!" << std::endl;
        return false;
    }
    const size_t lineend = contents.find('\n');
    std::string header = contents.substr(0, lineend);
    const std::string body = lineend == std::string::npos ? std::string() : contents.substr(lineend + 1);
    trimLineEnd(header);
    if (header.compare(0, std::strlen(MAGIC), MAGIC) != 0 || header.size() >= HEADER_BUFFER)
    {
        ZUNO_LOG(ERROR) << "ERROR: Invalid file format, " << name
                        << " is not a ZUNO save file! Header: " << RecordReader::printable(header)
                        << std::endl;
        return false;
    }

    const char letter = header.back();
    // Intended: 'D' and 'd' are read like 'C' and 'N', though no save writes them.
    if (letter == 'C' || letter == 'D')
    {
        records = decryptBody(body);
        if (records.empty())
            return false;
    }
    else if (letter == 'N' || letter == 'd')
        records = plainBody(body);
    else
    {
        ZUNO_LOG(ERROR) << "ERROR: Unknown encryption in savegame file, header: '"
                        << RecordReader::printable(header) << "'" << std::endl;
        return false;
    }
    return true;
}

bool SaveLoad::startSave(const char* filename, bool crypted)
{
    if (isOpen())
        abandonSave();
    checksum = 0;
    pos = 0;
    failed = false;
    this->filename = filename;

    std::string why;
    if (memory)
    {
        memory->clear();
        memoryopen = true;
    }
    else if (!savefile.begin(this->filename, why))
    {
        ZUNO_LOG(ERROR) << "ERROR: Can't save to file " << filename << ": " << why << std::endl;
        return false;
    }

    this->crypted = crypted;
    char header[64];
    const int length = snprintf(header, sizeof(header), "%sV%s/%s%c\n", MAGIC, Config::VERSION,
                                FORMAT_VERSION, crypted ? 'C' : 'N');
    if (!writeBytes(header, static_cast<size_t>(length)))
    {
        ZUNO_LOG(ERROR) << "ERROR: Can't write data to savefile!" << std::endl;
        abandonSave();
        return false;
    }
    calcchecksum = true;
    return true;
}

bool SaveLoad::addData(const std::string& data)
{
    if (!isOpen())
    {
        ZUNO_LOG(ERROR) << "ERROR: Can't write data to unopened savefile!" << std::endl;
        return false;
    }
    // One write per record: a write call per scrambled byte costs more than the scrambling. The line's
    // room is kept for the next record.
    line.clear();
    if (crypted)
    {
        scrambleInto(data, line);
        scramble('!', line);
    }
    else
    {
        line += data;
        line += '\n';
    }
    if (!writeBytes(line.data(), line.size()))
    {
        ZUNO_LOG(ERROR) << "ERROR: Can't write data to savefile!" << std::endl;
        failed = true;
        return false;
    }
    return true;
}

// The new file takes the old one's place only when all of it is on disk; otherwise the old one stays as
// it was and the temporary file is deleted.
bool SaveLoad::finishSave()
{
    if (!isOpen())
    {
        ZUNO_LOG(ERROR) << "ERROR: Can't write data to unopened savefile!" << std::endl;
        return false;
    }
    calcchecksum = false;
    bool ok = !failed;
    if (ok && crypted)
        ok = addData("#" + std::to_string(checksum));
    if (ok && memoryopen)
    {
        memoryopen = false;
        return true;
    }
    if (!ok)
    {
        abandonSave();
        return false;
    }
    std::string why;
    if (!savefile.commit(why))
    {
        ZUNO_LOG(ERROR) << "ERROR: Can't save to file " << filename << ": " << why << std::endl;
        return false;
    }
    return true;
}

// Every third position holds a filler byte while the body is checksummed; a filler never reads as '#',
// which would end the checksummed part.
bool SaveLoad::writeCrypted(int c)
{
    if (!isOpen())
    {
        ZUNO_LOG(ERROR) << "ERROR: Can't write data to unopened savefile!" << std::endl;
        return false;
    }
    std::string bytes;
    scramble(c, bytes);
    if (!writeBytes(bytes.data(), bytes.size()))
    {
        ZUNO_LOG(ERROR) << "ERROR: Can't write data to savefile!" << std::endl;
        failed = true;
        return false;
    }
    return true;
}

void SaveLoad::scramble(int c, std::string& out)
{
    if (pos % 3 == 0 && calcchecksum)
    {
        int r = static_cast<int>(fillerSource()() % 255);
        while ((r ^ key(pos)) == '#')
            r = static_cast<int>(fillerSource()() % 255);
        out += static_cast<char>(r);
        checksum = (checksum + (r ^ key(pos))) % CHECKSUM_MODULUS;
        ++pos;
    }
    if (calcchecksum)
        checksum = (checksum + c) % CHECKSUM_MODULUS;
    out += static_cast<char>(c ^ key(pos));
    ++pos;
}

// The same bytes as scramble for each byte of data in turn. The key and the filler positions follow from
// the position alone, so that the loop compares as little as it can: a save writes every byte of the file
// here.
ZUNO_UNTRACED void SaveLoad::scrambleInto(const std::string& data, std::string& out)
{
    std::minstd_rand& fillers = fillerSource();
    const size_t start = out.size();
    // At most one filler byte per byte.
    out.resize(start + 2 * data.size());
    char* const to = &out[start];
    size_t length = 0;
    unsigned int at = pos;
    int sum = checksum;
    if (calcchecksum)
    {
        for (const char byte : data)
        {
            const int c = static_cast<signed char>(byte);
            if (at % 3 == 0)
            {
                int r = static_cast<int>(fillers() % 255);
                while ((r ^ key(at)) == '#')
                    r = static_cast<int>(fillers() % 255);
                to[length++] = static_cast<char>(r);
                sum = (sum + (r ^ key(at))) % CHECKSUM_MODULUS;
                ++at;
            }
            sum = (sum + c) % CHECKSUM_MODULUS;
            to[length++] = static_cast<char>(c ^ key(at++));
        }
    }
    else
    {
        for (const char byte : data)
            to[length++] = static_cast<char>(static_cast<signed char>(byte) ^ key(at++));
    }
    out.resize(start + length);
    pos = at;
    checksum = sum;
}

// Bytes up to the first '#' are checksummed, fillers included; the fillers are dropped, and everything
// from the '#' on is the checksum line.
std::vector<std::string> SaveLoad::decryptBody(const std::string& body)
{
    std::string text;
    long long sum = 0;
    calcchecksum = unscramble(body, text, sum);
    pos = static_cast<unsigned int>(body.size());
    checksum = static_cast<int>(sum % CHECKSUM_MODULUS);

    std::vector<std::string> records = splitLines(text);
    // A body without any line has no checksum to compare and is refused like a wrong one.
    const std::string stored = records.empty() ? std::string() : records.back().substr(1);
    const bool isnumber =
        !stored.empty() && stored.size() <= 9 && stored.find_first_not_of("0123456789") == std::string::npos;
    if (records.empty() || records.back()[0] != '#' || !isnumber || atol(stored.c_str()) != checksum)
    {
        ZUNO_LOG(DEBUG) << "ERROR: Savegame checksum mismatch: " << checksum << " <=> "
                        << RecordReader::printable(stored) << std::endl;
        ZUNO_LOG(ERROR) << "ERROR: Invalid savegame file!" << std::endl;
        return std::vector<std::string>();
    }
    records.pop_back();
    return records;
}

std::vector<std::string> SaveLoad::plainBody(const std::string& body)
{
    return splitLines(body);
}

bool SaveLoad::writeBytes(const char* data, size_t size)
{
    if (memoryopen)
    {
        memory->append(data, size);
        return true;
    }
    return savefile.append(data, size);
}

// A record holding a framing character would break the file apart, so it stops the save.
bool SaveLoad::writeRecords(const std::vector<std::string>& records)
{
    for (const std::string& record : records)
    {
        if (!isFramingSafe(record))
        {
            ZUNO_LOG(ERROR) << "ERROR: Save record holds a line end, '!' or '#': "
                            << RecordReader::printable(record) << std::endl;
            return false;
        }
        if (!addData(record))
            return false;
    }
    return true;
}

void SaveLoad::abandonSave()
{
    if (memoryopen)
    {
        memory->clear();
        memoryopen = false;
    }
    savefile.abandon();
}

bool SaveLoad::isOpen() const
{
    return savefile.isOpen() || memoryopen;
}

// The world's record must come first and every country must have exactly one record; only when all of
// them check out is anything applied.
bool SaveLoad::checkRecords(const std::vector<std::string>& records, Checked& accepted)
{
    World* world = Zuno::instance()->getWorld();
    if (!world)
    {
        ZUNO_LOG(ERROR) << "ERROR: There is no game to load into!" << std::endl;
        return false;
    }
    if (records.empty())
    {
        ZUNO_LOG(ERROR) << "ERROR: Invalid savegame file!" << std::endl;
        return false;
    }
    // What the writer refuses to write, the loader refuses to read: a game loaded from such a record
    // could never be saved again (a plain body keeps '!' and '#' in its lines).
    for (const std::string& record : records)
    {
        if (!isFramingSafe(record))
        {
            ZUNO_LOG(ERROR) << "ERROR: Save record holds a line end, '!' or '#': "
                            << RecordReader::printable(record) << std::endl;
            return false;
        }
    }
    // Each record is parsed once: the checked records are kept and applied as they are.
    accepted.lines = records.size();
    accepted.world = world->checkSaveRecord(records[0]);
    if (!accepted.world)
        return false;

    std::map<std::string, std::shared_ptr<Country::SaveRecord>>& found = accepted.countries;
    for (size_t i = 1; i < records.size(); ++i)
    {
        // A country record begins "*CODE,".
        const std::string code = records[i].substr(1, 3);
        Country* c = world->getCountry(code);
        if (!c)
        {
            ZUNO_LOG(ERROR) << "ERROR: Invalid country in saved file. Line read: "
                            << RecordReader::printable(records[i]) << std::endl;
            return false;
        }
        if (found.count(code) != 0)
        {
            ZUNO_LOG(ERROR) << "ERROR: Country " << code << " appears twice in saved file" << std::endl;
            return false;
        }
        std::shared_ptr<Country::SaveRecord> record = c->checkSaveRecord(records[i]);
        if (!record)
            return false;
        found[code] = std::move(record);
    }
    for (const auto& entry : world->getCountryList())
    {
        if (found.count(entry.first) == 0)
        {
            ZUNO_LOG(ERROR) << "ERROR: Country " << entry.first << " is missing in saved file" << std::endl;
            return false;
        }
    }
    return true;
}

// The loaded game runs, as after a resume.
void SaveLoad::applyRecords(const Checked& accepted)
{
    World* world = Zuno::instance()->getWorld();
    world->applySaveRecord(*accepted.world);
    for (const auto& entry : accepted.countries)
        world->getCountry(entry.first)->applySaveRecord(*entry.second);
    world->resume();
}

} // namespace ZUNO
