/*
 * Tests for the console shell: the banner, help, status table and diplomacy listing it prints, and
 * the way each line read from standard input is either answered on the spot or queued for the
 * driver. Every test runs a console interface beside the fixture's driver and world. Standard
 * input is fed through InputFeed and standard output is caught with StreamCapture. A test calls
 * endUpdate, which prints the pending messages and the dated prompt, reads one line and handles
 * it. It then drains the driver queue with nextCommand.
 */
#include "UserInterface/console/ConsoleUserInterface.h"

#include "Config.h"
#include "Country.h"
#include "Random.h"
#include "World.h"
#include "support/ConsoleHelpText.h"
#include "support/CountryTestPeer.h"
#include "support/StreamCapture.h"
#include "support/WorldTestPeer.h"
#include "support/ZunoFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace ZUNO
{
namespace
{

// EUR's non-zero relations at the start, used both by the direct call and by the typed command.
const char* const EUR_DIPLOMACY = "Diplomacy relations for EUR\n\tRRU -> 10\n\tUSA -> 20\n";

// getline drops each newline, so a text ending in a newline gives no empty last entry.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A console user interface next to the fixture's driver and world (the driver keeps its recording one),
// with the calendar in UTC.
class ConsoleUserInterfaceTest : public ZunoFixture
{
protected:
    void SetUp() override
    {
        // The time zone has to be set before SetUp so that the prompt's calendar date is printed
        // in UTC, giving the fixed prompt below.
        setenv("TZ", "UTC", 1);
        tzset();
        ZunoFixture::SetUp();
        StreamCapture out(std::cout);
        // The banner is printed while the interface is built, so the capture has to be open around
        // the constructor.
        console.reset(new ConsoleUserInterface());
        banner = out.str();
    }
    void TearDown() override
    {
        console.reset();
        ZunoFixture::TearDown();
    }

    // One endUpdate with the given standard input; returns what it printed.
    std::string endUpdate(const std::string& input)
    {
        InputFeed feed(std::cin, input);
        StreamCapture out(std::cout);
        console->endUpdate();
        return out.str();
    }
    // The commands the console queued for the driver, oldest first.
    std::vector<std::string> queued()
    {
        std::vector<std::string> all;
        // An empty string from nextCommand marks the queue as empty, so the loop stops there.
        for (std::string cmd = console->nextCommand(); !cmd.empty(); cmd = console->nextCommand())
            all.push_back(cmd);
        return all;
    }

    std::unique_ptr<ConsoleUserInterface> console;
    std::string banner;
    // The prompt starts on a new line and shows the game's starting date, formatted in UTC.
    const std::string prompt = "\nJan 24 00:00:00 2022> ";
};

TEST_F(ConsoleUserInterfaceTest, BannerHasItsFixedStructure)
{
    const std::vector<std::string> lines = splitLines(banner);
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0], " ");
    for (int i = 1; i <= 21; ++i)
    {
        EXPECT_EQ(lines[i].size(), 94u) << i;
        EXPECT_NE(lines[i].find_first_not_of(' '), std::string::npos) << i;
    }
    EXPECT_EQ(lines[22], std::string(94, ' '));
    for (int i = 23; i <= 24; ++i)
    {
        ASSERT_EQ(lines[i].rfind("\t\t\t\t\t", 0), 0u);
        const std::string word = lines[i].substr(5);
        ASSERT_GE(word.size(), 3u);
        for (std::size_t k = 0; k < word.size(); ++k)
        {
            // Letters sit at even positions with a blank after each, so a word like "W I N" passes
            // and "WIN" fails.
            if (k % 2 == 0)
                EXPECT_TRUE(word[k] >= 'A' && word[k] <= 'Z') << word;
            else
                EXPECT_EQ(word[k], ' ') << word;
        }
    }
}

TEST_F(ConsoleUserInterfaceTest, HelpIsPrintedExactly)
{
    StreamCapture out(std::cout);
    console->help();
    EXPECT_EQ(out.str(), HELP_TEXT);
}

