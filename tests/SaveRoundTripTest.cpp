#include "support/RoundTripGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace ZUNO
{
namespace
{

const std::vector<std::string> CODES = {"AUS", "BRA", "CAF", "CAN", "EUR", "GRN", "IND", "LAM", "NEA",
                                        "NMR", "OCE", "RRU", "SAF", "SAS", "SNR", "UEA", "USA", "WAF"};

// Every command word, a few words of no command, and the three that count only as the whole line.
const std::vector<std::string> WORDS = {"speed",  "hack",       "make",  "build", "makenuke", "save",  "load",
                                        "hijack", "hijacknuke", "fraud", "nuke",  "move",     "clone", "hunt",
                                        "cancel", "attack",     "HACK",  "Make",  "bogus"};

// Amounts the interpreter must survive: negative, zero, the target ceiling and one above, beyond int, text.
const std::vector<std::string> AMOUNTS = {
    "-1",         "-2147483649",          "0",   "1",  "2", "5", "40", "1000", "1001",
    "2147483648", "99999999999999999999", "ten", "-0", "+3"};

// Script lines from one seed. Codes lean toward the starting country and the small ones where ZUNO gets
// a foothold soon (a clone and a few hacks), so that making, building, wars and strikes come up; clock
// steps run from a frame to months, and now and then past the end of time.
class ScriptMaker
{
public:
    explicit ScriptMaker(unsigned seed) : random(seed), start(CODES[seed % CODES.size()]) {}

    std::vector<std::string> make()
    {
        std::vector<std::string> script;
        const int length = pick(10, 40);
        for (int i = 0; i < length; ++i)
            script.push_back(pick(0, 99) < 40 ? step() : command());
        return script;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    const std::string& any(const std::vector<std::string>& list)
    {
        return list[static_cast<size_t>(pick(0, static_cast<int>(list.size()) - 1))];
    }

    std::string step()
    {
        const int kind = pick(0, 99);
        long long ms;
        if (kind < 20)
            ms = pick(0, 50);
        else if (kind < 45)
            ms = pick(100, 20000);
        else if (kind < 75)
            ms = 1000LL * pick(20, 2000);
        else if (kind < 98)
            ms = 10000LL * pick(200, 20000);
        else
            ms = 1000000LL * pick(100, 300);
        return "+" + std::to_string(ms);
    }

    std::string code()
    {
        const int kind = pick(0, 99);
        if (kind < 35)
            return start;
        if (kind < 55)
            return any({"GRN", "WAF", "NEA", "LAM"});
        if (kind < 80)
            return any(CODES);
        if (kind < 88)
        {
            std::string lower = any(CODES);
            for (char& c : lower)
                c = static_cast<char>(c - 'A' + 'a');
            return lower;
        }
        if (kind < 95)
            return "XXX";
        return std::string();
    }

    std::string amount() { return pick(0, 9) == 0 ? std::string() : any(AMOUNTS); }

    // Mostly the commands that move a game on, each with its usual arguments but any of them odd; now and
    // then a word with arguments at random.
    std::string command()
    {
        const int kind = pick(0, 99);
        if (kind < 3)
            return any({"pause", "resume", " pause", "resume now"});
        if (kind < 4)
            return pick(0, 4) == 0 ? "quit" : "quit now";
        if (kind < 7)
            return "speed " + any({"4000", "8000", "1", "3600000", "100000", "-5", "0", "abc", ""});
        if (kind < 25)
            return "hack " + code();
        if (kind < 33)
            return "clone " + code();
        if (kind < 53)
            return any({"make", "build", "makenuke"}) + " " + code() + " " + amount();
        if (kind < 60)
            return "move " + code() + " " + code() + " " + amount();
        if (kind < 64)
            return "nuke " + code() + " " + code() + " " + amount();
        if (kind < 68)
            return "hijacknuke " + code() + " " + code() + " " + amount();
        if (kind < 80)
            return any({"attack", "hunt", "cancel", "hijack", "fraud"}) + " " + code() + " " + code();
        if (kind < 86)
            return any({"save", "load"});
        std::string line = any(WORDS);
        const int words = pick(0, 3);
        for (int i = 0; i < words; ++i)
            line += " " + (i == 2 || (i == 1 && pick(0, 2) == 0) ? amount() : code());
        return line;
    }

    std::mt19937 random;
    std::string start;
};

unsigned fromEnvironment(const char* name, unsigned fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

// Every game that play reaches saves, loads as the same game and saves the same body again. The number
// of scripts and the first seed can be set for a longer run or to replay one seed:
// ZUNO_ROUNDTRIP_SCRIPTS and ZUNO_ROUNDTRIP_SEED.
TEST(SaveRoundTripTest, EveryGameThatPlayReachesLoadsAsItWasSaved)
{
    const unsigned first = fromEnvironment("ZUNO_ROUNDTRIP_SEED", 1);
    const unsigned count = fromEnvironment("ZUNO_ROUNDTRIP_SCRIPTS", 2000);
    for (unsigned seed = first; seed < first + count; ++seed)
    {
        const std::vector<std::string> script = ScriptMaker(seed).make();
        std::string checkedeveryline;
        const std::string failure =
            RoundTripGame::play(seed, script, RoundTripGame::EVERY_LINE, &checkedeveryline);
        if (failure.empty())
        {
            // The fuzz target checks only the last line, relying on the script playing the same.
            if (seed % 10 == 0)
            {
                std::string checkedlast;
                ASSERT_EQ("", RoundTripGame::play(seed, script, RoundTripGame::LAST_LINE, &checkedlast))
                    << "seed " << seed;
                ASSERT_EQ(checkedeveryline, checkedlast)
                    << "seed " << seed
                    << ": the script played otherwise with the check after the last line only";
            }
            continue;
        }
        const std::vector<std::string> shortest = RoundTripGame::shrink(seed, script);
        FAIL() << "seed " << seed << ": " << failure << "\nShortest script that fails ("
               << RoundTripGame::play(seed, shortest) << "); as a zuno_fuzz_roundtrip input:\n"
               << RoundTripGame::format(seed, shortest);
    }
}

} // namespace
} // namespace ZUNO
