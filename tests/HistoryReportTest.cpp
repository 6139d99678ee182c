/*
 * Tests the history's export as CSV text, as a short text table and as a CSV file. makeHistory
 * builds a two-country History day by day, and every figure is a distinct function of the day
 * number, so each test can recompute what a given row must say. split cuts the output into rows
 * and fields for comparison. The table tests check the row count, the row dates, the values of the
 * closing row and the per-country variant. The file test checks that a write either replaces the
 * old CSV whole or leaves it untouched.
 */
#include "HistoryReport.h"

#include "History.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace ZUNO
{
namespace
{

namespace fs = std::filesystem;

// 2022-01-24, the game's first day, in days since 1970.
const long long START_DAY = 19016;

std::vector<std::string> split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    size_t from = 0;
    // Cuts at each occurrence of separator, and a trailing separator gives a final empty part, so
    // "a\r\nb\r\n" yields "a", "b" and "".
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from))
    {
        parts.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    parts.push_back(text.substr(from));
    return parts;
}

// A history of days days whose figures are all different functions of the day.
History makeHistory(long long days)
{
    History h({"AUS", "BRA"});
    // Anchors the calendar at midnight of START_DAY; the loop then crosses one day at a time,
    // landing 5 seconds into each, so sample d is for day START_DAY + d.
    h.daysCrossed(START_DAY * History::SECONDS_PER_DAY);
    for (long long d = 1; d <= days; ++d)
    {
        h.daysCrossed((START_DAY + d) * History::SECONDS_PER_DAY + 5);
        History::Sample s;
        s.population = 8000000000LL - d * 1000000;
        s.extinction = History::saturate16(d % 101);
        s.instances = History::saturate16(d % 18);
        s.discovered = History::saturate16(d / 3);
        s.itpower = static_cast<int>(d * 7);
        s.weapons = static_cast<int>(d * 2);
        s.nukes = static_cast<int>(d % 13);
        s.hacking = 1;
        s.wars = History::saturate16(d % 4);
        s.armies = History::saturate16(d % 5);
        s.missiles = History::saturate16(d % 6);
        // AUS has an instance, while BRA is at war and has discovered it; the CSV shows these
        // flags as 1, 0, 0 and 0, 1, 1.
        s.countries[0] = {40000000 - d, static_cast<int>(d % 50), History::HAS_INSTANCE};
        s.countries[1] = {250000000 + d, 0, History::AT_WAR_WITH_ZUNO | History::HAS_DISCOVERED_ZUNO};
        h.record(s, 1);
    }
    return h;
}

TEST(HistoryReport, CsvHoldsEveryDayAsTheSamplesSay)
{
    const History h = makeHistory(75);
    std::ostringstream out;
    HistoryReport::writeCsv(h, out);
    // Rows end in CRLF; the last row's terminator leaves an empty final part, which is checked and
    // then dropped.
    std::vector<std::string> rows = split(out.str(), "\r\n");
    ASSERT_EQ(rows.back(), "") << "every row ends in CRLF";
    rows.pop_back();
    // One row per sample, plus the header.
    ASSERT_EQ(rows.size(), h.size() + 1);
    const std::vector<std::string> header = split(rows[0], ",");
    // The date, 11 world figures, then 5 columns for each of the two countries, so header[12] is
    // the first country column.
    ASSERT_EQ(header.size(), 12u + 2 * 5);
    EXPECT_EQ(header[0], "date");
    EXPECT_EQ(header[12], "AUS_population");
    EXPECT_EQ(header.back(), "BRA_discovered");
    // The first sample is for the day after START_DAY.
    EXPECT_EQ(split(rows[1], ",")[0], "2022-01-25");
    for (size_t i = 0; i < h.size(); ++i)
    {
        const History::Sample& s = h.at(i);
        const std::vector<std::string> f = split(rows[i + 1], ",");
        ASSERT_EQ(f.size(), header.size());
        EXPECT_EQ(f[0], HistoryReport::dayText(s.day));
        // The 21 values after the date, in column order. i + 1 is the day number d that
        // makeHistory used for sample i, so row 0 expects an AUS population of 39,999,999.
        const std::vector<long long> expected = {s.population,
                                                 s.extinction,
                                                 s.instances,
                                                 s.discovered,
                                                 s.itpower,
                                                 s.weapons,
                                                 s.nukes,
                                                 s.hacking,
                                                 s.wars,
                                                 s.armies,
                                                 s.missiles,
                                                 40000000 - static_cast<long long>(i + 1),
                                                 static_cast<long long>((i + 1) % 50),
                                                 1,
                                                 0,
                                                 0,
                                                 250000000 + static_cast<long long>(i + 1),
                                                 0,
                                                 0,
                                                 1,
                                                 1};
        for (size_t k = 0; k < expected.size(); ++k)
            EXPECT_EQ(atoll(f[k + 1].c_str()), expected[k]) << header[k + 1] << " on row " << i;
    }
}

