/*
 * Tests RecordReader, which walks the tokens of one save-file record from a given index. Each
 * typed reader (text, number, decimal, flag, endMark) takes the next token and stores it in its
 * target only when it is valid. Otherwise it logs "ERROR: Invalid <record name>: <field> ..." on
 * std::cerr and returns false. split cuts a line at a separator and keeps empty fields, printable
 * makes text fit for a log line, and toNumber is the integer check on its own.
 */
#include "RecordReader.h"

#include "Logger.h"
#include "support/StreamCapture.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace ZUNO
{
namespace
{

// Every field of a save file passes through these readers, so each accepts exactly the forms the game
// writes and refuses the rest with a log line naming the record and the field, leaving the target alone.
class RecordReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = Logger::getVerbosity();
        // DEBUG lets the ERROR lines through, so the tests can read them from errors.
        Logger::setVerbosity(DEBUG);
    }
    void TearDown() override { Logger::setVerbosity(saved); }

    // Members, so both captures exist before SetUp and last through the whole test.
    StreamCapture errors{std::cerr};
    StreamCapture output{std::cout};

private:
    LogDebugLevel saved = DEBUG;
};

TEST_F(RecordReaderTest, WholeNumbersAreReadOnlyInTheFormTheGameWrites)
{
    // The largest long long, so the next number up needs more than 64 bits.
    const long long MAX = 9223372036854775807LL;
    struct Case
    {
        const char* text;
        long long min, max;
        bool accepted;
        long long value;
    };
    // Bounds are inclusive and only a leading minus is allowed; only digits pass, with no blanks,
    // hex prefix, decimal point or exponent.
    const Case cases[] = {
        {"0", 0, 10, true, 0},
        {"10", 0, 10, true, 10},
        {"-7", -10, 10, true, -7},
        {"9223372036854775807", 0, MAX, true, MAX},
        {"11", 0, 10, false, 0},                   // above the range
        {"-1", 0, 10, false, 0},                   // below it
        {"9223372036854775808", 0, MAX, false, 0}, // beyond 64 bits: refused, not wrapped or clamped
        {"", 0, 10, false, 0},
        {"-", 0, 10, false, 0},
        {"+5", 0, 10, false, 0},
        {" 5", 0, 10, false, 0},
        {"5 ", 0, 10, false, 0},
        {"5x", 0, 10, false, 0},
        {"0x5", 0, 10, false, 0},
        {"5.0", 0, 10, false, 0},
        {"1e3", 0, 10000, false, 0},
    };
    for (const Case& c : cases)
    {
        // -42 marks the target as untouched, and every refusal must leave it that way.
        long long value = -42;
        EXPECT_EQ(RecordReader::toNumber(c.text, c.min, c.max, value), c.accepted) << "'" << c.text << "'";
        EXPECT_EQ(value, c.accepted ? c.value : -42) << "'" << c.text << "'";
    }
}

TEST_F(RecordReaderTest, DecimalsAreFiniteAndInRange)
{
    struct Case
    {
        const char* text;
        bool accepted;
        float value;
    };
    // The range -100 to 100 is inclusive. Exponent notation is read, but NaN, infinity, a plus
    // sign, a comma, a trailing point and a value too large for a float are all refused.
    const Case cases[] = {
        {"1.5", true, 1.5f},   {"-0.25", true, -0.25f}, {"2", true, 2.0f},   {"1e-05", true, 1e-05f},
        {"100", true, 100.0f}, {"100.5", false, 0},     {"-101", false, 0},  {"nan", false, 0},
        {"inf", false, 0},     {"-inf", false, 0},      {"", false, 0},      {"+1", false, 0},
        {"1,5", false, 0},     {"1.5.", false, 0},      {"1e999", false, 0},
    };
    for (const Case& c : cases)
    {
        const std::vector<std::string> tokens{c.text};
        // Index 0, because the single token is the field itself.
        RecordReader reader(tokens, 0, "TEST record");
        float value = -42.0f;
        EXPECT_EQ(reader.decimal("growth", value, -100.0f, 100.0f), c.accepted) << "'" << c.text << "'";
        EXPECT_FLOAT_EQ(value, c.accepted ? c.value : -42.0f) << "'" << c.text << "'";
    }
    EXPECT_NE(errors.str().find("ERROR: Invalid TEST record: growth is not a number: 'nan'"),
              std::string::npos);
    EXPECT_NE(errors.str().find("ERROR: Invalid TEST record: growth is out of range: 100.5"),
              std::string::npos);
}

