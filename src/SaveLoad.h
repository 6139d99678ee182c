#pragma once

#include "AtomicFile.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace ZUNO
{

// The save file: a plain header line, then the world's record and one record per country, scrambled with
// filler bytes and closed by a checksum (or plain). Lives for one "save" or "load" command.
class SaveLoad
{
public:
    SaveLoad();
    virtual ~SaveLoad();
    SaveLoad(const SaveLoad&) = delete;
    SaveLoad& operator=(const SaveLoad&) = delete;

    // Writes the whole game; the previous file is replaced only by a complete new one. Refused once the
    // game has ended. The pause state of the game is the same afterwards.
    bool save(const char* filename, bool crypted);
    // The same bytes as save writes, into contents instead of a file: for the fuzz targets, which save
    // thousands of times a second. contents is empty when the save fails.
    bool saveToString(std::string& contents, bool crypted);
    // Reads a saved game into the running world. Every record is checked before any is applied, so a
    // file that fails changes nothing, the pause state included.
    bool load(const char* filename);
    // The same from the contents of a file; name only appears in log lines.
    bool loadContents(const std::string& contents, const char* name);
    // The contents read from filename, with the history kept beside that file, as load does.
    bool loadFileContents(const std::string& contents, const char* filename);
    // Whether loadContents would take these contents, without changing anything. The records it accepts
    // are kept for applyChecked.
    bool checkContents(const std::string& contents, const char* name);
    // Loads what the last checkContents accepted, as loadContents would have; false when it accepted
    // nothing (or it was applied already).
    bool applyChecked();
    // Reads a whole regular file of at most MAX_FILE_SIZE bytes; false, with a log line, when that fails.
    static bool readFile(const char* filename, std::string& contents);

    // The steps of a save: open a temporary file beside filename (beside the file a link leads to) and
    // write the header; one record and its line end; the checksum line, then close and move the file into
    // place (or throw it away if any step failed). writeCrypted writes one scrambled body byte, with a filler
    // byte before it where due.
    bool startSave(const char* filename, bool crypted);
    bool addData(const std::string& data);
    bool finishSave();
    bool writeCrypted(int c);

    // The records of a scrambled or of a plain body (the text after the header line); an empty list when a
    // scrambled body holds no checksum line or its checksum does not match.
    std::vector<std::string> decryptBody(const std::string& body);
    std::vector<std::string> plainBody(const std::string& body);

    // The filler bytes come from a source of their own, seeded at random once per process; a seed makes
    // the next saves repeat their bytes.
    static void seedFillers(unsigned int seed);

public:
    // Limits of what a save file may hold, far above anything a real game reaches, so that no edited file
    // can make the loader or the game run out of memory, overflow a number or spin in a catch-up loop.
    static constexpr long MAX_FILE_SIZE = 8L * 1024 * 1024;
    // Clock readings, timestamps and the calendar, in milliseconds or seconds (about 300 years).
    static constexpr long long MAX_TICKS = 10000000000000LL;
    // Tick accumulators of the periodic checks never hold more than one period: a game day at speed 1.
    static constexpr long long MAX_CYCLE_TICKS = 24LL * 3600 * 1000;
    // A country's remaining work and population are bounded by its own rules' limits (CountryRules.h).
    // Levels, forces on the move, counts, attitudes and distances.
    static constexpr int MAX_LEVEL = 1000000;

protected:
    // Writes bytes to the open file (or the string of saveToString); apart so that a test can make writing
    // fail part-way.
    virtual bool writeBytes(const char* data, size_t size);

private:
    // Appends one scrambled body byte to out, with a filler byte before it where due.
    void scramble(int c, std::string& out);
    // Appends every byte of data so, as scramble would one at a time.
    void scrambleInto(const std::string& data, std::string& out);
    // Adds the records in order; false at the first that cannot be written.
    bool writeRecords(const std::vector<std::string>& records);
    // Closes and deletes the temporary file of a save that did not complete.
    void abandonSave();
    // The records of a file's contents; false, with a log line, when the header or the body is refused.
    bool readRecords(const std::string& contents, const char* name, std::vector<std::string>& records);
    struct Checked;
    // Checks every record against the world and keeps them, parsed, in accepted.
    bool checkRecords(const std::vector<std::string>& records, Checked& accepted);
    // Applies records that passed checkRecords.
    void applyRecords(const Checked& accepted);
    // A save is under way, to a file or to a string.
    bool isOpen() const;

private:
    AtomicFile savefile;
    // Set by saveToString: the save goes there, and no file is opened.
    std::string* memory = nullptr;
    bool memoryopen = false;
    bool crypted = true;
    unsigned int pos = 0;
    int checksum = 0;
    bool calcchecksum = false;

    // The save in progress: the file it replaces, and whether any write has failed.
    std::string filename;
    bool failed = false;
    // The bytes of the record being written.
    std::string line;
    // What the last checkContents accepted.
    std::unique_ptr<Checked> checked;
};

} // namespace ZUNO
