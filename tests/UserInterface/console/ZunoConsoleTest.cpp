// End-to-end runs of the real zuno-console program: lines on its standard input, its standard output and
// exit status checked.

#include "support/ConsoleHelpText.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace ZUNO
{
namespace
{

// The program's standard output, standard error and exit status. The status stays -1 when the
// process did not exit normally.
struct ProgramRun
{
    std::string out;
    std::string err;
    int status = -1;
};

class ZunoConsoleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so the array then holds the new directory's
        // path.
        char pattern[] = "/tmp/zuno-console-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        // Only the files that a run may leave behind are removed here. rmdir fails on a non-empty
        // directory, so tests that make other files remove them themselves.
        for (const char* name : {"/input", "/output", "/errors", "/savegame.dat", "/savegame.history",
                                 "/autosave.dat", "/autosave.history", "/lastgame.zrec"})
            std::remove((dir + name).c_str());
        rmdir(dir.c_str());
    }

    static std::string readFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        // Reading in binary mode keeps carriage returns and any other bytes exactly as the program
        // wrote them.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Runs the program in a scratch directory with the calendar in UTC; a hang ends after 60 seconds
    // with status 124.
    ProgramRun run(const std::string& input, bool devnull = false)
    {
        // The input goes to a file so that the program reads a real end of input after the last
        // line.
        std::ofstream(dir + "/input", std::ios::binary) << input;
        const std::string source = devnull ? std::string("/dev/null") : dir + "/input";
        // The paths are put in single quotes for the shell. The binary's path is a string literal
        // joined into the command at compile time. Output and errors land in the scratch directory
        // after the cd.
        const std::string command = "cd '" + dir + "' && TZ=UTC timeout 60 '" ZUNO_CONSOLE_BINARY "' < '" +
                                    source + "' > output 2> errors";
        ProgramRun result;
        const int raw = std::system(command.c_str());
        // WEXITSTATUS is only meaningful after a normal exit. A run ended by a signal keeps -1.
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = readFile(dir + "/output");
        result.err = readFile(dir + "/errors");
        return result;
    }

    static std::size_t count(const std::string& text, const std::string& what)
    {
        std::size_t n = 0;
        // The search resumes after each match, so overlapping occurrences are not counted twice.
        for (std::size_t at = text.find(what); at != std::string::npos;
             at = text.find(what, at + what.size()))
            ++n;
        return n;
    }

    std::string dir;
};

const char* const STAT_HEADER =
    "CODE,                  NAME,        POPULATION,   IT, WEAPON, NUCLEAR, ZUNO IT, CLONING, ZUNO WEAPON\n";
// The last lines every clean quit prints, checked at the end of the output.
const char* const ENDING = "Quitting\nProfiling is disabled, enable it with #define PROFILING\n";

