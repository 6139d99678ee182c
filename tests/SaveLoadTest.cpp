#include "SaveLoad.h"

#include "AtomicFile.h"
#include "Config.h"
#include "Country.h"
#include "IClock.h"
#include "Missile.h"
#include "Random.h"
#include "RecordReader.h"
#include "Transit.h"
#include "World.h"
#include "support/CountryTestPeer.h"
#include "support/StreamCapture.h"
#include "support/WorldTestPeer.h"
#include "support/ZunoFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace ZUNO
{
namespace
{

namespace fs = std::filesystem;

// A save whose writes fail once a number of bytes has been written, as on a full disk.
class FailingSaveLoad final : public SaveLoad
{
public:
    explicit FailingSaveLoad(size_t budget) : budget(budget) {}

protected:
    bool writeBytes(const char* data, size_t size) override
    {
        if (size > budget)
            return false;
        budget -= size;
        return SaveLoad::writeBytes(data, size);
    }

private:
    size_t budget;
};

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

// The calendar month of a game date in UTC, as "Jan 2022".
std::string utcMonth(long long worldtime)
{
    const time_t t = static_cast<time_t>(worldtime);
    struct tm date = {};
    char text[32] = {};
    if (gmtime_r(&t, &date))
        strftime(text, sizeof(text), "%b %Y", &date);
    return text;
}

// Joins lines into a plain save file.
std::string plainFile(const std::vector<std::string>& records)
{
    std::string contents = "ZUNOV0.0.7/0.10N\n";
    for (const std::string& record : records)
        contents += record + "\n";
    return contents;
}

class SaveLoadTest : public ZunoFixture
{
protected:
    void SetUp() override
    {
        ZunoFixture::SetUp();
        std::string pattern = (fs::temp_directory_path() / "zuno-saveload-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "savegame.dat";
    }

    void TearDown() override
    {
        std::error_code ignored;
        if (!oldcwd.empty())
            fs::current_path(oldcwd, ignored);
        fs::remove_all(dir, ignored);
        ZunoFixture::TearDown();
    }

    // Every stored field of every country gets a value of its own (k keeps two states apart); the values
    // keep the processes' own rules, so that an update with no elapsed time changes nothing.
    void fillCountries(int k)
    {
        int i = 0;
        for (const auto& entry : world()->getCountryList())
        {
            Country& c = *entry.second;
            const int n = k + ++i;
            CountryTestPeer::fullname(c) = "Land " + std::to_string(n);
            CountryTestPeer::population(c) = 1000000LL * n + 7;
            CountryTestPeer::origpopulation(c) = 2000000LL * n + 11;
            CountryTestPeer::itlevel(c) = n + 1;
            CountryTestPeer::weaponlevel(c) = n + 2;
            CountryTestPeer::nuclearlevel(c) = n + 3;
            CountryTestPeer::growth(c) = 0.25f * n - 3.0f;
            CountryTestPeer::diplomacy(c)["USA"] = -n;
            CountryTestPeer::diplomacy(c)["AUS"] = n;
            CountryTestPeer::distance(c)["WAF"] = 10 * n;
            CountryTestPeer::starting(c) = n % 2 == 0;
            CountryTestPeer::instance(c) = true;
            CountryTestPeer::war(c).clear();
            if (entry.first != "USA")
                CountryTestPeer::war(c).push_back(world()->getCountry("USA"));
            if (n % 3 == 0 && entry.first != "BRA")
                CountryTestPeer::war(c).push_back(world()->getCountry("BRA"));
            CountryTestPeer::ishunting(c) = n % 2 == 1;
            CountryTestPeer::zunoit(c) = n + 4;
            CountryTestPeer::zunoweaponlevel(c) = n + 5;
            CountryTestPeer::zunonuclearlevel(c) = n + 6;
            CountryTestPeer::zunomaxweaponlevel(c) = n + 7;
            CountryTestPeer::zunomaxnukelevel(c) = n + 8;
            CountryTestPeer::warcount(c) = n + 9;
            CountryTestPeer::birthcount(c) = 0.125f * n;
            CountryTestPeer::discovertime(c) = 3000LL + n;
            CountryTestPeer::discovercount(c) = n + 10;
            CountryTestPeer::zunowarstarted(c) = 4000LL + n;
            CountryTestPeer::lastforcescheck(c) = 100LL + n;
            CountryTestPeer::lastwarcheck(c) = 200LL + n;
            CountryTestPeer::lastdiplomacycheck(c) = 300LL + n;
            CountryTestPeer::lastadvancecheck(c) = 400LL + n;
            CountryTestPeer::hackcounter(c) = 500000000000LL + n;
            CountryTestPeer::makecounter(c) = 600LL + n;
            CountryTestPeer::makenukecounter(c) = 700LL + n;
            CountryTestPeer::clonestarted(c) = 800LL + n;
            CountryTestPeer::lastzunowarcheck(c) = 900LL + n;
            CountryTestPeer::lastunveilcheck(c) = 1000LL + n;
            CountryTestPeer::unveiled(c) = n % 2 == 0;
            CountryTestPeer::radioactivity(c) = n + 11;
        }
    }

    // A game under way: time has passed, every country has its own state, ZUNO's and a country's armies
    // are on the move and missiles fly.
    void makeMidGame()
    {
        startGame("EUR");
        step(1000);
        step(25000);
        fillCountries(0);
        WorldTestPeer::discovered(*world()) = 5;
        for (const auto& move : {std::make_pair("EUR", "WAF"), std::make_pair("AUS", "BRA")})
        {
            Transit* transit = new Transit(move.first, move.second, 2, Transit::ZUNO);
            transit->initialize();
            WorldTestPeer::transits(*world()).push_back(transit);
        }
        Transit* human = new Transit("USA", "CAN", 3, Transit::HUMAN);
        human->initialize();
        WorldTestPeer::transits(*world()).push_back(human);
        Missile* missile = new Missile("RRU", "USA", 4, Transit::HUMAN);
        missile->initialize();
        world()->addMissile(missile);
        step(100);
    }

    // Everything the save file holds, as the records read.
    std::vector<std::string> records() const
    {
        std::vector<std::string> all(1, world()->getSaveString());
        for (const auto& entry : world()->getCountryList())
            all.push_back(entry.second->getSaveString());
        return all;
    }

    // Saves the current game with a plain body and returns its records, as a start for edited files.
    std::vector<std::string> savedRecords()
    {
        SaveLoad saver;
        EXPECT_TRUE(saver.save(file.c_str(), false));
        SaveLoad reader;
        std::string contents = readFile(file);
        return reader.plainBody(contents.substr(contents.find('\n') + 1));
    }

    fs::path dir;
    fs::path file;
    // Where a test that works in dir came from; TearDown goes back.
    fs::path oldcwd;
};

TEST_F(SaveLoadTest, ScrambledFileStartsWithTheHeaderAndEndsWithTheChecksumLine)
{
    makeMidGame();
    SaveLoad saver;
    ASSERT_TRUE(saver.save(file.c_str(), true));
    const std::string contents = readFile(file);
    ASSERT_EQ(contents.substr(0, 17), "ZUNOV0.0.7/0.10C\n");

    SaveLoad reader;
    const std::vector<std::string> read = reader.decryptBody(contents.substr(17));
    EXPECT_EQ(read, records());
    EXPECT_FALSE(fs::exists(dir / "savegame.dat.tmp"));
}

// The body's layout, which files of earlier games depend on: the byte at position p is scrambled with
// p % 100 + 1, and every third one, from the first on, is a filler; records end in '!'.
TEST_F(SaveLoadTest, ScrambledBodyKeepsItsLayout)
{
    makeMidGame();
    ASSERT_TRUE(SaveLoad().save(file.c_str(), true));
    const std::string body = readFile(file).substr(17);
    std::string text;
    for (const std::string& record : records())
        text += record + "!";
    ASSERT_GT(text.size(), 200u);
    for (size_t pos = 1; pos < 300; ++pos)
    {
        if (pos % 3 == 0)
            continue;
        SCOPED_TRACE(pos);
        EXPECT_EQ(static_cast<unsigned char>(body[pos]) ^ (pos % 100 + 1),
                  static_cast<unsigned char>(text[pos - pos / 3 - 1]));
    }
}

// Every stored field comes back, armies and missiles with their times, and the clock reading; fields the
// file does not hold keep their values, except a running building, which stops.
TEST_F(SaveLoadTest, RoundTripGivesBackTheSavedGame)
{
    makeMidGame();
    world()->pause();
    const std::vector<std::string> saved = records();
    const long long savedclock = clock()->getTime();
    const long long savedtime = world()->getTime();
    const Transit* transit = world()->getTransits().front();
    const long long savedstart = transit->starttimestamp;
    const long long savedend = transit->endtimestamp;
    const long long savedpopulation = country("CAN")->getPopulation();
    SaveLoad saver;
    ASSERT_TRUE(saver.save(file.c_str(), true));

    // The game goes on and changes everywhere.
    world()->resume();
    step(50000);
    fillCountries(40);
    for (Transit* transit : WorldTestPeer::transits(*world()))
        delete transit;
    WorldTestPeer::transits(*world()).clear();
    WorldTestPeer::discovered(*world()) = 9;
    Country* can = country("CAN");
    Country* eur = country("EUR");
    CountryTestPeer::knowsnuke(*can) = true;
    CountryTestPeer::buildcounter(*eur) = 12345;
    CountryTestPeer::zunomaxitlevel(*eur) = 77;
    ASSERT_NE(records(), saved);

    SaveLoad loader;
    ASSERT_TRUE(loader.load(file.c_str()));
    EXPECT_EQ(records(), saved);
    EXPECT_EQ(clock()->getTime(), savedclock);
    EXPECT_EQ(world()->getTime(), savedtime);
    EXPECT_FALSE(world()->isPaused());
    EXPECT_EQ(world()->getUnveilCount(), 5);

    ASSERT_EQ(world()->getTransits().size(), 3u);
    const Transit* first = world()->getTransits().front();
    EXPECT_EQ(first->from, eur);
    EXPECT_EQ(first->to, country("WAF"));
    EXPECT_EQ(first->amount, 2);
    EXPECT_EQ(first->owner, Transit::ZUNO);
    EXPECT_EQ(first->starttimestamp, savedstart);
    EXPECT_EQ(first->endtimestamp, savedend);
    EXPECT_EQ(world()->getTransits().back()->owner, Transit::HUMAN);
    ASSERT_EQ(world()->getMissiles().size(), 1u);
    EXPECT_EQ(world()->getMissiles().front()->getSaveCode(), 'M');
    EXPECT_EQ(world()->getMissiles().front()->to, country("USA"));

    EXPECT_EQ(can->getPopulation(), savedpopulation);
    EXPECT_EQ(CountryTestPeer::war(*can).size(), 1u);
    EXPECT_EQ(CountryTestPeer::war(*can).front(), country("USA"));
    EXPECT_TRUE(CountryTestPeer::knowsnuke(*can));
    EXPECT_EQ(CountryTestPeer::buildcounter(*eur), 0);
    EXPECT_EQ(CountryTestPeer::zunomaxitlevel(*eur), 0);
}

TEST_F(SaveLoadTest, TwoSavesOfOneGameDifferInFillerBytesAndBothLoad)
{
    makeMidGame();
    world()->pause();
    const std::vector<std::string> saved = records();
    SaveLoad::seedFillers(1);
    ASSERT_TRUE(SaveLoad().save((dir / "one.dat").c_str(), true));
    SaveLoad::seedFillers(2);
    ASSERT_TRUE(SaveLoad().save((dir / "two.dat").c_str(), true));
    const std::string one = readFile(dir / "one.dat");
    const std::string two = readFile(dir / "two.dat");
    EXPECT_NE(one, two);
    // The checksum lines at the end differ with the fillers.
    for (size_t i = 17; i + 8 < std::min(one.size(), two.size()); ++i)
    {
        if ((i - 17) % 3 != 0)
        {
            EXPECT_EQ(one[i], two[i]) << "data byte " << i;
        }
    }

    for (const char* name : {"one.dat", "two.dat"})
    {
        fillCountries(40);
        ASSERT_TRUE(SaveLoad().load((dir / name).c_str())) << name;
        world()->pause();
        EXPECT_EQ(records(), saved) << name;
    }

    // The same seed gives the same fillers, byte for byte.
    SaveLoad::seedFillers(1);
    ASSERT_TRUE(SaveLoad().save((dir / "again.dat").c_str(), true));
    EXPECT_TRUE(readFile(dir / "again.dat") == one);
}

// The fillers draw from a source of their own: a save, scrambled or plain, leaves the game's own random
// draws where they were, so saving never changes how the game goes on.
TEST_F(SaveLoadTest, SavingLeavesTheGamesRandomDrawsAlone)
{
    makeMidGame();
    for (const bool crypted : {true, false})
    {
        Random::seed(11);
        std::vector<int> expected;
        for (int i = 0; i < 4; ++i)
            expected.push_back(Random::draw());
        Random::seed(11);
        ASSERT_TRUE(SaveLoad().save(file.c_str(), crypted));
        std::vector<int> drawn;
        for (int i = 0; i < 4; ++i)
            drawn.push_back(Random::draw());
        EXPECT_EQ(drawn, expected) << (crypted ? "scrambled" : "plain");
    }
}

// Any changed byte of a scrambled body, filler or data, or a changed digit of the stored checksum is found.
TEST_F(SaveLoadTest, ChangedByteOrChecksumDigitFailsTheLoad)
{
    makeMidGame();
    ASSERT_TRUE(SaveLoad().save(file.c_str(), true));
    const std::string good = readFile(file);
    const size_t body = 17;
    struct Case
    {
        const char* what;
        size_t at;
    };
    const Case cases[] = {
        {"first data byte", body + 1},
        {"filler byte", body + 3},
        {"data byte in the middle", body + (good.size() - body) / 2 / 3 * 3 + 2},
        {"last checksum digit", good.size() - 2},
    };
    fillCountries(40);
    const std::vector<std::string> before = records();
    for (const Case& c : cases)
    {
        std::string bad = good;
        bad[c.at] = static_cast<char>(bad[c.at] ^ 1);
        writeFile(file, bad);
        StreamCapture errors(std::cerr);
        EXPECT_FALSE(SaveLoad().load(file.c_str())) << c.what;
        EXPECT_NE(errors.str().find("ERROR: Invalid savegame file!"), std::string::npos) << c.what;
        EXPECT_EQ(records(), before) << c.what;
    }
}

TEST_F(SaveLoadTest, PlainBodyHoldsTheRecordsAsLinesAndLoads)
{
    makeMidGame();
    world()->pause();
    const std::vector<std::string> saved = records();
    ASSERT_TRUE(SaveLoad().save(file.c_str(), false));
    std::string expected = "ZUNOV0.0.7/0.10N\n";
    for (const std::string& record : saved)
        expected += record + "\n";
    const std::string contents = readFile(file);
    EXPECT_EQ(contents, expected);

    // The other letters of the two readers, and line ends with carriage returns.
    const std::string crlf = "ZUNOV0.0.7/0.10d\r\n" + contents.substr(17);
    for (const std::string& variant : {contents, crlf})
    {
        fillCountries(40);
        writeFile(file, variant);
        ASSERT_TRUE(SaveLoad().load(file.c_str()));
        world()->pause();
        EXPECT_EQ(records(), saved);
    }
}

TEST_F(SaveLoadTest, ScrambledBodyIsAlsoReadWithTheLetterD)
{
    makeMidGame();
    world()->pause();
    const std::vector<std::string> saved = records();
    ASSERT_TRUE(SaveLoad().save(file.c_str(), true));
    std::string contents = readFile(file);
    contents[15] = 'D';
    writeFile(file, contents);
    fillCountries(40);
    ASSERT_TRUE(SaveLoad().load(file.c_str()));
    world()->pause();
    EXPECT_EQ(records(), saved);
}

TEST_F(SaveLoadTest, HeaderFailuresAreLoggedAndChangeNothing)
{
    makeMidGame();
    ASSERT_TRUE(SaveLoad().save(file.c_str(), true));
    const std::string body = readFile(file).substr(17);
    struct Case
    {
        std::string contents;
        std::string error;
    };
    const Case cases[] = {
        {"ZUNAV0.0.7/0.10C\n" + body, "ERROR: Invalid file format, " + file.string() +
                                          " is not a ZUNO save file! Header: ZUNAV0.0.7/0.10C"},
        {"", "ERROR: Invalid file format, " + file.string() + " is not a ZUNO save file! Header: "},
        {"ZUNO" + std::string(9000, 'C') + "\n" + body, "is not a ZUNO save file!"},
        {"ZUNOV0.0.7/0.10X\n" + body,
         "ERROR: Unknown encryption in savegame file, header: 'ZUNOV0.0.7/0.10X'"},
        {"ZUNO\n" + body, "ERROR: Unknown encryption in savegame file, header: 'ZUNO'"},
    };
    const std::vector<std::string> before = records();
    for (const Case& c : cases)
    {
        writeFile(file, c.contents);
        StreamCapture errors(std::cerr);
        EXPECT_FALSE(SaveLoad().load(file.c_str())) << c.error;
        EXPECT_NE(errors.str().find(c.error), std::string::npos) << errors.str();
        EXPECT_EQ(records(), before);
        EXPECT_FALSE(world()->isPaused());
    }

    StreamCapture errors(std::cerr);
    EXPECT_FALSE(SaveLoad().load((dir / "none.dat").c_str()));
    EXPECT_NE(errors.str().find("ERROR: Can't open " + (dir / "none.dat").string() + " for reading!"),
              std::string::npos);
}

TEST_F(SaveLoadTest, UnknownCountryLineStopsTheLoadAndKeepsThePauseState)
{
    makeMidGame();
    std::vector<std::string> lines = savedRecords();
    lines.insert(lines.begin() + 3,
                 "*XXX,Nowhere,1,1,1,1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,*");
    writeFile(file, plainFile(lines));
    fillCountries(40);
    const std::vector<std::string> before = records();
    for (const bool paused : {false, true})
    {
        if (paused)
            world()->pause();
        StreamCapture errors(std::cerr);
        EXPECT_FALSE(SaveLoad().load(file.c_str()));
        EXPECT_NE(errors.str().find("ERROR: Invalid country in saved file. Line read: *XXX,Nowhere,"),
                  std::string::npos);
        EXPECT_EQ(world()->isPaused(), paused);
        EXPECT_EQ(records(), before);
    }
}

// A file that is good up to a late record leaves the game exactly as it was: the world, every country,
// the armies and missiles in flight, the clock and the pause state.
TEST_F(SaveLoadTest, LoadFailingHalfWayLeavesTheGameUnchanged)
{
    makeMidGame();
    std::vector<std::string> lines = savedRecords();
    ASSERT_EQ(lines.size(), 19u);
    lines[17] = lines[17].replace(lines[17].find(",1,"), 3, ",x,");
    writeFile(file, plainFile(lines));

    fillCountries(40);
    step(700);
    for (const bool paused : {false, true})
    {
        if (paused)
            world()->pause();
        const std::vector<std::string> before = records();
        const Transit* transit = world()->getTransits().front();
        const long long time = world()->getTime();
        StreamCapture errors(std::cerr);
        EXPECT_FALSE(SaveLoad().load(file.c_str()));
        EXPECT_NE(errors.str().find("ERROR: Invalid COUNTRY save string in USA"), std::string::npos)
            << errors.str();
        EXPECT_EQ(records(), before);
        EXPECT_EQ(world()->getTransits().front(), transit);
        EXPECT_EQ(world()->getTime(), time);
        EXPECT_EQ(world()->isPaused(), paused);
    }
}

// Edited and damaged files: each is refused with a log line and the game stays as it was.
TEST_F(SaveLoadTest, HostileFilesAreRefusedAndChangeNothing)
{
    makeMidGame();
    const std::vector<std::string> good = savedRecords();
    ASSERT_EQ(good.size(), 19u);
    const std::string world0 = good[0];
    const std::string aus = good[1];
    // AUS's daily forces check as saved: the update after the arranged state has moved it on.
    const std::string forcescheck =
        "," + std::to_string(CountryTestPeer::lastforcescheck(*country("AUS"))) + ",";
    auto replaced = [](std::string text, const std::string& from, const std::string& to)
    {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case
    {
        const char* what;
        std::function<void(std::vector<std::string>&)> edit;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"no line at all", [](std::vector<std::string>& r) { r.clear(); }, "ERROR: Invalid savegame file!"},
        {"truncated country record",
         [&](std::vector<std::string>& r) { r[1] = aus.substr(0, aus.size() / 2); },
         "ERROR: Invalid save string: '*AUS,"},
        {"truncated world record", [&](std::vector<std::string>& r) { r[0] = world0.substr(0, 20); },
         "ERROR: Invalid WORLD save string"},
        {"missing field", [&](std::vector<std::string>& r) { r[1] = replaced(aus, ",12,*", ",*"); },
         "ERROR: Invalid COUNTRY save string in AUS"},
        {"extra field", [&](std::vector<std::string>& r) { r[1] = replaced(aus, ",*", ",0,*"); },
         "ERROR: Invalid COUNTRY save string in AUS"},
        {"text after the end mark", [&](std::vector<std::string>& r) { r[0] = world0 + ",1,*"; },
         "ERROR: Invalid WORLD save string: text after the end mark"},
        {"non-numeric population",
         [&](std::vector<std::string>& r) { r[1] = replaced(aus, ",1000", ",x1000"); },
         "population is not a number"},
        {"overflowing number",
         [&](std::vector<std::string>& r) { r[1] = replaced(aus, ",1000", ",99999999999999999999999"); },
         "population is not a number"},
        {"number out of range", [&](std::vector<std::string>& r) { r[1] = replaced(aus, ",1000", ",-1000"); },
         "population is out of range"},
        {"growth that is no number",
         [&](std::vector<std::string>& r) { r[1] = replaced(aus, ",-2.75,", ",nan,"); },
         "growth is not a number"},
        {"transit to no country",
         [&](std::vector<std::string>& r) { r[0] = replaced(world0, ":WAF:", ":XXX:"); }, "no country XXX"},
        {"missile from no country",
         [&](std::vector<std::string>& r) { r[0] = replaced(world0, "MRRU", "MXXX"); }, "no country XXX"},
        {"armies in transit beyond the limit together",
         [&](std::vector<std::string>& r)
         { r[0] = replaced(replaced(world0, ":WAF:2:Z:", ":WAF:600000:Z:"), ":BRA:2:Z:", ":BRA:600000:Z:"); },
         "armies in transit are out of range: 1200003 weapons"},
        {"missile among the armies",
         [&](std::vector<std::string>& r) { r[0] = replaced(world0, "transit/T", "transit/M"); },
         "ERROR: Invalid save string!"},
        {"war with no country",
         [&](std::vector<std::string>& r) { r[1] = replaced(aus, "war/USA", "war/XXX"); },
         "war with no other country: 'war/XXX'"},
        {"war with itself", [&](std::vector<std::string>& r) { r[1] = replaced(aus, "war/USA", "war/AUS"); },
         "war with no other country: 'war/AUS'"},
        {"attitude toward no country",
         [&](std::vector<std::string>& r) { r[1] = replaced(aus, "dipl/USA", "dipl/XXX"); },
         "entry for no country"},
        {"accumulator beyond one period",
         [&](std::vector<std::string>& r) { r[1] = replaced(aus, forcescheck, ",999999999999,"); },
         "lastforcescheck is out of range"},
        {"paused longer than the game ran",
         [&](std::vector<std::string>& r)
         {
             std::vector<std::string> fields = RecordReader::split(world0, ',');
             fields[2] = std::to_string(std::stoll(fields[0].substr(1)) + 1);
             r[0] = fields[0];
             for (size_t i = 1; i < fields.size(); ++i)
                 r[0] += "," + fields[i];
         },
         "pausedtime is out of range"},
        {"clock far beyond the last update",
         [&](std::vector<std::string>& r)
         { r[0] = world0.substr(0, world0.rfind(',', world0.size() - 3)) + ",999999999999,*"; },
         "clock reading is out of range"},
        {"country record with another code",
         [&](std::vector<std::string>& r) { r[1] = replaced(aus, "*AUS,", "*AUSX,"); }, "code 'AUSX'"},
        {"name with a control character",
         [&](std::vector<std::string>& r) { r[1] = replaced(aus, "Land 1", "Land\t1"); },
         "fullname holds a character that is not printable"},
        {"name holding the end of a record",
         [&](std::vector<std::string>& r) { r[1] = replaced(aus, "Land 1", "Land !1"); },
         "ERROR: Save record holds a line end, '!' or '#': *AUS,Land !1,"},
        {"name holding the checksum mark",
         [&](std::vector<std::string>& r) { r[1] = replaced(aus, "Land 1", "Land #1"); },
         "ERROR: Save record holds a line end, '!' or '#': *AUS,Land #1,"},
        {"enormous name",
         [&](std::vector<std::string>& r) { r[1] = replaced(aus, "Land 1", std::string(1000000, 'L')); },
         "fullname has no fitting length"},
        {"country missing", [](std::vector<std::string>& r) { r.pop_back(); },
         "ERROR: Country WAF is missing in saved file"},
        {"country twice", [&](std::vector<std::string>& r) { r.push_back(aus); },
         "ERROR: Country AUS appears twice"},
        {"world record not first", [](std::vector<std::string>& r) { std::swap(r[0], r[1]); },
         "ERROR: Invalid save string!"},
    };

    fillCountries(40);
    const std::vector<std::string> before = records();
    for (const Case& c : cases)
    {
        std::vector<std::string> lines = good;
        c.edit(lines);
        writeFile(file, plainFile(lines));
        StreamCapture errors(std::cerr);
        EXPECT_FALSE(SaveLoad().load(file.c_str())) << c.what;
        EXPECT_NE(errors.str().find(c.error), std::string::npos) << c.what << ": " << errors.str();
        EXPECT_EQ(records(), before) << c.what;
        EXPECT_FALSE(world()->isPaused()) << c.what;
    }
}

TEST_F(SaveLoadTest, EmptyScrambledBodyAndOversizedFileAreRefused)
{
    startGame("EUR");
    struct Case
    {
        const char* what;
        std::string contents;
        std::string error;
    };
    const Case cases[] = {
        {"no body", "ZUNOV0.0.7/0.10C\n", "ERROR: Invalid savegame file!"},
        {"only line ends", "ZUNOV0.0.7/0.10C\n" + std::string(10, '\n'), "ERROR: Invalid savegame file!"},
        {"file beyond the size limit",
         "ZUNOV0.0.7/0.10N\n" + std::string(static_cast<size_t>(SaveLoad::MAX_FILE_SIZE), 'W'),
         "is too large for a save file!"},
    };
    for (const Case& c : cases)
    {
        writeFile(file, c.contents);
        StreamCapture errors(std::cerr);
        EXPECT_FALSE(SaveLoad().load(file.c_str())) << c.what;
        EXPECT_NE(errors.str().find(c.error), std::string::npos) << c.what << ": " << errors.str();
    }
}

// The size limit takes a file of exactly MAX_FILE_SIZE bytes, which is then judged by its contents; one byte
// more is refused unread, by the file reader and by the load alike.
TEST_F(SaveLoadTest, FileOfExactlyTheSizeLimitIsReadAndOneByteMoreIsNot)
{
    startGame("EUR");
    const std::string header = "ZUNOV0.0.7/0.10N\n";
    const size_t limit = static_cast<size_t>(SaveLoad::MAX_FILE_SIZE);
    for (const size_t size : {limit, limit + 1})
    {
        SCOPED_TRACE(size);
        const bool fits = size == limit;
        writeFile(file, header + std::string(size - header.size(), 'W'));
        ASSERT_EQ(fs::file_size(file), size);

        std::string contents;
        std::string why;
        AtomicFile::ReadFailure failure = AtomicFile::READ_ERROR;
        EXPECT_EQ(AtomicFile::read(file.string(), SaveLoad::MAX_FILE_SIZE, contents, why, &failure), fits);
        EXPECT_EQ(failure, fits ? AtomicFile::READ_OK : AtomicFile::TOO_LARGE);
        EXPECT_EQ(contents.size(), fits ? size : 0u);

        StreamCapture errors(std::cerr);
        contents = "left over";
        EXPECT_EQ(SaveLoad::readFile(file.c_str(), contents), fits);
        EXPECT_EQ(contents.size(), fits ? size : 0u);
        EXPECT_FALSE(SaveLoad().load(file.c_str()));
        EXPECT_EQ(errors.str().find("too large") != std::string::npos, !fits) << errors.str();
    }
}

// A save that fails at any point leaves the previous file as it was and no temporary file behind.
TEST_F(SaveLoadTest, InterruptedSaveKeepsTheOldFile)
{
    makeMidGame();
    ASSERT_TRUE(SaveLoad().save(file.c_str(), true));
    const std::string old = readFile(file);
    step(5000);
    fillCountries(40);

    // The size this save would have: with the same fillers, every attempt writes the same bytes.
    SaveLoad::seedFillers(7);
    ASSERT_TRUE(SaveLoad().save((dir / "probe.dat").c_str(), true));
    const size_t size = fs::file_size(dir / "probe.dat");
    for (const size_t budget : {size_t(0), size_t(16), size_t(17), size / 2, size - 8, size - 2, size - 1})
    {
        for (const bool paused : {false, true})
        {
            if (paused)
                world()->pause();
            else if (world()->isPaused())
                world()->resume();
            SaveLoad::seedFillers(7);
            FailingSaveLoad saver(budget);
            StreamCapture errors(std::cerr);
            EXPECT_FALSE(saver.save(file.c_str(), true)) << budget;
            EXPECT_NE(errors.str().find("ERROR: Can't write data to savefile!"), std::string::npos) << budget;
            EXPECT_TRUE(readFile(file) == old) << budget;
            EXPECT_FALSE(fs::exists(dir / "savegame.dat.tmp")) << budget;
            EXPECT_EQ(world()->isPaused(), paused) << budget;
        }
    }
    world()->resume();

    // Places the file cannot go: a directory that does not exist, a name taken by a directory.
    StreamCapture errors(std::cerr);
    EXPECT_FALSE(SaveLoad().save((dir / "missing" / "savegame.dat").c_str(), true));
    EXPECT_FALSE(fs::exists(dir / "missing"));
    fs::create_directory(dir / "taken");
    EXPECT_FALSE(SaveLoad().save((dir / "taken").c_str(), true));
    EXPECT_TRUE(fs::is_directory(dir / "taken"));
    EXPECT_FALSE(fs::exists(dir / "taken.tmp"));
    EXPECT_NE(errors.str().find("ERROR: Can't save to file " + (dir / "missing" / "savegame.dat").string()),
              std::string::npos);

    ASSERT_TRUE(SaveLoad().load(file.c_str()));
}

// A save through a link writes the file the link leads to, byte for byte what a save to that name would
// write, and keeps its history beside the link's name; a FIFO or a directory is neither saved over nor
// loaded from, and the game stays as it was.
TEST_F(SaveLoadTest, SaveFollowsLinksAndOtherFilesAreLeftAlone)
{
    makeMidGame();
    world()->pause();
    fs::create_directory(dir / "saves");
    fs::create_symlink("saves/real.dat", dir / "linked.dat");
    SaveLoad::seedFillers(3);
    ASSERT_TRUE(SaveLoad().save(file.c_str(), true));
    SaveLoad::seedFillers(3);
    ASSERT_TRUE(SaveLoad().save((dir / "linked.dat").c_str(), true));
    EXPECT_TRUE(fs::is_symlink(dir / "linked.dat"));
    EXPECT_EQ(fs::read_symlink(dir / "linked.dat"), "saves/real.dat");
    EXPECT_TRUE(readFile(dir / "saves" / "real.dat") == readFile(file));
    EXPECT_FALSE(fs::exists(dir / "saves" / "real.dat.tmp"));
    EXPECT_TRUE(fs::is_regular_file(dir / "linked.history"));
    const std::vector<std::string> saved = records();
    fillCountries(40);
    ASSERT_TRUE(SaveLoad().load((dir / "linked.dat").c_str()));
    EXPECT_EQ(records(), saved);

    ASSERT_EQ(mkfifo((dir / "pipe.dat").c_str(), 0666), 0);
    const bool paused = world()->isPaused();
    struct Case
    {
        const char* name;
        const char* why;
    };
    for (const Case& c : {Case{"pipe.dat", "not a regular file"}, Case{"saves", "is a directory"}})
    {
        const std::string path = (dir / c.name).string();
        const fs::file_type type = fs::symlink_status(path).type();
        StreamCapture errors(std::cerr);
        EXPECT_FALSE(SaveLoad().save(path.c_str(), true)) << c.name;
        EXPECT_NE(errors.str().find("ERROR: Can't save to file " + path + ": " + c.why + "\n"),
                  std::string::npos)
            << errors.str();
        EXPECT_FALSE(SaveLoad().load(path.c_str())) << c.name;
        EXPECT_NE(errors.str().find("ERROR: Can't load " + path + ": " + c.why + "\n"), std::string::npos)
            << errors.str();
        EXPECT_EQ(fs::symlink_status(path).type(), type) << c.name;
        EXPECT_FALSE(fs::exists(path + ".tmp")) << c.name;
        EXPECT_EQ(records(), saved);
        EXPECT_EQ(world()->isPaused(), paused);
    }
    EXPECT_FALSE(fs::exists(dir / "pipe.history"));
}

// A save into a string holds the bytes that the file would, with the same draws for the filler bytes; one
// that fails part-way leaves the string empty.
TEST_F(SaveLoadTest, SaveToStringWritesTheFileBytes)
{
    makeMidGame();
    for (const bool crypted : {true, false})
    {
        SaveLoad::seedFillers(11);
        ASSERT_TRUE(SaveLoad().save(file.c_str(), crypted));
        SaveLoad::seedFillers(11);
        std::string contents = "left over";
        ASSERT_TRUE(SaveLoad().saveToString(contents, crypted));
        EXPECT_TRUE(contents == readFile(file)) << crypted;
        EXPECT_TRUE(SaveLoad().loadContents(contents, "memory")) << crypted;

        FailingSaveLoad saver(contents.size() / 2);
        StreamCapture errors(std::cerr);
        EXPECT_FALSE(saver.saveToString(contents, crypted));
        EXPECT_TRUE(contents.empty()) << crypted;
    }
    // No file of any kind (the save, its temporary file, its history) went to the working directory.
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::current_path()))
        EXPECT_NE(entry.path().filename().string().rfind("(memory)", 0), 0u) << entry.path();
}

TEST_F(SaveLoadTest, SaveKeepsThePauseState)
{
    makeMidGame();
    ASSERT_TRUE(SaveLoad().save(file.c_str(), true));
    EXPECT_FALSE(world()->isPaused());
    world()->pause();
    ASSERT_TRUE(SaveLoad().save(file.c_str(), true));
    EXPECT_TRUE(world()->isPaused());
}

TEST_F(SaveLoadTest, StaleTemporaryFileDoesNotStopASave)
{
    makeMidGame();
    writeFile(dir / "savegame.dat.tmp", "left over from a save that was cut short");
    ASSERT_TRUE(SaveLoad().save(file.c_str(), true));
    EXPECT_FALSE(fs::exists(dir / "savegame.dat.tmp"));
    EXPECT_TRUE(SaveLoad().load(file.c_str()));
}

// Once the game is lost, won or at its end of time, a save would replace the last good game with one that
// ends as soon as it is loaded.
TEST_F(SaveLoadTest, EndedGameIsNotSaved)
{
    struct Case
    {
        const char* what;
        std::function<void(World&)> end;
    };
    const Case cases[] = {
        {"lost",
         [](World& w)
         {
             for (const auto& entry : w.getCountryList())
                 CountryTestPeer::instance(*entry.second) = false;
         }},
        {"won",
         [](World& w)
         {
             for (const auto& entry : w.getCountryList())
                 CountryTestPeer::population(*entry.second) = 0;
         }},
        {"end of time", [](World& w) { WorldTestPeer::worldtime(w) = Config::ARMAGEDDON_DATE; }},
    };
    for (const Case& c : cases)
    {
        TearDown();
        SetUp();
        makeMidGame();
        ASSERT_TRUE(SaveLoad().save(file.c_str(), true));
        const std::string old = readFile(file);
        c.end(*world());
        step(100);
        const int ends = ui()->gameovers + ui()->wins + ui()->armageddons;
        StreamCapture errors(std::cerr);
        EXPECT_FALSE(SaveLoad().save(file.c_str(), true)) << c.what;
        EXPECT_NE(errors.str().find("ERROR: The game has ended"), std::string::npos) << c.what;
        EXPECT_TRUE(readFile(file) == old) << c.what;
        // Refused before the pause: no further update tells the player of the end once more.
        EXPECT_EQ(ui()->gameovers + ui()->wins + ui()->armageddons, ends) << c.what;
    }
}

// The game a load replaces takes its end and the cause of its last loss along: the loaded game tells its
// own end, and names no cause until it loses an instance itself.
TEST_F(SaveLoadTest, ALoadForgetsTheEndAndTheLossOfTheReplacedGame)
{
    oldcwd = fs::current_path();
    fs::current_path(dir);
    makeMidGame();
    ASSERT_TRUE(driver()->parseCommand("save"));
    driver()->noteInstanceLoss("EUR", "the last backdoor was found");
    driver()->gameOver();
    ASSERT_TRUE(driver()->parseCommand("load"));
    EXPECT_EQ(driver()->getLossCause(), "");
    driver()->gameOver();
    EXPECT_EQ(ui()->gameovers, 2);
}

// The commands work on "savegame.dat" in the working directory and answer the player in one line.
TEST_F(SaveLoadTest, SaveAndLoadCommandsAnswerThePlayer)
{
    oldcwd = fs::current_path();
    fs::current_path(dir);
    makeMidGame();

    EXPECT_TRUE(driver()->parseCommand("save"));
    EXPECT_EQ(ui()->messages.back(), "INFO: Game saved");
    ASSERT_TRUE(fs::exists(dir / "savegame.dat"));
    EXPECT_EQ(readFile(dir / "savegame.dat").substr(0, 17), "ZUNOV0.0.7/0.10C\n");
    world()->pause();
    const std::vector<std::string> saved = records();
    world()->resume();

    fillCountries(40);
    EXPECT_TRUE(driver()->parseCommand("load now please"));
    EXPECT_EQ(ui()->messages.back(), "INFO: Game loaded");
    world()->pause();
    EXPECT_EQ(records(), saved);
    world()->resume();

    // Once the game is lost, the last good save stays.
    const std::string good = readFile(dir / "savegame.dat");
    for (const auto& entry : world()->getCountryList())
        CountryTestPeer::instance(*entry.second) = false;
    step(100);
    EXPECT_FALSE(driver()->parseCommand("save"));
    EXPECT_EQ(ui()->messages.back(), "ERROR: Save failed");
    EXPECT_TRUE(readFile(dir / "savegame.dat") == good);

    fs::remove(dir / "savegame.dat");
    EXPECT_FALSE(driver()->parseCommand("load"));
    EXPECT_EQ(ui()->messages.back(), "ERROR: Load failed");
}

// The autosave: the driver keeps the running game beside the save before a load replaces it.
class AutosaveTest : public SaveLoadTest
{
protected:
    void SetUp() override
    {
        SaveLoadTest::SetUp();
        oldcwd = fs::current_path();
        fs::current_path(dir);
        driver()->setAutosaveFile(Config::AUTOSAVEFILE);
        autosave = dir / "autosave.dat";
    }

    // The records of the running game, taken while it stands still.
    std::vector<std::string> pausedRecords()
    {
        const bool waspaused = world()->isPaused();
        world()->pause();
        std::vector<std::string> all = records();
        if (!waspaused)
            world()->resume();
        return all;
    }

    fs::path autosave;
};

// A load keeps the game it replaces; "load autosave" brings it back; the save itself is never touched. A
// second load right after the first keeps the first replaced game instead of the one just loaded.
TEST_F(AutosaveTest, LoadKeepsTheReplacedGameAndLoadAutosaveBringsItBack)
{
    makeMidGame();
    ASSERT_TRUE(driver()->parseCommand("save"));
    const std::string save = readFile(file);
    const std::vector<std::string> saved = pausedRecords();
    step(5000);
    fillCountries(40);
    const std::vector<std::string> played = pausedRecords();
    const std::string kept = "INFO: The running game was kept in " + autosave.string();
    const std::string stays = "INFO: The game before the last load stays in " + autosave.string();

    struct Case
    {
        const char* command;
        std::vector<std::string> answer;
        const std::vector<std::string>* game;
        const std::vector<std::string>* autosaved;
        long long stepafter;
    };
    const Case cases[] = {
        {"load", {kept, "INFO: Game loaded"}, &saved, &played, 1000},
        // The loaded game has run less than a game day: the played one stays in the autosave.
        {"load", {stays, "INFO: Game loaded"}, &saved, &played, 1000},
        {"load autosave", {stays, "INFO: Game loaded"}, &played, &played, 30000},
        // A game day later the running game is a game of its own and is kept.
        {"load", {kept, "INFO: Game loaded"}, &saved, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        ui()->messages.clear();
        const std::vector<std::string> before = pausedRecords();
        EXPECT_TRUE(driver()->parseCommand(c.command));
        EXPECT_EQ(ui()->messages, c.answer);
        EXPECT_EQ(pausedRecords(), *c.game);
        EXPECT_FALSE(world()->isPaused());
        ASSERT_TRUE(fs::exists(autosave));
        std::string autosaveheader = readFile(autosave).substr(0, 17);
        EXPECT_EQ(autosaveheader, "ZUNOV0.0.7/0.10C\n");
        const std::vector<std::string> autosaved =
            SaveLoad().decryptBody(readFile(autosave).substr(autosaveheader.size()));
        EXPECT_EQ(autosaved, c.autosaved ? *c.autosaved : before);
        EXPECT_EQ(driver()->getAutosaveNotice(), c.answer.front());
        EXPECT_TRUE(readFile(file) == save);
        EXPECT_FALSE(fs::exists(dir / "autosave.dat.tmp"));
        step(c.stepafter);
    }
}

// A load that fails replaces nothing and keeps nothing; a failing autosave only logs and the load goes on.
TEST_F(AutosaveTest, FailedLoadKeepsNothingAndFailedAutosaveDoesNotStopTheLoad)
{
    makeMidGame();
    const std::vector<std::string> running = pausedRecords();
    StreamCapture errors(std::cerr);
    for (const char* command : {"load", "load autosave"})
    {
        SCOPED_TRACE(command);
        ui()->messages.clear();
        EXPECT_FALSE(driver()->parseCommand(command));
        EXPECT_EQ(ui()->messages, std::vector<std::string>{"ERROR: Load failed"});
        EXPECT_FALSE(fs::exists(autosave));
        EXPECT_EQ(pausedRecords(), running);
    }
    writeFile(file, "ZUNOV0.0.7/0.10C\ndamaged");
    EXPECT_FALSE(driver()->parseCommand("load"));
    EXPECT_FALSE(fs::exists(autosave));
    EXPECT_EQ(pausedRecords(), running);

    // The autosave's place is taken by a directory.
    ASSERT_TRUE(driver()->parseCommand("save"));
    fs::create_directory(autosave);
    step(1000);
    fillCountries(40);
    ui()->messages.clear();
    StreamCapture out(std::cout);
    EXPECT_TRUE(driver()->parseCommand("load"));
    EXPECT_EQ(ui()->messages, std::vector<std::string>{"INFO: Game loaded"});
    EXPECT_EQ(pausedRecords(), running);
    EXPECT_NE(out.str().find("WARNING: Autosave to autosave.dat failed"), std::string::npos) << out.str();
    EXPECT_TRUE(fs::is_directory(autosave));
    EXPECT_EQ(driver()->getAutosaveNotice(), "");
}

// Played frame by frame, a game day a frame, the autosave is written in the first frame of every new game
// month and only then; "load autosave" then gives back the game as of that frame. Without an autosave
// file (tests, tools) nothing is written.
TEST_F(AutosaveTest, RunningGameIsAutosavedOnceEveryGameMonth)
{
    for (const bool on : {false, true})
    {
        SCOPED_TRACE(on ? "autosave on" : "autosave off");
        TearDown();
        SetUp();
        if (!on)
            driver()->setAutosaveFile("");
        ui()->quitwhenidle = false;
        const long long day = 24 * Config::TICKS_PER_HOUR;
        std::vector<std::string> months;
        std::vector<std::string> changes;
        std::string last;
        std::vector<std::string> lastmonth;
        ui()->onendupdate = [&](RecordingUserInterface& rec)
        {
            const std::string month = utcMonth(world()->getWorldTime());
            const std::string now = fs::exists(autosave) ? readFile(autosave) : std::string();
            if (months.empty() || months.back() != month)
            {
                months.push_back(month);
                if (months.size() > 1)
                    lastmonth = pausedRecords();
            }
            if (now != last)
                changes.push_back(month);
            last = now;
            clock()->advance(day);
            if (months.size() == 4)
                rec.queueCommand(Config::COMMAND_QUIT);
        };
        driver()->exec();
        ASSERT_EQ(months, (std::vector<std::string>{"Jan 2022", "Feb 2022", "Mar 2022", "Apr 2022"}));
        if (!on)
        {
            EXPECT_TRUE(changes.empty());
            continue;
        }
        EXPECT_EQ(changes, (std::vector<std::string>{"Feb 2022", "Mar 2022", "Apr 2022"}));
        EXPECT_FALSE(fs::exists(file));
        EXPECT_TRUE(driver()->parseCommand("load autosave"));
        EXPECT_EQ(pausedRecords(), lastmonth);
    }
}

} // namespace
} // namespace ZUNO
