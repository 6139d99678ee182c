#include "Recording.h"

#include "RecordedClock.h"
#include "RecordingWriter.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace ZUNO
{
namespace
{

// A recording file in a scratch directory, removed with it.
class RecordingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zuno-recording-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        path = dir + "/game.zrec";
    }
    void TearDown() override
    {
        std::remove(path.c_str());
        rmdir(dir.c_str());
    }

    std::string bytes() const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // A game of every kind of event: readings with small, large, zero and backward steps, commands at
    // rising updates, a readable and an unreadable load. Returns what a reader must find.
    Recording writeGame(RecordingWriter& writer)
    {
        Recording expected;
        expected.version = "1.2.3";
        expected.seed = 4000000000u;
        expected.starttime = 1700000000;
        expected.startcode = "USA";
        writer.header(expected.version, expected.seed, expected.starttime);
        writer.startingCountry(expected.startcode);
        std::mt19937 draws(7);
        long long reading = 0;
        long long updates = 0;
        for (int i = 0; i < 5000; ++i)
        {
            const int kind = static_cast<int>(draws() % 100);
            if (kind < 80)
                reading += draws() % 20;
            else if (kind < 95)
                reading += draws() % 100000;
            else
                reading -= draws() % 3000;
            writer.clockReading(reading);
            expected.readings.push_back(reading);
            updates += draws() % 3;
            if (kind % 17 == 0)
            {
                const std::string text = "hack " + std::to_string(i);
                writer.command(updates, text);
                expected.commands.push_back({updates, text});
            }
            if (i == 1234 || i == 4321)
            {
                const bool readable = i == 1234;
                const std::string contents = readable ? std::string("Z.U.N.O. save\n\0\xff body", 19) : "";
                writer.loadedFile(readable, contents);
                expected.loads.push_back({readable, contents});
            }
        }
        return expected;
    }

    static void expectPrefix(const Recording& full, const Recording& part)
    {
        ASSERT_LE(part.readings.size(), full.readings.size());
        EXPECT_TRUE(std::equal(part.readings.begin(), part.readings.end(), full.readings.begin()));
        ASSERT_LE(part.commands.size(), full.commands.size());
        for (size_t i = 0; i < part.commands.size(); ++i)
        {
            EXPECT_EQ(full.commands[i].updates, part.commands[i].updates);
            EXPECT_EQ(full.commands[i].text, part.commands[i].text);
        }
        ASSERT_LE(part.loads.size(), full.loads.size());
    }

    std::string dir;
    std::string path;
};

TEST_F(RecordingTest, ReadsBackEveryEventOfACompleteRecording)
{
    RecordingWriter writer;
    ASSERT_TRUE(writer.open(path));
    const Recording expected = writeGame(writer);
    writer.close();

    Recording got;
    ASSERT_TRUE(got.read(path));
    EXPECT_TRUE(got.complete);
    EXPECT_EQ("", got.problem);
    EXPECT_EQ(expected.version, got.version);
    EXPECT_EQ(expected.seed, got.seed);
    EXPECT_EQ(expected.starttime, got.starttime);
    EXPECT_EQ(expected.startcode, got.startcode);
    EXPECT_EQ(expected.readings, got.readings);
    ASSERT_EQ(expected.commands.size(), got.commands.size());
    expectPrefix(expected, got);
    ASSERT_EQ(expected.loads.size(), got.loads.size());
    for (size_t i = 0; i < got.loads.size(); ++i)
    {
        EXPECT_EQ(expected.loads[i].readable, got.loads[i].readable);
        EXPECT_EQ(expected.loads[i].contents, got.loads[i].contents);
    }
}