TEST_F(ConsoleUserInterfaceTest, StatusTableAtTheStartOfAGame)
{
    startGame("EUR");
    Country& waf = *country("WAF");
    // The peers set WAF's hack counter, ZUNO IT and weapon level, and BRA's cloning start. One
    // update then brings them into the table.
    CountryTestPeer::hackcounter(waf) = 2500000;
    CountryTestPeer::zunoit(waf) = 3;
    CountryTestPeer::zunoweaponlevel(waf) = 1234567;
    CountryTestPeer::clonestarted(*country("BRA")) = 1000;
    WorldTestPeer::lasttime(*world()) = 55000;
    world()->setDiscovered();
    // The update runs after setDiscovered and with the last time moved on, so the counts and the
    // cloning value shown are the ones from that update.
    world()->update();

    StreamCapture out(std::cout);
    console->showStat();
    // World population matches the sum of the 18 rows in millions, 40 + 250 + … + 400 = 7371. ZUNO
    // IT power matches EUR's 1 plus WAF's 3.
    const std::string expected =
        "CODE,                  NAME,        POPULATION,   IT, WEAPON, NUCLEAR, ZUNO IT, CLONING, ZUNO "
        "WEAPON\n"
        "AUS                   Australia      40000000    48    20       0       0      0         0\n"
        "BRA                      Brazil     250000000    42    15       0       0     50         0\n"
        "CAF    Central Asian Federation     100000000    30    25       0       0      0         0\n"
        "CAN                      Canada      50000000    42    20       0       0      0         0\n"
        "EUR              European Union     700000000    50    50      30       1      0   I     0\n"
        "GRN                   Greenland       1000000    10     2       0       0      0         0\n"
        "IND                       India    1400000000    40    50      40       0      0         0\n"
        "LAM               Latin America     200000000    30    15       0       0      0         0\n"
        "NEA          New Eastern Africa     400000000    12    10       0       0      0         0\n"
        "NMR            New Moslim Realm     580000000    35    25       0       0      0         0\n"
        "OCE                     Oceania     310000000    45    10       0       0      0         0\n"
        "RRU                  Red Russia     120000000    60    60      60       0      0         0\n"
        "SAF                South Africa     400000000    25    25      10       0      0         0\n"
        "SAS       South American States     120000000    35    15       0       0      0         0\n"
        "SNR          Siberia-New Russia     100000000    42    40       0       0      0         0\n"
        "UEA         United Eastern Asia    1800000000    55    50      45       0      0         0\n"
        "USA    United States of America     400000000    50    65      60       0      0         0\n"
        "WAF              Western Africa     400000000    15    10       0       3  *   0    1234567\n"
        "World population: 7371000000\n"
        "ZUNO IT power: 4\n"
        "Discovered ZUNO instances: 1\n"
        "Total ZUNO instances: 1\n"
        "Countries currently being hacked: 1\n";
    EXPECT_EQ(out.str(), expected);
}

TEST_F(ConsoleUserInterfaceTest, DiplomacyListsNonZeroRelationsInCodeOrder)
{
    struct Case
    {
        const char* code;
        const char* text;
    };
    // An unknown code, or a known code in lower case, prints only the header line with no
    // relations.
    const Case cases[] = {
        {"EUR", EUR_DIPLOMACY},
        {"USA", "Diplomacy relations for USA\n\tCAN -> 40\n\tEUR -> 20\n\tNMR -> -60\n\tUEA -> -35\n"},
        {"GRN", "Diplomacy relations for GRN\n"},
        {"XXX", "Diplomacy relations for XXX\n"},
        {"eur", "Diplomacy relations for eur\n"},
    };
    for (const Case& c : cases)
    {
        StreamCapture out(std::cout);
        console->showDiplomacy(c.code);
        EXPECT_EQ(out.str(), c.text) << c.code;
    }
}

TEST_F(ConsoleUserInterfaceTest, MessagesArePrintedInOrderBeforeTheDatedPrompt)
{
    startGame("EUR");
    console->message("EUR You are alive in European Union!");
    console->message("ERROR: unknown command");
    console->message("ERROR: unknown command");
    EXPECT_EQ(endUpdate("x\n"), "EUR You are alive in European Union!\nERROR: unknown command\n"
                                "ERROR: unknown command\n" +
                                    prompt);
    EXPECT_EQ(endUpdate("y\n"), prompt); // nothing is printed twice
}

struct LineCase
{
    const char* name;
    std::string line;
    std::string printed;             // after the prompt
    std::vector<std::string> queued; // handed to the driver
    std::string nextprinted;         // before the next prompt
};