TEST_F(ZunoConsoleTest, StartUpLogsInOrderThenBannerStartMessageAndHelp)
{
    const ProgramRun r = run("quit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string start = "Z.U.N.O. Launcher started\n"
                              "Initializing with ConsolInitializer\n"
                              "Z.U.N.O. version 0.0.7\n"
                              "Starting clock with 1000000 clicks per second\n"
                              "Creating World\n"
                              "EUR Creating country EUR\n";
    // A check at position 0 pins these start-up lines to the very start of the output, in this
    // order.
    EXPECT_EQ(r.out.rfind(start, 0), 0u) << r.out.substr(0, 400);

    const std::size_t banner = r.out.find("Console User Interface initialized\n \n");
    const std::size_t starting = r.out.find("Starting game\n");
    const std::size_t help = r.out.find(HELP_TEXT);
    ASSERT_NE(banner, std::string::npos);
    ASSERT_NE(starting, std::string::npos);
    ASSERT_NE(help, std::string::npos);
    EXPECT_LT(banner, starting);
    EXPECT_LT(starting, help);

    // The start message is the first queued message, printed before the first prompt.
    const std::regex alive(
        "\n(AUS|BRA|CAF|CAN|EUR|GRN|IND|LAM|NEA|NMR|OCE|RRU|SAF|SAS|SNR|UEA|USA|WAF) You are "
        "alive in [A-Za-z -]+!\n\nJan 24 00:00:0[0-9] 2022> Parsing command: quit\n");
    EXPECT_TRUE(std::regex_search(r.out, alive)) << r.out.substr(help);
    EXPECT_EQ(r.out.substr(r.out.size() - std::string(ENDING).size()), ENDING);
    EXPECT_EQ(count(r.out, "Profiling is disabled"), 1u);
    EXPECT_EQ(r.err, "");
}

TEST_F(ZunoConsoleTest, PlaysTheShellCommands)
{
    // The empty line prints the table, help and ? add two help texts to the one shown at start,
    // and the line after quit must never be read.
    const ProgramRun r =
        run("\nhelp\n?\ndiplomacy EUR\ndiplomacy EU\nfoo\npause\nresume\nquit\nnever read\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(count(r.out, HELP_TEXT), 3u);
    EXPECT_EQ(count(r.out, STAT_HEADER), 1u);
    const std::size_t table = r.out.find(STAT_HEADER);
    ASSERT_NE(table, std::string::npos);
    const std::regex rows("^(AUS|BRA|CAF|CAN|EUR|GRN|IND|LAM|NEA|NMR|OCE|RRU|SAF|SAS|SNR|UEA|USA|WAF) ");
    std::istringstream lines(r.out.substr(table + std::string(STAT_HEADER).size()));
    std::string line;
    std::vector<std::string> codes;
    // The loop stops at the first line that does not start with a country code. That line is the
    // population total, checked just below.
    while (std::getline(lines, line) && std::regex_search(line, rows))
        codes.push_back(line.substr(0, 3));
    EXPECT_EQ(codes,
              (std::vector<std::string>{"AUS", "BRA", "CAF", "CAN", "EUR", "GRN", "IND", "LAM", "NEA", "NMR",
                                        "OCE", "RRU", "SAF", "SAS", "SNR", "UEA", "USA", "WAF"}));
    EXPECT_EQ(line, "World population: 7371000000");
    EXPECT_NE(r.out.find("\nZUNO IT power: 1\nDiscovered ZUNO instances: 0\nTotal ZUNO instances: 1\n"
                         "Countries currently being hacked: 0\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("> Diplomacy relations for EUR\n\tRRU -> 10\n\tUSA -> 20\n\n"), std::string::npos);
    EXPECT_NE(r.out.find("> ERROR: Usage: diplomacy <COUNTRYCODE>\n\n"), std::string::npos);
    // An unknown word is still parsed as a command and answered with the error on the next line.
    EXPECT_NE(r.out.find("> Parsing command: foo\nERROR: unknown command\n\n"), std::string::npos);
    EXPECT_EQ(count(r.out, "ERROR: unknown command"), 1u);
    EXPECT_EQ(count(r.out, "never read"), 0u);
    EXPECT_EQ(r.out.substr(r.out.size() - std::string(ENDING).size()), ENDING);
}

TEST_F(ZunoConsoleTest, EndOfInputQuitsWithStatusZero)
{
    // Both /dev/null and an empty file give end of input at once, which must end the game cleanly
    // instead of printing the table again and again.
    for (bool devnull : {true, false})
    {
        SCOPED_TRACE(devnull ? "/dev/null" : "empty file");
        const ProgramRun r = run("", devnull);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out.substr(r.out.size() - std::string(ENDING).size()), ENDING);
        EXPECT_EQ(count(r.out, STAT_HEADER), 0u); // no status table printed over and over
    }
}

// Hostile lines: very long, binary, Windows line ends, blanks. None may crash or stop the next line.
TEST_F(ZunoConsoleTest, BadLinesNeverStopTheGame)
{
    std::string input;
    input += std::string(100000, 'x') + "\n";
    input += std::string("\x01\xff\x00\x7f\x1b[2J", 8) + "\n";
    input += "   \n";
    input += "\t\n";
    input += "help\r\n";
    input += "\r\n";
    input += "diplomacy EUR\r\n";
    input += "quit\r\n";
    const ProgramRun r = run(input);
    ASSERT_EQ(r.status, 0) << r.err;
    // The four unknown commands are the long line, the binary line, the blanks and the tab. The
    // help line and the empty line still work after their carriage returns are stripped.
    EXPECT_EQ(count(r.out, "ERROR: unknown command"), 4u);
    EXPECT_EQ(count(r.out, HELP_TEXT), 2u);
    EXPECT_EQ(count(r.out, STAT_HEADER), 1u);
    EXPECT_NE(r.out.find("Diplomacy relations for EUR\n\tRRU -> 10\n\tUSA -> 20\n"), std::string::npos);
    EXPECT_EQ(r.out.substr(r.out.size() - std::string(ENDING).size()), ENDING);
}

// The game is saved to and loaded from savegame.dat in the working directory, across runs of the program.
TEST_F(ZunoConsoleTest, SavesAndLoadsTheGameInTheWorkingDirectory)
{
    const ProgramRun saved = run("save\nquit\n");
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_NE(saved.out.find("> Parsing command: save\nINFO: Game saved\n"), std::string::npos) << saved.out;
    // The first 17 bytes of a save are the fixed header line, newline included.
    EXPECT_EQ(readFile(dir + "/savegame.dat").substr(0, 17), "ZUNOV0.0.7/0.10C\n");
    // No temporary file is left next to the save once saving is done.
    EXPECT_EQ(access((dir + "/savegame.dat.tmp").c_str(), F_OK), -1);
    // The history travels beside the save.
    EXPECT_EQ(access((dir + "/savegame.history").c_str(), F_OK), 0);
    EXPECT_EQ(access((dir + "/savegame.history.tmp").c_str(), F_OK), -1);
    EXPECT_EQ(saved.err, "");

    // The game that the load replaces goes to autosave.dat beside the save, and the player is told where.
    const std::string save = readFile(dir + "/savegame.dat");
    const std::string kept = "> Parsing command: load\nGame autosaved to autosave.dat\nsave data: 19 lines\n"
                             "INFO: The running game was kept in " +
                             dir + "/autosave.dat\nINFO: Game loaded\n";
    // The empty line after load prints the table, whose totals show the loaded game.
    const ProgramRun loaded = run("load\n\nquit\n");
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_NE(loaded.out.find(kept), std::string::npos) << loaded.out;
    EXPECT_NE(loaded.out.find("Total ZUNO instances: 1\n"), std::string::npos);
    EXPECT_EQ(loaded.err, "");
    EXPECT_EQ(readFile(dir + "/autosave.dat").substr(0, 17), "ZUNOV0.0.7/0.10C\n");

    // "load autosave" loads it, and keeps the game it replaces in its place; the save stays as it was.
    const ProgramRun autoloaded = run("load autosave\nquit\n");
    ASSERT_EQ(autoloaded.status, 0) << autoloaded.err;
    EXPECT_NE(autoloaded.out.find("> Parsing command: load autosave\nGame autosaved to autosave.dat\n"
                                  "save data: 19 lines\nINFO: The running game was kept in " +
                                  dir + "/autosave.dat\nINFO: Game loaded\n"),
              std::string::npos)
        << autoloaded.out;
    // The loaded game keeps its own history, though the running game's took its place beside the file.
    EXPECT_EQ(autoloaded.out.find("History file"), std::string::npos) << autoloaded.out;
    EXPECT_EQ(access((dir + "/autosave.dat.loading.history").c_str(), F_OK), -1);
    EXPECT_EQ(autoloaded.err, "");
    // Loading the autosave must not touch savegame.dat.
    EXPECT_TRUE(readFile(dir + "/savegame.dat") == save);
    EXPECT_EQ(access((dir + "/autosave.dat.tmp").c_str(), F_OK), -1);

    // With the save removed, load must fail with an error on both streams and the game must go on
    // to quit.
    std::remove((dir + "/savegame.dat").c_str());
    const ProgramRun missing = run("load\nquit\n");
    ASSERT_EQ(missing.status, 0) << missing.err;
    EXPECT_NE(missing.out.find("> Parsing command: load\nERROR: Load failed\n"), std::string::npos);
    EXPECT_EQ(missing.err, "ERROR: Can't open savegame.dat for reading!\n");
}

// "history csv" writes through a link to the file it leads to, the link staying a link; a FIFO in the
// file's place is refused with the reason and left alone, and the game goes on.
TEST_F(ZunoConsoleTest, HistoryCsvWritesThroughALinkAndRefusesAFifo)
{
    std::ofstream(dir + "/real.csv") << "old";
    // The link's target is relative, so it resolves inside the scratch directory.
    ASSERT_EQ(symlink("real.csv", (dir + "/link.csv").c_str()), 0);
    ASSERT_EQ(mkfifo((dir + "/pipe.csv").c_str(), 0666), 0);
    const ProgramRun r = run("history csv link.csv\nhistory csv pipe.csv\nquit\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("INFO: History written to link.csv ("), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ERROR: Can't write the history to pipe.csv: not a regular file\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("History written to pipe.csv"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Quitting"), std::string::npos);

    struct stat info;
    ASSERT_EQ(lstat((dir + "/link.csv").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    char to[64] = {};
    // readlink returns 8, the length of "real.csv". The zero-filled buffer gives it the ending NUL
    // that STREQ needs.
    EXPECT_EQ(readlink((dir + "/link.csv").c_str(), to, sizeof(to) - 1), 8);
    EXPECT_STREQ(to, "real.csv");
    const std::string csv = readFile(dir + "/real.csv");
    ASSERT_GT(csv.size(), 3u);
    // A written history ends in CRLF. The old three-byte content was replaced through the link.
    EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");
    ASSERT_EQ(lstat((dir + "/pipe.csv").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(access((dir + "/real.csv.tmp").c_str(), F_OK), -1);
    // These files are not in TearDown's list, so they are removed here for the directory to be
    // emptied.
    for (const char* name : {"/real.csv", "/link.csv", "/pipe.csv"})
        std::remove((dir + name).c_str());
}

// An autosave kept elsewhere through links: the game a load replaces goes to the links' targets, and
// "load autosave" brings that game back with its own history.
TEST_F(ZunoConsoleTest, AnAutosaveBehindLinksKeepsItsHistory)
{
    ASSERT_EQ(mkdir((dir + "/keep").c_str(), 0777), 0);
    // Both autosave names are links into keep, made before any run so that the program finds them
    // already in place.
    for (const char* name : {"autosave.dat", "autosave.history"})
        ASSERT_EQ(symlink((std::string("keep/") + name).c_str(), (dir + "/" + name).c_str()), 0);
    // First a save, then a load that keeps the running game in the autosave, then a load of that
    // autosave.
    ASSERT_EQ(run("save\nquit\n").status, 0);
    const ProgramRun loaded = run("load\nquit\n");
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    const ProgramRun autoloaded = run("load autosave\nquit\n");
    ASSERT_EQ(autoloaded.status, 0) << autoloaded.err;
    EXPECT_NE(autoloaded.out.find("INFO: Game loaded\n"), std::string::npos) << autoloaded.out;
    EXPECT_EQ(autoloaded.out.find("History file"), std::string::npos) << autoloaded.out;
    struct stat info;
    for (const char* name : {"/autosave.dat", "/autosave.history"})
    {
        ASSERT_EQ(lstat((dir + name).c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << name;
        // The links must survive and their targets must be regular files, so the writes went
        // through the links.
        ASSERT_EQ(lstat((dir + "/keep" + name).c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode)) << name;
        std::remove((dir + name).c_str());
        std::remove((dir + "/keep" + name).c_str());
    }
    EXPECT_EQ(access((dir + "/autosave.dat.loading.history").c_str(), F_OK), -1);
    // keep is emptied above, so it can be removed before TearDown removes the scratch directory.
    rmdir((dir + "/keep").c_str());
}

} // namespace
} // namespace ZUNO