// A month a row while that fits in about 40 rows, coarser beyond; the last day always closes the table.
TEST(HistoryReport, TableIsShortWhateverTheLength)
{
    // Lengths range from a single day, through the month boundary at 29 and 30, to several years;
    // per HistoryTest's bound, 5830 is beyond 5800 days, about a whole game.
    for (const long long days : {1LL, 29LL, 30LL, 95LL, 1200LL, 1201LL, 5830LL})
    {
        SCOPED_TRACE(days);
        const History h = makeHistory(days);
        std::ostringstream out;
        HistoryReport::printTable(h, out);
        std::vector<std::string> lines = split(out.str(), "\n");
        // The final newline leaves an empty last part.
        lines.pop_back();
        ASSERT_GE(lines.size(), 2u);
        // The data rows may exceed MAX_TABLE_ROWS by one, which leaves room for the closing
        // last-day row.
        EXPECT_LE(lines.size() - 1, static_cast<size_t>(HistoryReport::MAX_TABLE_ROWS) + 1);
        const History::Sample& last = h.at(h.size() - 1);
        // A row's first 10 characters are its date.
        EXPECT_EQ(lines.back().substr(0, 10), HistoryReport::dayText(last.day));
        std::istringstream row(lines.back().substr(10));
        long long population = 0, extinction = 0, instances = 0;
        row >> population >> extinction >> instances;
        // World population is shown in whole millions: after one day, 7,999,000,000 shows as 7999.
        EXPECT_EQ(population, last.population / 1000000);
        EXPECT_EQ(extinction, last.extinction);
        EXPECT_EQ(instances, last.instances);
        // Only for lengths that still get one row per 30 days; there the second data row is the
        // 60th sample, at index 59.
        if (days >= 60 && days <= 30 * HistoryReport::MAX_TABLE_ROWS)
        {
            EXPECT_EQ(lines[2].substr(0, 10), HistoryReport::dayText(h.at(59).day)) << "a month a row";
        }
    }
}

TEST(HistoryReport, CountryTableShowsThatCountry)
{
    const History h = makeHistory(40);
    std::ostringstream out;
    HistoryReport::printTable(h, out, h.countryIndex("BRA"));
    const std::vector<std::string> lines = split(out.str(), "\n");
    // Title, header, the day-30 row, the closing day-40 row, and the empty part after the final
    // newline.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "History of BRA");
    std::istringstream row(lines[2].substr(10));
    std::string population, radioactivity, zuno, war, found;
    row >> population >> radioactivity >> zuno >> war >> found;
    // BRA's population on day 30: 250,000,000 + 30.
    EXPECT_EQ(population, "250000030");
    // No instance shows as "-", while at war and discovered each show as "yes".
    EXPECT_EQ(zuno + war + found, "-yesyes");
}

// The CSV file replaces an old one only when complete; a write that cannot happen leaves it alone.
TEST(HistoryReport, CsvFileIsWrittenWholeOrNotAtAll)
{
    std::string pattern = (fs::temp_directory_path() / "zuno-csv-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path file = dir / "h.csv";
    std::string why;
    // why receives the failure text, which is printed if the assertion fails.
    ASSERT_TRUE(HistoryReport::saveCsv(makeHistory(3), file.string(), why)) << why;
    std::ifstream in(file, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Three days give the header, three rows and the empty part after the last CRLF: 5 parts.
    EXPECT_EQ(split(written, "\r\n").size(), 5u);

    // The temporary file's place is taken, so the new file cannot be written.
    fs::create_directory(dir / "h.csv.tmp");
    // A non-empty directory takes the temporary file's name, so the new file cannot be written
    // there.
    std::ofstream(dir / "h.csv.tmp" / "x") << "x";
    EXPECT_FALSE(HistoryReport::saveCsv(makeHistory(9), file.string(), why));
    EXPECT_FALSE(why.empty());
    std::ifstream again(file, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()),
              written);
    // An empty path is refused as well.
    EXPECT_FALSE(HistoryReport::saveCsv(makeHistory(1), "", why));
    fs::remove_all(dir);
}

} // namespace
} // namespace ZUNO
