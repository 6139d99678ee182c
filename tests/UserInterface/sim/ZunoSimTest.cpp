// Whole games through the real programs: zuno-sim's scripted games and replays, and a zuno-console game
// fed through a pipe and replayed. Same seed and strategy must give the same game, byte for byte.

#include "SaveLoad.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace ZUNO
{
namespace
{

struct Finished
{
    std::string out;
    int status = -1;
};

class ZunoSimTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zuno-sim-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    std::string readFile(const std::string& name) const
    {
        std::ifstream in(dir + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Runs a shell command in the scratch directory (with the game's data beside it); stdout and stderr
    // together, a hang ends after 120 seconds with status 124.
    Finished run(const std::string& command) const
    {
        const std::string line = "cd '" + dir +
                                 "' && ln -sfn '" ZUNO_SOURCE_DIR "/data' data && TZ=UTC timeout 120 " +
                                 command + " > out.txt 2>&1";
        Finished r;
        const int raw = std::system(line.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = readFile("out.txt");
        return r;
    }

    // The records of a save file's body, scrambled or plain.
    std::vector<std::string> records(const std::string& name) const
    {
        const std::string contents = readFile(name);
        const size_t header = contents.find('\n');
        if (header == std::string::npos)
            return {};
        const std::string body = contents.substr(header + 1);
        SaveLoad reader;
        std::vector<std::string> scrambled = reader.decryptBody(body);
        return scrambled.empty() ? reader.plainBody(body) : scrambled;
    }

    std::string dir;
};

const std::string SIM = "'" ZUNO_SIM_BINARY "'";
const std::string CONSOLE = "'" ZUNO_CONSOLE_BINARY "'";

// The game's last line: "seed N: OUTCOME at DATE (...)".
std::string summary(const std::string& out)
{
    std::smatch m;
    const std::regex line("seed [0-9]+: [a-z]+ at [0-9-]+ \\([^)]*\\)");
    return std::regex_search(out, m, line) ? m.str() : "no summary in: " + out.substr(0, 300);
}

TEST_F(ZunoSimTest, TheSameSeedAndStrategyGiveTheSameGameAndItsRecordingReplaysIt)
{
    for (const char* strategy : {"aggressive", "quiet"})
    {
        SCOPED_TRACE(strategy);
        const std::string game = SIM + " run --seed 11 --strategy " + strategy + " --until 2025-06-01";
        const Finished first = run(game + " --save first.sav --record game.zrec");
        ASSERT_EQ(0, first.status) << first.out;
        const Finished second = run(game + " --save second.sav");
        ASSERT_EQ(0, second.status) << second.out;
        EXPECT_EQ(summary(first.out), summary(second.out));
        ASSERT_FALSE(readFile("first.sav").empty());
        EXPECT_EQ(readFile("first.sav"), readFile("second.sav"));

        const Finished replay = run(SIM + " replay game.zrec --save replayed.sav");
        ASSERT_EQ(0, replay.status) << replay.out;
        EXPECT_EQ(summary(first.out), summary(replay.out));
        EXPECT_EQ(records("first.sav"), records("replayed.sav"));
    }
}

// zuno-console replays the simulator's recording to the same end as the simulator.
TEST_F(ZunoSimTest, ZunoConsoleReplaysASimulatedGameToTheSameEnd)
{
    const Finished sim = run(SIM + " run --seed 5 --strategy aggressive --record game.zrec");
    ASSERT_EQ(0, sim.status) << sim.out;
    std::smatch m;
    const std::string line = summary(sim.out);
    ASSERT_TRUE(std::regex_search(line, m, std::regex(": ([a-z]+) at ([0-9]+)-"))) << line;
    const Finished console = run(CONSOLE + " --replay game.zrec < /dev/null");
    ASSERT_EQ(0, console.status) << console.out.substr(0, 2000);
    // The log's end line, such as "WIN at Mon DD HH:MM:SS YYYY".
    // Armageddon comes at a fixed date, logged without it.
    const std::string marker = m[1] == "win"    ? "WIN at [^\\n]*" + std::string(m[2])
                               : m[1] == "loss" ? "GAME OVER at [^\\n]*" + std::string(m[2])
                                                : std::string("ARMAGEDDON");
    EXPECT_TRUE(std::regex_search(console.out, std::regex(marker)))
        << line << "\n"
        << console.out.substr(console.out.size() > 2000 ? console.out.size() - 2000 : 0);
    EXPECT_NE(std::string::npos, console.out.find("Replay over: the game ended"));
}

// A console game through a pipe: commands, a save, a load, a pause and a last save; the replay of its
// recording ends in the state of that last save.
TEST_F(ZunoSimTest, AConsoleGameThroughAPipeReplaysToItsLastSave)
{
    const Finished live =
        run("printf 'hack USA\\nspeed 100000\\nbuild USA\\nsave\\npause\\nresume\\nhack CHN\\nload\\n"
            "speed 2000000\\nclone USA\\nmove USA CHN 1\\nsave\\nquit\\n' | " +
            CONSOLE + " --seed 99");
    ASSERT_EQ(0, live.status) << live.out.substr(0, 2000);
    ASSERT_NE(std::string::npos, live.out.find("Seed: 99"));
    ASSERT_NE(std::string::npos, live.out.find("INFO: Game loaded"));
    const std::vector<std::string> saved = records("savegame.dat");
    ASSERT_FALSE(saved.empty());
    // The replay needs neither the save file nor the pipe.
    std::remove((dir + "/savegame.dat").c_str());
    const Finished replay = run(SIM + " replay lastgame.zrec --save replayed.sav");
    ASSERT_EQ(0, replay.status) << replay.out;
    EXPECT_EQ(saved, records("replayed.sav"));
}

TEST_F(ZunoSimTest, ADamagedRecordingReplaysUpToTheDamageAndSaysSo)
{
    ASSERT_EQ(0,
              run(SIM + " run --seed 3 --strategy aggressive --until 2023-01-01 --record game.zrec").status);
    const std::string whole = readFile("game.zrec");
    std::ofstream(dir + "/cut.zrec", std::ios::binary) << whole.substr(0, whole.size() / 2);
    const Finished cut = run(SIM + " replay cut.zrec");
    EXPECT_EQ(1, cut.status);
    EXPECT_NE(std::string::npos, cut.out.find("the replay stopped early")) << cut.out;
    EXPECT_NE(std::string::npos, cut.out.find("cut off at byte")) << cut.out;
    EXPECT_NE(std::string::npos, cut.out.find("stopped at 2022")) << cut.out;
}

// Bad options, files and strategy lines: a clear message and status 2.
TEST_F(ZunoSimTest, BadInputGetsAMessageAndStatus2)
{
    std::ofstream(dir + "/bad.strategy") << "# a comment\n2022-02-01 hack USA\n2022-13-01 hack CHN\n";
    std::ofstream(dir + "/unknown.strategy") << "2022-02-01 dance USA\n";
    std::ofstream(dir + "/not.zrec") << "hello";
    const struct
    {
        std::string command;
        std::string message;
    } cases[] = {
        {SIM + " run --seed x", "--seed"},
        {SIM + " run --seed 1 --strategy nosuch", "no such strategy"},
        {SIM + " run --seed 1 --strategy bad.strategy", "bad.strategy:3: not a date"},
        {SIM + " run --seed 1 --strategy unknown.strategy", "unknown.strategy:1: unknown command: dance"},
        {SIM + " run --seed 1 --until tomorrow", "not a date"},
        {SIM + " replay none.zrec", "none.zrec"},
        {SIM + " replay not.zrec", "not a Z.U.N.O. recording"},
        {SIM + " batch --games 0", "--games"},
        {SIM + " frobnicate", "subcommand"},
        {CONSOLE + " --seed -5x", "--seed"},
        {CONSOLE + " --replay not.zrec", "not a Z.U.N.O. recording"},
        {CONSOLE + " --until 2030-01-01", "--until"},
    };
    for (const auto& c : cases)
    {
        const Finished r = run(c.command);
        EXPECT_EQ(2, r.status) << c.command << "\n" << r.out;
        EXPECT_NE(std::string::npos, r.out.find(c.message)) << c.command << "\n" << r.out;
    }
}

TEST_F(ZunoSimTest, AStrategyFileRunsItsCommandsAtTheirDates)
{
    std::ofstream(dir + "/script.strategy") << "# hack at once, then clone\n"
                                               "2022-01-24        hack USA   # the first day\n"
                                               "2022-03-01 12:00  clone USA\n";
    const Finished r =
        run(SIM + " --verbose run --seed 2 --strategy script.strategy --until 2022-04-01 --history days.csv");
    ASSERT_EQ(0, r.status) << r.out.substr(0, 2000);
    EXPECT_NE(std::string::npos, r.out.find("Parsing command: hack USA"));
    EXPECT_NE(std::string::npos, r.out.find("Parsing command: clone USA"));
    EXPECT_NE(std::string::npos, summary(r.out).find("stopped at 2022-04-01"));
    // One row per game day from the start, after the header.
    const std::string csv = readFile("days.csv");
    EXPECT_GE(std::count(csv.begin(), csv.end(), '\n'), 60) << csv.substr(0, 300);
}

TEST_F(ZunoSimTest, ABatchSumsUpItsGames)
{
    const Finished r = run(SIM + " batch --games 4 --jobs 2 --strategy aggressive --csv games.csv");
    ASSERT_EQ(0, r.status) << r.out;
    for (const char* part :
         {"Wins:", "Losses:", "Armageddons:", "95% interval", "median", "games per second"})
        EXPECT_NE(std::string::npos, r.out.find(part)) << part << "\n" << r.out;
    const std::string csv = readFile("games.csv");
    EXPECT_EQ(5, std::count(csv.begin(), csv.end(), '\n')) << csv;
    EXPECT_EQ(0u, csv.find("seed,outcome,end_date"));
}

} // namespace
} // namespace ZUNO
