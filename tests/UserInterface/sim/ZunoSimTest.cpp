// Whole games through the real programs: zuno-sim's scripted games and replays, and a zuno-console game
// fed through a pipe and replayed. Same seed and strategy must give the same game, byte for byte.

#include "RecordingWriter.h"
#include "SaveLoad.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <thread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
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

    // Starts a shell command in the scratch directory in the background, its output to out.txt; the pid is
    // the command's own, as the shell replaces itself with it.
    pid_t start(const std::string& command) const
    {
        const std::string line = "cd '" + dir + "' && ln -sfn '" ZUNO_SOURCE_DIR "/data' data && exec " +
                                 command + " > out.txt 2>&1";
        const pid_t pid = fork();
        if (pid == 0)
        {
            // A process group of its own, as a terminal gives a command: a signal can reach all of it.
            setpgid(0, 0);
            execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }

    // Waits up to a minute for what is true; false if it never was.
    static bool waitFor(const std::function<bool()>& what)
    {
        for (int i = 0; i < 1200; ++i)
        {
            if (what())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return what();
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

// A small recording: a header, the starting country given, and the end mark.
void writeRecording(const std::string& path, const std::function<void(RecordingWriter&)>& events)
{
    RecordingWriter writer;
    ASSERT_TRUE(writer.open(path));
    writer.header("test", 5, 0);
    events(writer);
    writer.close();
}

// Bad options, files and strategy lines: a clear message and status 2, and no game played.
TEST_F(ZunoSimTest, BadInputGetsAMessageAndStatus2)
{
    const struct
    {
        const char* name;
        const char* text;
    } strategies[] = {
        {"bad", "# a comment\n2022-02-01 hack USA\n2022-13-01 hack CHN\n"},
        {"unknown", "2022-02-01 dance USA\n"},
        {"lower", "2022-02-01 hack saf\n"},
        {"nocountry", "2022-02-01 hack USA\n2022-02-02 hack XYZ\n"},
        {"level", "2022-02-01 build USA 5x\n"},
        {"amount", "2022-02-01 nuke USA UEA 0\n"},
        {"words", "2022-02-01 fraud USA\n"},
        {"slow", "2022-02-01 speed 0\n"},
        {"fast", "2022-02-01 speed 3600001\n"},
        {"early", "2021-12-31 hack USA\n"},
        {"late", "2038-01-10 hack USA\n"},
        {"pause", "2022-01-24 pause\n2022-02-01 resume\n"},
        {"resume", "2022-01-30 resume\n"},
        {"quitwords", "2022-01-30 quit now\n"},
        {"autosave", "2022-01-30 load autosave\n"},
        {"save", "2022-01-30 save\n"},
    };
    for (const auto& st : strategies)
        std::ofstream(dir + "/" + st.name + ".strategy") << st.text;
    std::ofstream(dir + "/not.zrec") << "hello";
    std::ofstream(dir + "/empty.zrec");
    writeRecording(dir + "/nowhere.zrec", [](RecordingWriter& w) { w.startingCountry("XYZ"); });
    writeRecording(dir + "/twice.zrec",
                   [](RecordingWriter& w)
                   {
                       w.startingCountry("USA");
                       w.header("test", 6, 0);
                   });
    ASSERT_EQ(0, std::system(("mkdir '" + dir + "/folder'").c_str()));
    const struct
    {
        std::string command;
        std::string message;
    } cases[] = {
        {SIM + " run --seed x", "--seed"},
        {SIM + " run --seed ''", "--seed: not a seed"},
        {SIM + " run --seed 12abc", "--seed: not a seed"},
        {SIM + " run --seed -1", "--seed"},
        {SIM + " run --seed 4294967296", "--seed: not a seed"},
        {SIM + " run --seed ' 5'", "--seed: not a seed"},
        {SIM + " run --seed 0", "seed 0 plays the same game as seed 1"},
        {SIM + " run --seed 1 --strategy nosuch", "no such strategy"},
        {SIM + " run --seed 1 --strategy folder", "folder: not a strategy file"},
        {SIM + " run --seed 1 --strategy ''", "--strategy"},
        {SIM + " run --seed 1 --strategy bad.strategy", "bad.strategy:3: not a date"},
        {SIM + " run --seed 1 --strategy unknown.strategy", "unknown.strategy:1: unknown command: dance"},
        {SIM + " run --seed 1 --strategy lower.strategy", "lower.strategy:1: no such country: saf"},
        {SIM + " run --seed 1 --strategy nocountry.strategy", "nocountry.strategy:2: no such country: XYZ"},
        {SIM + " run --seed 1 --strategy level.strategy", "level.strategy:1: not a level"},
        {SIM + " run --seed 1 --strategy amount.strategy", "amount.strategy:1: not an amount"},
        {SIM + " run --seed 1 --strategy words.strategy", "words.strategy:1: use: fraud CODE CODE"},
        {SIM + " run --seed 1 --strategy slow.strategy", "slow.strategy:1: not a speed"},
        {SIM + " run --seed 1 --strategy fast.strategy", "fast.strategy:1: not a speed"},
        {SIM + " run --seed 1 --strategy early.strategy", "early.strategy:1: outside the game's calendar"},
        {SIM + " run --seed 1 --strategy late.strategy", "late.strategy:1: outside the game's calendar"},
        {SIM + " run --seed 38 --strategy pause.strategy --until 2022-02-01",
         "pause.strategy:1: pause would stop"},
        {SIM + " run --seed 1 --strategy resume.strategy", "resume.strategy:1: resume"},
        {SIM + " run --seed 1 --strategy quitwords.strategy", "quitwords.strategy:1: use: quit"},
        {SIM + " run --seed 1 --strategy autosave.strategy", "autosave.strategy:1: use: load"},
        {SIM + " batch --games 2 --strategy save.strategy", "save.strategy:1: save would share"},
        {SIM + " run --seed 1 --until tomorrow", "not a date"},
        {SIM + " run --seed 1 --until 2022-02-31", "--until: not a date"},
        {SIM + " run --seed 1 --until 2023-02-29", "--until: not a date"},
        {SIM + " run --seed 1 --until 2022-01-24\\ 24:00", "--until: not a date"},
        {SIM + " run --seed 1 --until ''", "--until"},
        {SIM + " run --seed 1 --until 2022-01-23", "outside the game's calendar"},
        {SIM + " run --seed 1 --until 2038-01-10", "outside the game's calendar"},
        {SIM + " run --seed 1 --step 0", "--step"},
        {SIM + " run --seed 1 --record /nonexistent/game.zrec", "--record: can't write"},
        {SIM + " run --seed 1 --record folder", "--record: can't write folder: it is a directory"},
        {SIM + " run --seed 1 --record ''", "--record"},
        {SIM + " run --seed 1 --save /nonexistent/game.sav", "--save: can't write"},
        {SIM + " run --seed 1 --history /nonexistent/days.csv", "--history: can't write"},
        {SIM + " replay none.zrec", "none.zrec"},
        {SIM + " replay not.zrec", "not a Z.U.N.O. recording"},
        {SIM + " replay empty.zrec", "not a Z.U.N.O. recording"},
        {SIM + " replay folder", "folder"},
        {SIM + " replay nowhere.zrec", "nowhere.zrec: byte"},
        {SIM + " replay twice.zrec", "twice.zrec: byte"},
        {SIM + " replay twice.zrec --save folder", "--save: can't write folder"},
        {SIM + " replay twice.zrec --until 2022-02-30", "--until: not a date"},
        {SIM + " batch --games 0", "--games"},
        {SIM + " batch --jobs 0", "--jobs"},
        {SIM + " batch --jobs 2.5", "--jobs: not a whole number"},
        {SIM + " batch --games 0x10", "--games: not a whole number"},
        {SIM + " batch --games +5", "--games: not a whole number"},
        {SIM + " run --seed 1 --step ' 5'", "--step: not a whole number"},
        {SIM + " batch --games 010 --first-seed 4294967287", "10 games would pass the last seed"},
        {SIM + " batch --first-seed 0", "seed 0 plays the same game as seed 1"},
        {SIM + " batch --first-seed ''", "--first-seed"},
        {SIM + " batch --first-seed 4294967295 --games 2", "would pass the last seed"},
        {SIM + " batch --games 2 --csv /nonexistent/games.csv", "--csv: can't write"},
        {SIM + " batch --games 2 --csv folder", "--csv: can't write folder"},
        {SIM + " frobnicate", "subcommand"},
        {CONSOLE + " --seed -5x", "--seed"},
        {CONSOLE + " --seed ''", "--seed: not a seed"},
        {CONSOLE + " --seed 0", "seed 0 plays the same game as seed 1"},
        {CONSOLE + " --seed 4294967296", "--seed: not a seed"},
        {CONSOLE + " --seed 12abc", "--seed: not a seed"},
        {CONSOLE + " --record ''", "--record"},
        {CONSOLE + " --replay not.zrec", "not a Z.U.N.O. recording"},
        {CONSOLE + " --replay nowhere.zrec", "nowhere.zrec: byte"},
        {CONSOLE + " --replay twice.zrec", "a second header"},
        {CONSOLE + " --replay twice.zrec --until ''", "--until"},
        {CONSOLE + " --replay twice.zrec --until 2022-02-31", "--until: not a date"},
        {CONSOLE + " --until 2030-01-01", "--until"},
    };
    for (const auto& c : cases)
    {
        const Finished r = run(c.command + " < /dev/null");
        EXPECT_EQ(2, r.status) << c.command << "\n" << r.out;
        EXPECT_NE(std::string::npos, r.out.find(c.message)) << c.command << "\n" << r.out;
        EXPECT_EQ(std::string::npos, r.out.find("seed 1:")) << c.command << "\n" << r.out;
    }
}

// What each of the game's own commands does in a strategy file: quit ends the game, speed sets its pace,
// save and load use the save file; a calendar that can no longer move ends the game with status 1.
TEST_F(ZunoSimTest, TheGamesOwnCommandsInAStrategyFile)
{
    const std::string game = SIM + " --verbose run --seed 38 --until 2022-02-10 --strategy ";
    std::ofstream(dir + "/none.strategy") << "# no commands\n";
    const Finished plain = run(game + "none.strategy");
    ASSERT_EQ(0, plain.status) << plain.out;
    std::smatch m;
    const std::string plainline = summary(plain.out);
    ASSERT_TRUE(std::regex_search(plainline, m, std::regex("stopped at 2022-02-10 .*updates ([0-9]+)")))
        << plainline;
    const long long plainupdates = std::stoll(m[1]);
    const struct
    {
        const char* name;
        const char* text;
        std::string options;
        int status;
        std::vector<std::string> expected;
    } cases[] = {
        {"quit", "2022-02-05 quit\n2022-02-06 hack USA\n", "", 0, {"stopped at 2022-02-05"}},
        {"speed", "2022-01-24 speed 40000\n", "", 0, {"Current speed: 40000x", "stopped at 2022-02-10"}},
        {"save", "2022-02-01 save\n", "", 0, {"Game saved", "stopped at 2022-02-10"}},
        {"load", "2022-01-30 save\n2022-02-05 load\n", "", 0, {"Game loaded", "stopped at 2022-02-10"}},
        {"stall",
         "2022-02-01 speed 1\n2022-02-02 hack USA\n",
         " --step 10",
         1,
         {"seed 38: stalled at 2022-02-01", "the calendar stood at 2022-02-01 for 1000 frames"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::remove((dir + "/savegame.dat").c_str());
        std::ofstream(dir + "/" + c.name + ".strategy") << c.text;
        const Finished r = run(game + c.name + ".strategy" + c.options);
        EXPECT_EQ(c.status, r.status) << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
        for (const std::string& part : c.expected)
            EXPECT_NE(std::string::npos, r.out.find(part)) << part;
        if (std::string(c.name) == "speed")
        {
            const std::string line = summary(r.out);
            ASSERT_TRUE(std::regex_search(line, m, std::regex("updates ([0-9]+)"))) << line;
            EXPECT_LT(std::stoll(m[1]) * 5, plainupdates);
        }
        if (std::string(c.name) == "save")
        {
            EXPECT_FALSE(records("savegame.dat").empty());
        }
    }
}

// Lines run in date order whatever their order in the file; lines of one date keep the file's order (enough
// of them, interleaved with another date's, that a sort which does not keep it would show).
TEST_F(ZunoSimTest, AStrategyFileRunsItsCommandsAtTheirDates)
{
    std::string script = "# hack at once, then clone\n"
                         "2022-03-01 12:00  clone USA\n"
                         "2022-01-24        hack USA   # the first day\n";
    std::vector<std::string> feb1, feb15;
    for (int i = 0; i < 40; ++i)
    {
        const std::string command = "speed " + std::to_string(20000 + i);
        script += (i % 2 ? "2022-02-01 " : "2022-02-15 ") + command + "\n";
        (i % 2 ? feb1 : feb15).push_back(command);
    }
    std::ofstream(dir + "/script.strategy") << script;
    const Finished r =
        run(SIM + " --verbose run --seed 2 --strategy script.strategy --until 2022-04-01 --history days.csv");
    ASSERT_EQ(0, r.status) << r.out.substr(0, 2000);
    std::vector<std::string> expected = {"hack USA"};
    expected.insert(expected.end(), feb1.begin(), feb1.end());
    expected.insert(expected.end(), feb15.begin(), feb15.end());
    expected.push_back("clone USA");
    expected.push_back("quit"); // --until
    std::vector<std::string> ran;
    const std::regex parsed("Parsing command: ([^\n]*)");
    for (std::sregex_iterator it(r.out.begin(), r.out.end(), parsed), end; it != end; ++it)
        ran.push_back((*it)[1]);
    EXPECT_EQ(ran, expected);
    EXPECT_NE(std::string::npos, summary(r.out).find("stopped at 2022-04-01"));
    // One row per game day from the start, after the header.
    const std::string csv = readFile("days.csv");
    EXPECT_GE(std::count(csv.begin(), csv.end(), '\n'), 60) << csv.substr(0, 300);
}

// The rows of a batch CSV after its header, each split at its commas.
std::vector<std::vector<std::string>> csvRows(const std::string& csv)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line))
    {
        std::vector<std::string> cells;
        std::istringstream cellsin(line);
        for (std::string cell; std::getline(cellsin, cell, ',');)
            cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// Whatever the number of processes, the same seeds give the same CSV: a row per game in the order of the
// seeds, the share killed within 0 to 100, and the change of the population last.
TEST_F(ZunoSimTest, ABatchSumsUpItsGames)
{
    const Finished r = run(SIM + " batch --games 6 --jobs 3 --strategy aggressive --csv games.csv");
    ASSERT_EQ(0, r.status) << r.out;
    for (const char* part :
         {"Wins:", "Losses:", "Armageddons:", "95% interval", "median", "games per second"})
        EXPECT_NE(std::string::npos, r.out.find(part)) << part << "\n" << r.out;
    const std::string csv = readFile("games.csv");
    EXPECT_EQ(0u, csv.find("seed,outcome,end_date,end_time,population,killed_percent,instances,unveiled,wars,"
                           "updates,population_change\n"))
        << csv;
    const auto rows = csvRows(csv);
    ASSERT_EQ(6u, rows.size()) << csv;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        ASSERT_EQ(11u, rows[i].size()) << csv;
        EXPECT_EQ(std::to_string(i + 1), rows[i][0]) << csv;
        const int killed = std::stoi(rows[i][5]);
        EXPECT_GE(killed, 0);
        EXPECT_LE(killed, 100);
        if (std::stoll(rows[i][10]) > 0)
        {
            EXPECT_EQ(0, killed) << csv;
        }
    }
    // The summary's figures, worked out again from the rows: Wilson's 95% interval of each outcome's share,
    // and the end dates' median and quartiles, each the nearest rank in the sorted dates.
    std::map<std::string, int> outcomes;
    std::vector<std::string> ends;
    for (const auto& row : rows)
    {
        ++outcomes[row[1]];
        ends.push_back(row[2]);
    }
    std::sort(ends.begin(), ends.end());
    for (const auto& share : {std::make_pair("Wins", "win"), std::make_pair("Losses", "loss"),
                              std::make_pair("Armageddons", "armageddon")})
    {
        SCOPED_TRACE(share.first);
        const double n = 6, z = 1.96, p = outcomes[share.second] / n;
        const double centre = p + z * z / (2 * n);
        const double spread = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
        char expected[96];
        snprintf(expected, sizeof(expected), "%d (%.1f%%, 95%% interval %.1f%% to %.1f%%)",
                 outcomes[share.second], 100 * p, 100 * std::max(0.0, (centre - spread) / (1 + z * z / n)),
                 100 * std::min(1.0, (centre + spread) / (1 + z * z / n)));
        std::smatch m;
        ASSERT_TRUE(std::regex_search(r.out, m, std::regex(std::string(share.first) + ": +([^\n]*)")))
            << r.out;
        // The summary pads its numbers to columns.
        EXPECT_EQ(std::regex_replace(m[1].str(), std::regex("([ (]) +"), "$1"), expected);
    }
    EXPECT_NE(std::string::npos,
              r.out.find("median " + ends[3] + ", quartiles " + ends[1] + " and " + ends[4]))
        << r.out << csv;
    const Finished one = run(SIM + " batch --games 6 --jobs 1 --strategy aggressive --csv one.csv");
    ASSERT_EQ(0, one.status) << one.out;
    EXPECT_EQ(csv, readFile("one.csv"));
}

// A game that ends before its people have died says so, rather than a share killed below zero.
TEST_F(ZunoSimTest, AGameWhosePopulationGrewSaysSo)
{
    const Finished r = run(SIM + " run --seed 38 --until 2022-02-01");
    ASSERT_EQ(0, r.status) << r.out;
    const std::string line = summary(r.out);
    EXPECT_NE(std::string::npos, line.find("population grew")) << line;
    EXPECT_EQ(std::string::npos, line.find("killed")) << line;
}

// However far one step jumps, the game ends on the last day: a frame of a day of clock time (4000 game days)
// and a recording that jumps 10^12 ms both stop at 2038-01-09, with a share killed in 0..100.
TEST_F(ZunoSimTest, NoStepCarriesAGamePastTheEndOfTime)
{
    const Finished day = run(SIM + " run --seed 38 --strategy quiet --step 86400000");
    ASSERT_EQ(0, day.status) << day.out;
    EXPECT_NE(std::string::npos, summary(day.out).find(" at 2038-01-09 (")) << day.out;

    writeRecording(dir + "/jump.zrec",
                   [](RecordingWriter& w)
                   {
                       w.startingCountry("USA");
                       for (const long long reading : {0LL, 1000LL, 1000000000000LL, 1000000001000LL})
                           w.clockReading(reading);
                   });
    const Finished jump = run(SIM + " replay jump.zrec");
    ASSERT_EQ(0, jump.status) << jump.out;
    const std::string line = summary(jump.out);
    EXPECT_EQ(0u, line.find("seed 5: armageddon at 2038-01-09 (")) << jump.out;
    EXPECT_EQ(std::string::npos, line.find(", -")) << line;
}

// SIGINT or SIGTERM to the batch alone, or Ctrl-C's SIGINT to the batch and its games: the running games
// end, none is left behind, and the finished games are in the summary and the CSV.
TEST_F(ZunoSimTest, AnInterruptedBatchKeepsWhatItFinished)
{
    const struct
    {
        int signo;
        bool group;
    } cases[] = {{SIGINT, false}, {SIGTERM, false}, {SIGINT, true}};
    for (const auto& c : cases)
    {
        const int signo = c.signo;
        SCOPED_TRACE(std::to_string(signo) + (c.group ? " to the group" : " to the batch"));
        std::remove((dir + "/games.csv").c_str());
        std::remove((dir + "/out.txt").c_str());
        const pid_t batch = start(SIM + " batch --games 40 --jobs 2 --strategy quiet --csv games.csv");
        ASSERT_GT(batch, 0);
        const std::regex progress("\\b[1-9][0-9]*/40 games");
        ASSERT_TRUE(waitFor([&] { return std::regex_search(readFile("out.txt"), progress); }))
            << readFile("out.txt");
        // The games' processes, by their parent.
        std::vector<pid_t> games;
        DIR* proc = opendir("/proc");
        ASSERT_NE(nullptr, proc);
        for (dirent* entry; (entry = readdir(proc)) != nullptr;)
        {
            std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
            std::string line;
            if (!std::getline(stat, line) || line.rfind(')') == std::string::npos)
                continue;
            std::istringstream rest(line.substr(line.rfind(')') + 1));
            char state = 0;
            pid_t parent = 0;
            if (rest >> state >> parent && parent == batch)
                games.push_back(atoi(entry->d_name));
        }
        closedir(proc);
        EXPECT_FALSE(games.empty());
        ASSERT_EQ(0, kill(c.group ? -batch : batch, signo));
        int status = 0;
        ASSERT_TRUE(waitFor([&] { return waitpid(batch, &status, WNOHANG) == batch; }));
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(128 + signo, WEXITSTATUS(status));
        for (const pid_t game : games)
        {
            std::ifstream cmdline("/proc/" + std::to_string(game) + "/cmdline");
            const std::string name((std::istreambuf_iterator<char>(cmdline)),
                                   std::istreambuf_iterator<char>());
            EXPECT_EQ(std::string::npos, name.find("zuno-sim")) << "game process " << game << " left running";
        }
        const std::string out = readFile("out.txt");
        EXPECT_NE(std::string::npos, out.find("Interrupted:")) << out;
        EXPECT_EQ(std::string::npos, out.find("failed")) << out;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(out, m, std::regex("Games: +([0-9]+)"))) << out;
        const size_t finished = std::stoul(m[1]);
        EXPECT_GE(finished, 1u);
        EXPECT_LT(finished, 40u);
        const std::string csv = readFile("games.csv");
        EXPECT_EQ(0u, csv.find("seed,outcome,")) << csv;
        const auto rows = csvRows(csv);
        ASSERT_EQ(finished, rows.size()) << csv;
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_LT(std::stoul(rows[i - 1][0]), std::stoul(rows[i][0])) << csv;
    }
}

} // namespace
} // namespace ZUNO