TEST_F(RecordReaderTest, TextsArePrintableAndFitTheirLength)
{
    struct Case
    {
        std::string text;
        bool accepted;
    };
    // A length of 8 is still accepted. Empty text, control bytes such as tab or NUL, DEL and bytes
    // past ASCII are refused.
    const Case cases[] = {
        {"Oceania", true},
        {"12345678", true},
        {"123456789", false}, // one past the length
        {"", false},
        {std::string("EU\tR"), false},
        {std::string("EU\0R", 4), false},
        {"EU\xc3\xa9", false}, // bytes past ASCII
        {"EU\x7f", false},
    };
    for (const Case& c : cases)
    {
        const std::vector<std::string> tokens{c.text};
        RecordReader reader(tokens, 0, "TEST record");
        std::string value = "unchanged";
        // printable keeps the failure message readable when the text holds control bytes.
        EXPECT_EQ(reader.text("fullname", value, 8), c.accepted) << RecordReader::printable(c.text);
        EXPECT_EQ(value, c.accepted ? c.text : "unchanged") << RecordReader::printable(c.text);
    }
    // What reaches the log of a refused text is one printable line.
    EXPECT_EQ(errors.str().find('\t'), std::string::npos);
    // printable has turned the tab into '?'.
    EXPECT_NE(errors.str().find("fullname holds a character that is not printable: 'EU?R'"),
              std::string::npos);
}

TEST_F(RecordReaderTest, ARecordIsReadFieldByFieldUpToItsEndMark)
{
    // Five tokens; starting at 1 skips the record's kind, so code, level and flag read EUR, 7 and
    // 1, and the "*" comes after them.
    const std::vector<std::string> tokens = RecordReader::split("COUNTRY;EUR;7;1;*", ';');
    RecordReader reader(tokens, 1, "COUNTRY record");
    std::string code;
    int level = 0;
    bool flag = false;
    ASSERT_TRUE(reader.text("code", code, 3));
    ASSERT_TRUE(reader.number("level", level, 0, 10));
    ASSERT_TRUE(reader.flag("instance", flag));
    EXPECT_TRUE(reader.endMark());
    // Nothing follows the end mark.
    EXPECT_TRUE(reader.finished());
    EXPECT_EQ(code, "EUR");
    EXPECT_EQ(level, 7);
    EXPECT_TRUE(flag);
    EXPECT_EQ(errors.str(), "");
}

TEST_F(RecordReaderTest, MissingAndSurplusFieldsAreNamed)
{
    struct Case
    {
        const char* record;
        const char* logged;
    };
    const Case cases[] = {
        {"A;5", "the record ends before count"},
        {"A;;5;6;*", "first is not a number: ''"}, // a doubled separator is a missing field
        {"A;5;6;*;*", "text after the end mark"},
        {"A;5;6;7;*", "no end mark where it belongs"},
        {"A;5;6", "no end mark where it belongs"},
    };
    for (const Case& c : cases)
    {
        // Cleared for each case, so a line logged for an earlier record cannot satisfy this one's
        // check.
        errors.clear();
        const std::vector<std::string> tokens = RecordReader::split(c.record, ';');
        RecordReader reader(tokens, 1, "TEST record");
        int first = 0;
        int count = 0;
        // && stops at the first refusal, so only that step's line is logged. "A;5;6;*;*" passes
        // both numbers and fails at endMark, which also looks past the mark.
        EXPECT_FALSE(reader.number("first", first, 0, 10) && reader.number("count", count, 0, 10) &&
                     reader.endMark())
            << c.record;
        EXPECT_NE(errors.str().find("ERROR: Invalid TEST record: " + std::string(c.logged)),
                  std::string::npos)
            << c.record << " logged: " << errors.str();
    }
}

TEST_F(RecordReaderTest, PrintableShortensAndMasksWhatItShows)
{
    // "\n", "\x01" and "\xff" each become one '?'.
    EXPECT_EQ(RecordReader::printable("EUR\n\x01\xff"), "EUR???");
    // Text longer than 200 characters is cut to 200, with "..." appended.
    EXPECT_EQ(RecordReader::printable(std::string(250, 'x')), std::string(200, 'x') + "...");
    // Splitting empty text still gives one empty field, and a separator at either end adds an
    // empty field there.
    EXPECT_EQ(RecordReader::split("", ';'), std::vector<std::string>{""});
    EXPECT_EQ(RecordReader::split(";a;", ';'), (std::vector<std::string>{"", "a", ""}));
}

} // namespace
} // namespace ZUNO
