/*
 * Checks that a save writes the game's history to a second file beside it, and that a load reads
 * it back. The HistoryFileTest fixture gives each test a fresh temporary directory holding the
 * save path and the history path, then starts a game and steps it once. Tests then advance time
 * with step, save and load through SaveLoad, and compare the serialized history before and after.
 * A load must succeed whatever state the history file is in; when it cannot use the file, it falls
 * back to an empty history that resumes sampling on the next day.
 */
#include "HistoryFile.h"

#include "History.h"
#include "SaveLoad.h"
#include "World.h"
#include "support/StreamCapture.h"
#include "support/ZunoFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>

namespace ZUNO
{
namespace
{

namespace fs = std::filesystem;

// Steps that make one game day: in LoadBringsBackTheSavedHistory four of them give four samples,
// and three more bring the count to seven.
const long long DAY_TICKS = 21600;

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& contents)
{
    std::ofstream out(path, std::ios::binary);
    out << contents;
}

class HistoryFileTest : public ZunoFixture
{
protected:
    void SetUp() override
    {
        ZunoFixture::SetUp();
        // mkdtemp replaces the trailing XXXXXX in place, so the string's writable buffer is
        // passed, and afterwards it holds the created directory's name.
        std::string pattern = (fs::temp_directory_path() / "zuno-history-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        save = dir / "savegame.dat";
        historyfile = dir / "savegame.history";
        startGame("EUR");
        // A single tick before each test; EmptyHistoryRoundTrips saves right after it and gets no
        // samples back.
        step(1);
    }
    void TearDown() override
    {
        std::error_code ignored;
        // The error_code overload keeps a failed cleanup from throwing inside TearDown.
        fs::remove_all(dir, ignored);
        ZunoFixture::TearDown();
    }

    const History& history() { return world()->getHistory(); }
    bool saveGame() { return SaveLoad().save(save.c_str(), true); }
    bool loadGame() { return SaveLoad().load(save.c_str()); }
    // The whole history serialized, so two histories can be compared byte for byte.
    std::string historyBytes() { return history().toBytes(0, 0); }

    fs::path dir;
    fs::path save;
    fs::path historyfile;
};

TEST(HistoryFileName, SitsBesideTheSave)
{
    // When something precedes ".dat", it is swapped for ".history"; otherwise ".history" is
    // appended, so ".dat" alone becomes ".dat.history".
    EXPECT_EQ(HistoryFile::nameFor("savegame.dat"), "savegame.history");
    EXPECT_EQ(HistoryFile::nameFor("autosave.dat"), "autosave.history");
    EXPECT_EQ(HistoryFile::nameFor("dir/game"), "dir/game.history");
    EXPECT_EQ(HistoryFile::nameFor(".dat"), ".dat.history");
}

// The history comes back with its save; the game after the save is forgotten, and the next day follows on.
TEST_F(HistoryFileTest, LoadBringsBackTheSavedHistory)
{
    step(4 * DAY_TICKS);
    const std::string saved = historyBytes();
    // Built in a lambda so the save file's bytes are captured right after the save; EXPECT is used
    // because gtest's ASSERT macros return void and cannot sit in a lambda that returns a string.
    const std::string savefile = [&]
    {
        EXPECT_TRUE(saveGame());
        return readFile(save);
    }();
    EXPECT_TRUE(fs::exists(historyfile));
    // The save leaves no temporary history file behind.
    EXPECT_FALSE(fs::exists(dir / "savegame.history.tmp"));
    step(3 * DAY_TICKS);
    // Four days before the save plus three after it; the load must discard these seven samples.
    ASSERT_EQ(history().size(), 7u);

    ASSERT_TRUE(loadGame());
    EXPECT_EQ(historyBytes(), saved);
    EXPECT_EQ(readFile(save), savefile) << "the load leaves the save as it was";
    step(DAY_TICKS);
    // The four loaded samples plus the day just crossed, numbered straight on from the last saved
    // day.
    ASSERT_EQ(history().size(), 5u);
    EXPECT_EQ(history().at(4).day, history().at(3).day + 1);
}

// A whole game's history (a full history, about 1.7 MB) goes out with its save and comes back whole.
TEST_F(HistoryFileTest, FullHistoryRoundTrips)
{
    History& full = world()->getHistory();
    const long long now = world()->getWorldTime();
    full.restart();
    // Anchors the calendar MAX_SAMPLES - 1 days back, so that crossing one day per iteration puts
    // the last sample on the current world time.
    full.daysCrossed(now - (History::MAX_SAMPLES - 1) * History::SECONDS_PER_DAY);
    for (int i = 0; i < History::MAX_SAMPLES; ++i)
    {
        if (i > 0)
        {
            // For i == 0 the anchor day itself is recorded; every later iteration must cross
            // exactly one day.
            ASSERT_EQ(full.daysCrossed(now - (History::MAX_SAMPLES - 1 - i) * History::SECONDS_PER_DAY), 1);
        }
        History::Sample sample;
        sample.population = 8000000000LL - i;
        sample.nukes = i;
        sample.countries[0].population = 1000000LL * i;
        full.record(sample, 1);
    }
    ASSERT_EQ(full.size(), static_cast<size_t>(History::MAX_SAMPLES));
    const std::string saved = historyBytes();

    ASSERT_TRUE(saveGame());
    // A full history makes the history file larger than one MiB.
    EXPECT_GT(fs::file_size(historyfile), 1024u * 1024u);
    // Two days of play after the save, so a load that kept the live history would no longer match
    // saved.
    step(2 * DAY_TICKS);
    ASSERT_TRUE(loadGame());
    EXPECT_EQ(historyBytes(), saved);
}

// Whatever is wrong with the file beside the save, the load succeeds and the history starts at it.
TEST_F(HistoryFileTest, MissingStaleOrDamagedFileStartsTheHistoryAtTheLoad)
{
    step(4 * DAY_TICKS);
    ASSERT_TRUE(saveGame());
    const std::string good = readFile(historyfile);
    const std::string savefile = readFile(save);
    // Each case damages the history file in its own way and names text the load must log.
    const struct
    {
        const char* name;
        std::function<void()> spoil;
        const char* logged;
    } cases[] = {
        {"missing", [&] { fs::remove(historyfile); }, "No history file"},
        {"empty", [&] { writeFile(historyfile, ""); }, "not a history file"},
        {"truncated", [&] { writeFile(historyfile, good.substr(0, good.size() / 2)); }, "damaged"},
        {"one byte changed",
         [&]
         {
             std::string bad = good;
             // Flipping one bit in the middle keeps the file's length unchanged, unlike the
             // truncated case.
             bad[bad.size() / 2] ^= 0x10;
             writeFile(historyfile, bad);
         },
         "damaged"},
        {"of another save",
         [&]
         {
             // The same game saved a day later: its history no longer matches the older save.
             step(DAY_TICKS);
             ASSERT_TRUE(saveGame());
             // Puts back the older save file, leaving the history from the newer save beside it.
             writeFile(save, savefile);
         },
         "of another save"},
        {"a directory", [&] { fs::remove(historyfile), fs::create_directory(historyfile); }, "not used"},
        // Far beyond any real history: refused before it is read, whatever it holds.
        {"one byte over the size limit",
         [&] { writeFile(historyfile, good + std::string(8 * 1024 * 1024 + 1 - good.size(), '\0')); },
         "too large"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts again from the save and history written above, so one case's damage
        // does not carry into the next.
        writeFile(save, savefile);
        writeFile(historyfile, good);
        c.spoil();
        // Two days of live samples that the load must throw away.
        step(2 * DAY_TICKS);
        // Raised to INFO only for the load so that lower-level messages reach the captures; it is
        // set back to WARNING right after.
        Logger::setVerbosity(INFO);
        StreamCapture out(std::cout);
        StreamCapture err(std::cerr);
        ASSERT_TRUE(loadGame());
        Logger::setVerbosity(WARNING);
        // The expected text may go to either stream, so both captures are searched.
        EXPECT_NE((out.str() + err.str()).find(c.logged), std::string::npos) << out.str() << err.str();
        EXPECT_TRUE(history().empty());
        step(DAY_TICKS);
        EXPECT_EQ(history().size(), 1u);
        std::error_code ignored;
        // Removed after each case because the directory case would otherwise keep the next case's
        // writeFile from writing the history file.
        fs::remove_all(historyfile, ignored);
    }
}

// A history that cannot be written leaves the save standing, and the load then starts afresh.
TEST_F(HistoryFileTest, UnwritableHistoryDoesNotFailTheSave)
{
    step(2 * DAY_TICKS);
    // A non-empty directory in the history file's place cannot be replaced by a file.
    fs::create_directory(historyfile);
    writeFile(historyfile / "keep", "x");
    StreamCapture err(std::cerr);
    ASSERT_TRUE(saveGame());
    EXPECT_NE(err.str().find("Can't write the history"), std::string::npos);
    // The save still succeeds and leaves whatever occupies the history path as it was.
    EXPECT_TRUE(fs::exists(historyfile / "keep"));
    EXPECT_FALSE(fs::exists(dir / "savegame.history.tmp"));
}

// A saved game without any history (saved on its first day) round-trips as an empty one.
TEST_F(HistoryFileTest, EmptyHistoryRoundTrips)
{
    // Saved right after SetUp's single tick, before any day is crossed, so the written history is
    // empty.
    ASSERT_TRUE(saveGame());
    step(2 * DAY_TICKS);
    ASSERT_TRUE(loadGame());
    EXPECT_TRUE(history().empty());
    step(DAY_TICKS);
    EXPECT_EQ(history().size(), 1u);
}

} // namespace
} // namespace ZUNO
