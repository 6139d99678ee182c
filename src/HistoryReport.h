#pragma once

#include <iosfwd>
#include <string>

namespace ZUNO
{

class History;

// The history as text: the console's compact tables and the CSV of every day (RFC 4180), which
// tools/plot_history.py turns into pictures.
class HistoryReport
{
public:
    // Rows a table has at most (one more when the last day falls between two rows).
    static constexpr int MAX_TABLE_ROWS = 40;

    // The world's figures, one row a month, or coarser so that the table stays short; with country set,
    // that country's figures instead (country is its index in the samples).
    static void printTable(const History& history, std::ostream& out, int country = -1);
    // Every day, a header row first; lines end in CRLF.
    static void writeCsv(const History& history, std::ostream& out);
    // The same into a file, atomically; on failure why says why and an existing file is left as it was.
    static bool saveCsv(const History& history, const std::string& path, std::string& why);
    // A sample's day as "2022-01-25" (UTC).
    static std::string dayText(long long day);
    // The days between two table rows for a history of that many days.
    static long long tableStep(long long days);

private:
    HistoryReport() = delete;
};

} // namespace ZUNO