TEST_F(ConsoleUserInterfaceTest, EachTypedLineIsAnsweredOrQueued)
{
    startGame("EUR");
    StreamCapture stat(std::cout);
    console->showStat();
    const std::string table = stat.str();
    // Clearing the capture keeps the table text from leaking into the per-case captures that
    // follow.
    stat.clear();
    const std::string usage = "ERROR: Usage: diplomacy <COUNTRYCODE>\n";
    const std::string historyusage = "ERROR: Usage: history [<CODE> | csv <FILE>]\n";
    const std::string nohistory =
        "No history yet: the first day is recorded when the game's next day begins\n";
    const std::string longline(100000, 'a');
    // The length 8 is given explicitly so that the embedded NUL byte and the bytes after it stay
    // in the string.
    const std::string binary("\x01\xff\x00\x7f\x1b[2J", 8);

    // The diplomacy cases show that only the length is checked and the code is read from offset
    // 10. The 13-character "diplomacy-EUR" gives EUR and "diplomacyEURO" gives URO, while the
    // 12-character "diplomacyEUR" gets the usage error.
    const std::vector<LineCase> cases = {
        {"help", "help\n", HELP_TEXT, {}, ""},
        {"question mark", "?\n", HELP_TEXT, {}, ""},
        {"help with a blank", "help \n", "", {"help "}, ""},
        {"help in capitals", "HELP\n", "", {"HELP"}, ""},
        {"empty line", "\n", table, {}, ""},
        {"diplomacy EUR", "diplomacy EUR\n", EUR_DIPLOMACY, {}, ""},
        {"separator not examined", "diplomacy-EUR\n", EUR_DIPLOMACY, {}, ""},
        {"unknown code", "diplomacy XXX\n", "Diplomacy relations for XXX\n", {}, ""},
        {"diplomacy alone", "diplomacy\n", "", {}, usage},
        {"two letters", "diplomacy EU\n", "", {}, usage},
        {"four letters", "diplomacy EURO\n", "", {}, usage},
        {"any 13 characters", "diplomacyEURO\n", "Diplomacy relations for URO\n", {}, ""},
        {"diplomacy glued", "diplomacyEUR\n", "", {}, usage},
        {"history", "history\n", nohistory, {}, ""},
        {"history of a country", "history USA\n", nohistory, {}, ""},
        {"history of no country", "history XXX\n", "", {}, historyusage},
        {"history with a stray word", "history now\n", "", {}, historyusage},
        {"history glued", "historyUSA\n", "", {"historyUSA"}, ""},
        {"history to an impossible file",
         "history csv /nonexistent/dir/h.csv\n",
         "",
         {},
         "ERROR: Can't write the history to /nonexistent/dir/h.csv: No such file or directory\n"},
        {"only blanks", "   \n", "", {"   "}, ""},
        {"command", "hack EUR\n", "", {"hack EUR"}, ""},
        {"windows line end", "help\r\n", HELP_TEXT, {}, ""},
        {"windows empty line", "\r\n", table, {}, ""},
        {"windows diplomacy", "diplomacy EUR\r\n", EUR_DIPLOMACY, {}, ""},
        {"only one carriage return is stripped", "quit\r\r\n", "", {"quit\r"}, ""},
        {"long line", longline + "\n", "", {longline}, ""},
        {"binary bytes", binary + "\n", "", {binary}, ""},
        {"last line without line end", "pause", "", {"pause"}, ""},
        {"end of input", "", "\n", {"quit"}, ""},
    };
    for (const LineCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The prompt comes first because endUpdate prints it before reading the line. Any direct
        // answer follows it in the same call.
        EXPECT_EQ(endUpdate(c.line), prompt + c.printed);
        EXPECT_EQ(queued(), c.queued);
        // A filler line drives the next endUpdate. Deferred errors, such as the usage messages,
        // are printed before its prompt. The filler's own queued command is drained just below so
        // that it does not reach the next case.
        EXPECT_EQ(endUpdate("\x01\n"), c.nextprinted + prompt);
        queued();
    }
}

TEST_F(ConsoleUserInterfaceTest, EndOfGameNoticesQueueTheirTextAndQuit)
{
    startGame("EUR");
    // Each end notice queues a quit and a message. The three texts come out at the next endUpdate
    // in the order of the calls.
    console->armageddon();
    console->gameOver();
    console->win();
    EXPECT_EQ(queued(), (std::vector<std::string>{"quit", "quit", "quit"}));
    EXPECT_EQ(endUpdate("last\n"), "ARMAGEDDON - Game over...\nZUNO is destroyed - Game over...\n"
                                   "All humans are dead, YOU WIN!\n" +
                                       prompt);
}

// The loss names where and why the last instance went, when the driver knows it.
TEST_F(ConsoleUserInterfaceTest, GameOverNamesTheCauseOfTheLastLoss)
{
    startGame("EUR");
    // The loss noted with the driver is named in the game-over text on the line after the fixed
    // notice.
    driver()->noteInstanceLoss("EUR", "home defence upgrade closed the last backdoor");
    console->gameOver();
    EXPECT_EQ(queued(), std::vector<std::string>{"quit"});
    EXPECT_EQ(endUpdate("last\n"), "ZUNO is destroyed - Game over...\n"
                                   "The last instance was lost in EUR: home defence upgrade closed the last "
                                   "backdoor\n" +
                                       prompt);
}

// The starting country is Random::draw() modulo 18 entries from AUS, in code order.
TEST_F(ConsoleUserInterfaceTest, StartingCountryIsDrawnFromTheSeededGenerator)
{
    for (unsigned seed : {1u, 2u, 3u, 42u, 2022u})
    {
        Random::seed(seed);
        // This mirrors the rule the test expects: draw once and step that many countries from the
        // start of the code-ordered list.
        const int steps = Random::draw() % 18;
        auto expected = world()->getCountryList().begin();
        std::advance(expected, steps);
        // Reseeding makes getStartingCountry draw the same first number that the expected position
        // was computed from.
        Random::seed(seed);
        EXPECT_EQ(console->getStartingCountry(), expected->second) << seed;
    }
}

} // namespace
} // namespace ZUNO