// The edges of the encoding read back: clock steps either side of the one-byte form (127 and 128 ticks),
// backward steps, steps near the ends of 64 bits, and commands of no text and of texts whose length takes
// one, two and three bytes, at counts of updates that stay, step on, or leap.
TEST_F(RecordingTest, EdgesOfTheEncodingReadBack)
{
    const long long readings[] = {
        0, 127, 255, 255, 254, 1000000000254LL, -4000000000000000000LL, 4000000000000000000LL, 0};
    const struct
    {
        long long updates;
        std::string text;
    } commands[] = {
        {0, ""},
        {7, std::string(127, 'a')},
        {7, std::string(128, 'b')},
        {300, std::string(16383, 'c')},
        {4000000000000000000LL, std::string(16384, 'd')},
    };
    RecordingWriter writer;
    ASSERT_TRUE(writer.open(path));
    writer.header("1.2.3", 1, 1700000000);
    writer.startingCountry("USA");
    for (size_t i = 0; i < std::size(readings); ++i)
    {
        writer.clockReading(readings[i]);
        if (i < std::size(commands))
            writer.command(commands[i].updates, commands[i].text);
    }
    writer.close();

    Recording got;
    ASSERT_TRUE(got.read(path)) << got.problem;
    EXPECT_TRUE(got.complete) << got.problem;
    EXPECT_EQ(got.readings, std::vector<long long>(std::begin(readings), std::end(readings)));
    ASSERT_EQ(got.commands.size(), std::size(commands));
    for (size_t i = 0; i < std::size(commands); ++i)
    {
        EXPECT_EQ(got.commands[i].updates, commands[i].updates) << i;
        EXPECT_EQ(got.commands[i].text, commands[i].text) << i;
    }
}

// Whatever the cut or the damaged byte, the reader keeps a prefix of the game and says what is wrong.
TEST_F(RecordingTest, ACutOrDamagedRecordingKeepsWhatCameBeforeAndSaysSo)
{
    RecordingWriter writer;
    ASSERT_TRUE(writer.open(path));
    const Recording expected = writeGame(writer);
    writer.close();
    const std::string whole = bytes();

    size_t longest = 0;
    for (size_t cut = 0; cut < whole.size(); cut += 7)
    {
        Recording part;
        const bool usable = part.parse(whole.substr(0, cut), "cut");
        EXPECT_NE("", part.problem) << cut;
        EXPECT_FALSE(part.complete) << cut;
        expectPrefix(expected, part);
        if (usable)
            longest = std::max(longest, part.readings.size());
    }
    // Cut near its end, the recording keeps all but its last blocks.
    EXPECT_GT(longest, expected.readings.size() / 2);

    for (size_t at = 20; at < whole.size(); at += whole.size() / 13)
    {
        std::string damaged = whole;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5a);
        Recording part;
        part.parse(damaged, "damaged");
        EXPECT_NE("", part.problem) << at;
        expectPrefix(expected, part);
    }
}

TEST_F(RecordingTest, RefusesWhatIsNoRecording)
{
    for (const std::string& text :
         {std::string(), std::string("ZUNOREC"), std::string("Z.U.N.O. save\n1,2,3")})
    {
        Recording r;
        EXPECT_FALSE(r.parse(text, "file"));
        EXPECT_NE("", r.problem);
    }
    // A missing file, and files that are no regular file: refused at once, never waited on or read for ever.
    ASSERT_EQ(mkfifo((dir + "/pipe.zrec").c_str(), 0666), 0);
    ASSERT_EQ(symlink("/dev/zero", (dir + "/zero.zrec").c_str()), 0);
    const std::string cases[][2] = {{"/none.zrec", "can't open "},
                                    {"/pipe.zrec", "can't read "},
                                    {"/zero.zrec", "can't read "},
                                    {"", "can't read "}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c[0]);
        Recording r;
        EXPECT_FALSE(r.read(dir + c[0]));
        EXPECT_EQ(r.problem.rfind(c[1] + dir + c[0] + ": ", 0), 0u) << r.problem;
    }
    for (const char* name : {"/pipe.zrec", "/zero.zrec"})
        std::remove((dir + name).c_str());
}

