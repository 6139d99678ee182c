/*
 * Renders a History as text: compact console tables that show every step-th day, and a CSV with
 * every day, whose country columns hold each country's population, radioactivity and three 0/1
 * flags. Both kinds print days through dayText and read samples only through History's size and
 * at. saveCsv builds the whole CSV in memory and hands it to AtomicFile in one write.
 */
#include "HistoryReport.h"

#include "AtomicFile.h"
#include "History.h"

#include <ctime>
#include <iomanip>
#include <ostream>
#include <sstream>

namespace ZUNO
{

namespace
{

// A table month is a flat 30 days, not a calendar month.
const long long DAYS_PER_MONTH = 30;
const char* const CRLF = "\r\n";

// The rows of a table: every step-th day and always the last one.
template <typename Row> void forEachRow(const History& history, Row row)
{
    const long long n = static_cast<long long>(history.size());
    const long long step = HistoryReport::tableStep(n);
    // Rows start at index step - 1, so each one closes a full step: with 100 days and step 30 they
    // are 29, 59 and 89, and the last day, 99, is added below.
    for (long long i = step - 1; i < n; i += step)
        row(history.at(static_cast<size_t>(i)));
    // The last day is added only when the loop did not end on it: 60 days give rows 29 and 59
    // only, 10 days give just row 9, and an empty history gives none.
    if (n > 0 && n % step != 0)
        row(history.at(static_cast<size_t>(n - 1)));
}

} // namespace

long long HistoryReport::tableStep(long long days)
{
    // Up to 40 * 30 = 1200 days, one row per 30 days fits in 40 rows; beyond that the step is the
    // days divided by 40, rounded up: 5830 days give 146, hence 39 full rows and the last day.
    if (days <= DAYS_PER_MONTH * MAX_TABLE_ROWS)
        return DAYS_PER_MONTH;
    return (days + MAX_TABLE_ROWS - 1) / MAX_TABLE_ROWS;
}

std::string HistoryReport::dayText(long long day)
{
    const time_t t = static_cast<time_t>(day * History::SECONDS_PER_DAY);
    struct tm utc;
    // Day 0 is 1970-01-01; a day the platform's time cannot express gives "?".
    if (!gmtime_r(&t, &utc))
        return "?";
    char text[32];
    snprintf(text, sizeof(text), "%04lld-%02d-%02d", static_cast<long long>(utc.tm_year) + 1900,
             utc.tm_mon + 1, utc.tm_mday);
    return text;
}

void HistoryReport::printTable(const History& history, std::ostream& out, int country)
{
    if (history.empty())
    {
        out << "No history yet: the first day is recorded when the game's next day begins" << std::endl;
        return;
    }
    if (country < 0)
    {
        out << "      DATE   POPULATION (M)  EXT%  INSTANCES  FOUND  IT POWER  WEAPONS  NUKES  HACKING  WARS"
               "  ARMIES  MISSILES"
            << std::endl;
        forEachRow(history,
                   [&](const History::Sample& s)
                   {
                       // Population is shown in whole millions, truncated: 7999999 prints 7.
                       out << std::setw(10) << dayText(s.day) << std::setw(17) << s.population / 1000000
                           << std::setw(6) << s.extinction << std::setw(11) << s.instances << std::setw(7)
                           << s.discovered << std::setw(10) << s.itpower << std::setw(9) << s.weapons
                           << std::setw(7) << s.nukes << std::setw(9) << s.hacking << std::setw(6) << s.wars
                           << std::setw(8) << s.armies << std::setw(10) << s.missiles << std::endl;
                   });
        return;
    }
    // country is the index into both the codes and each sample's countries, so it has to be below
    // the number of codes.
    out << "History of " << history.getCountryCodes()[static_cast<size_t>(country)] << std::endl;
    out << "      DATE      POPULATION  RADIOACTIVITY  ZUNO  AT WAR WITH ZUNO  FOUND ZUNO" << std::endl;
    forEachRow(history,
               [&](const History::Sample& s)
               {
                   const History::CountrySample& c = s.countries[static_cast<size_t>(country)];
                   out << std::setw(10) << dayText(s.day) << std::setw(16) << c.population << std::setw(15)
                       << c.radioactivity << std::setw(6) << ((c.flags & History::HAS_INSTANCE) ? "I" : "-")
                       << std::setw(18) << ((c.flags & History::AT_WAR_WITH_ZUNO) ? "yes" : "-")
                       << std::setw(12) << ((c.flags & History::HAS_DISCOVERED_ZUNO) ? "yes" : "-")
                       << std::endl;
               });
}

// No field holds a comma, quote or line end, so none needs quoting.
void HistoryReport::writeCsv(const History& history, std::ostream& out)
{
    out << "date,population,extinction,instances,discovered,itpower,weapons,nukes,hacking,wars,armies,"
           "missiles";
    for (const std::string& code : history.getCountryCodes())
        out << ',' << code << "_population," << code << "_radioactivity," << code << "_instance," << code
            << "_zunowar," << code << "_discovered";
    out << CRLF;
    // Each row gets as many country columns as the header, since both come from the same codes.
    const size_t countries = history.getCountryCodes().size();
    for (size_t i = 0; i < history.size(); ++i)
    {
        const History::Sample& s = history.at(i);
        out << dayText(s.day) << ',' << s.population << ',' << s.extinction << ',' << s.instances << ','
            << s.discovered << ',' << s.itpower << ',' << s.weapons << ',' << s.nukes << ',' << s.hacking
            << ',' << s.wars << ',' << s.armies << ',' << s.missiles;
        for (size_t c = 0; c < countries; ++c)
        {
            const History::CountrySample& cs = s.countries[c];
            // Each flag becomes its own 0 or 1 column, in the header's order.
            out << ',' << cs.population << ',' << cs.radioactivity << ','
                << ((cs.flags & History::HAS_INSTANCE) ? 1 : 0) << ','
                << ((cs.flags & History::AT_WAR_WITH_ZUNO) ? 1 : 0) << ','
                << ((cs.flags & History::HAS_DISCOVERED_ZUNO) ? 1 : 0);
        }
        out << CRLF;
    }
}

bool HistoryReport::saveCsv(const History& history, const std::string& path, std::string& why)
{
    // An empty path is refused before any text is built.
    if (path.empty())
    {
        why = "no file name";
        return false;
    }
    std::ostringstream text;
    writeCsv(history, text);
    return AtomicFile::write(path, text.str(), why);
}

} // namespace ZUNO