// Whole blocks that hold no game this program can play: the file is refused before anything of it plays,
// and the message names the file and the byte of the block. Each case writes on from a header, in one
// block or flushed block by block.
TEST_F(RecordingTest, RefusesARecordingOfNoPlayableGame)
{
    const struct
    {
        const char* name;
        void (*write)(RecordingWriter&);
        const char* problem;
    } cases[] = {
        {"second header", [](RecordingWriter& w) { w.header("v", 2, 0); }, "second header"},
        {"unknown country", [](RecordingWriter& w) { w.startingCountry("XYZ"); }, "XYZ, which is no country"},
        {"lower-case code", [](RecordingWriter& w) { w.startingCountry("usa"); }, "usa, which is no country"},
        {"second start",
         [](RecordingWriter& w)
         {
             w.startingCountry("USA");
             w.startingCountry("CAN");
         },
         "second starting country"},
    };
    for (const auto& c : cases)
    {
        for (const bool flushed : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (flushed ? ", block by block" : ", one block"));
            {
                RecordingWriter writer;
                ASSERT_TRUE(writer.open(path));
                writer.header("v", 1, 0);
                if (flushed)
                    writer.flush();
                c.write(writer);
                writer.close();
            }
            Recording r;
            EXPECT_FALSE(r.read(path));
            EXPECT_NE(std::string::npos, r.problem.find(path + ": byte ")) << r.problem;
            EXPECT_NE(std::string::npos, r.problem.find(c.problem)) << r.problem;
        }
    }
    // A starting country before any header.
    {
        RecordingWriter writer;
        ASSERT_TRUE(writer.open(path));
        writer.startingCountry("USA");
        writer.header("v", 1, 0);
        writer.close();
    }
    Recording r;
    EXPECT_FALSE(r.read(path));
    EXPECT_NE(std::string::npos, r.problem.find("before the header")) << r.problem;
    // Every country of the world can start a game.
    for (const char* code : {"EUR", "USA", "SAS", "GRN"})
    {
        RecordingWriter writer;
        ASSERT_TRUE(writer.open(path));
        writer.header("v", 1, 0);
        writer.startingCountry(code);
        writer.close();
        Recording good;
        EXPECT_TRUE(good.read(path)) << code << ": " << good.problem;
        EXPECT_EQ("", good.problem);
    }
}

// Nothing reaches the file within a second of clock time; every second does, without closing.
TEST_F(RecordingTest, WritesThroughABufferFlushedEverySecondOfClockTime)
{
    RecordingWriter writer;
    ASSERT_TRUE(writer.open(path));
    writer.header("v", 1, 0);
    const size_t afterheader = bytes().size();
    for (long long t = 0; t < 999; t += 3)
        writer.clockReading(t);
    EXPECT_EQ(afterheader, bytes().size());
    writer.clockReading(1000);
    Recording r;
    ASSERT_TRUE(r.parse(bytes(), "open"));
    EXPECT_EQ(334u, r.readings.size());
    EXPECT_FALSE(r.complete);
    EXPECT_NE(std::string::npos, r.problem.find("cut short"));
}

// An hour at 300 frames per second, each frame one clock reading 3 or 4 ms after the last.
TEST_F(RecordingTest, AnHourAt300FramesPerSecondTakesLessThan5Megabytes)
{
    RecordingWriter writer;
    ASSERT_TRUE(writer.open(path));
    writer.header("v", 1, 0);
    long long t = 0;
    for (long long frame = 0; frame < 300LL * 3600; ++frame)
    {
        t += frame % 3 == 0 ? 4 : 3;
        writer.clockReading(t);
        if (frame % 3000 == 0)
            writer.command(frame, "hack USA");
    }
    writer.close();
    EXPECT_LE(bytes().size(), 5u * 1024 * 1024);
}

TEST(RecordedClock, ReplaysTheRecordedReadingsThenGoesOnFromTheLast)
{
    auto* inner = new TestClock();
    inner->setNow(50000);
    RecordedClock clock(inner);
    const std::vector<long long> readings{0, 1000, 1000, 2500};
    clock.replayFrom(&readings);
    clock.reset();
    clock.setTime(99999);
    for (long long expected : readings)
    {
        EXPECT_TRUE(clock.hasReadings());
        EXPECT_EQ(expected, clock.getTime());
    }
    EXPECT_FALSE(clock.hasReadings());
    EXPECT_EQ(2500, clock.getTime());
    clock.goLive();
    inner->advance(700);
    EXPECT_EQ(3200, clock.getTime());
}

} // namespace
} // namespace ZUNO
