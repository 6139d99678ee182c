#include "Country.h"

#include "CountryRules.h"
#include "Logger.h"
#include "RecordReader.h"
#include "SaveLoad.h"
#include "World.h"

#include <algorithm>
#include <climits>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

// The country's save record: its fields, the writer and the loader side by side.

namespace ZUNO
{

namespace
{

// A country's name in a save record: the longest the loader takes.
constexpr size_t MAX_NAME_LENGTH = 64;

// The tags in front of the attitudes, distances and wars in a Country record.
constexpr std::string_view DIPLOMACY_TAG = "dipl/";
constexpr std::string_view DISTANCE_TAG = "dist/";
constexpr std::string_view WAR_TAG = "war/";

} // namespace

// How a saved field is written and read: a text, a 64-bit or 32-bit number, a flag ("1" or "0"), a float
// in the default stream format, or one of the lists, one "tag/CODE=value" or "war/CODE" token per entry.
enum class FieldKind
{
    TEXT,
    WIDE,
    NARROW,
    FLAG,
    DECIMAL,
    ATTITUDES,
    DISTANCES,
    WARS
};

// One field of the Country record with the range the loader takes: the one place that names it. The
// limits cover every value play can reach (see the processes that keep them); a default making target
// is three times a weapon level, so its limit is three levels' worth.
struct Country::SavedField
{
    const char* name;
    FieldKind kind;
    long long min;
    long long max;
    std::string Country::*text;
    long long Country::*wide;
    int Country::*narrow;
    bool Country::*flag;
    float Country::*decimal;
    CodeTable Country::*entries;
    // One of the five period counters, which may be owed ticks (Country::settlePeriods).
    bool period = false;

    static SavedField textField(const char* name, std::string Country::*member, long long maxlength)
    {
        return {name, FieldKind::TEXT, 1, maxlength, member, nullptr, nullptr, nullptr, nullptr, nullptr};
    }
    static SavedField wideField(const char* name, long long Country::*member, long long min, long long max)
    {
        return {name, FieldKind::WIDE, min, max, nullptr, member, nullptr, nullptr, nullptr, nullptr};
    }
    static SavedField periodField(const char* name, long long Country::*member, long long max)
    {
        return {name, FieldKind::WIDE, 0, max, nullptr, member, nullptr, nullptr, nullptr, nullptr, true};
    }
    static SavedField narrowField(const char* name, int Country::*member, long long min, long long max)
    {
        return {name, FieldKind::NARROW, min, max, nullptr, nullptr, member, nullptr, nullptr, nullptr};
    }
    static SavedField flagField(const char* name, bool Country::*member)
    {
        return {name, FieldKind::FLAG, 0, 1, nullptr, nullptr, nullptr, member, nullptr, nullptr};
    }
    static SavedField decimalField(const char* name, float Country::*member, long long min, long long max)
    {
        return {name, FieldKind::DECIMAL, min, max, nullptr, nullptr, nullptr, nullptr, member, nullptr};
    }
    static SavedField listField(const char* name, FieldKind kind, CodeTable Country::*member, long long min,
                                long long max)
    {
        return {name, kind, min, max, nullptr, nullptr, nullptr, nullptr, nullptr, member};
    }
};

// The Country record after "*" and the code, in order; it ends in ",*". The news feed, knowsnuke and a
// running building are not part of it.
const std::vector<Country::SavedField>& Country::savedFields()
{
    using F = SavedField;
    const long long TICKS = SaveLoad::MAX_TICKS;
    const long long CYCLE = SaveLoad::MAX_CYCLE_TICKS;
    const long long LEVEL = SaveLoad::MAX_LEVEL;
    static const std::vector<SavedField> fields = {
        F::textField("fullname", &Country::fullname, MAX_NAME_LENGTH),
        F::wideField("population", &Country::population, 0, MAX_POPULATION),
        F::wideField("origpopulation", &Country::origpopulation, 1, MAX_POPULATION),
        F::narrowField("itlevel", &Country::itlevel, 0, LEVEL),
        F::narrowField("weaponlevel", &Country::weaponlevel, 0, LEVEL),
        F::narrowField("nuclearlevel", &Country::nuclearlevel, 0, LEVEL),
        F::decimalField("growth", &Country::growth, -100, 100),
        F::listField("diplomacy", FieldKind::ATTITUDES, &Country::diplomacy, -LEVEL, LEVEL),
        F::listField("distance", FieldKind::DISTANCES, &Country::distance, 0, LEVEL),
        F::flagField("starting", &Country::starting),
        F::flagField("instance", &Country::instance),
        F::listField("war", FieldKind::WARS, nullptr, 0, 0),
        F::flagField("ishunting", &Country::ishunting),
        F::narrowField("zunoit", &Country::zunoit, 0, LEVEL),
        F::narrowField("zunoweaponlevel", &Country::zunoweaponlevel, 0, LEVEL),
        F::narrowField("zunonuclearlevel", &Country::zunonuclearlevel, 0, LEVEL),
        F::narrowField("zunomaxweaponlevel", &Country::zunomaxweaponlevel, 0, 3 * LEVEL),
        F::narrowField("zunomaxnukelevel", &Country::zunomaxnukelevel, 0, LEVEL),
        F::narrowField("warcount", &Country::warcount, 0, LEVEL),
        F::decimalField("birthcount", &Country::birthcount, -MAX_POPULATION, MAX_POPULATION),
        F::wideField("discovertime", &Country::discovertime, 0, TICKS),
        F::narrowField("discovercount", &Country::discovercount, 0, LEVEL),
        F::wideField("zunowarstarted", &Country::zunowarstarted, 0, TICKS),
        F::periodField("lastforcescheck", &Country::lastforcescheck, CYCLE),
        F::periodField("lastwarcheck", &Country::lastwarcheck, CYCLE),
        F::periodField("lastdiplomacycheck", &Country::lastdiplomacycheck, TICKS),
        F::periodField("lastadvancecheck", &Country::lastadvancecheck, CYCLE),
        F::wideField("hackcounter", &Country::hackcounter, 0, MAX_WORK),
        F::wideField("makecounter", &Country::makecounter, 0, MAX_WORK),
        F::wideField("makenukecounter", &Country::makenukecounter, 0, MAX_WORK),
        F::wideField("clonestarted", &Country::clonestarted, 0, TICKS),
        F::wideField("lastzunowarcheck", &Country::lastzunowarcheck, 0, CYCLE),
        F::periodField("lastunveilcheck", &Country::lastunveilcheck, CYCLE),
        F::flagField("unveiled", &Country::unveiled),
        F::narrowField("radioactivity", &Country::radioactivity, 0, LEVEL),
    };
    return fields;
}

// A record's values, checked but not yet applied: one per saved field, in the same order.
struct Country::SaveRecord
{
    struct Value
    {
        long long number = 0;
        float decimal = 0.0f;
        std::string text;
        // A table's entries in the order of its codes, one per code (the last one read wins): applied in
        // place when the table holds the same codes, as it nearly always does.
        std::vector<std::pair<std::string, int>> entries;
        std::list<Country*> war;
    };
    std::vector<Value> values;
};

// Built in one string: a save writes a record per country.
std::string Country::getSaveString() const
{
    std::string out;
    out.reserve(1024);
    out += '*';
    out += countrycode;
    for (const SavedField& field : savedFields())
    {
        switch (field.kind)
        {
        case FieldKind::TEXT:
            out += ',';
            out += this->*field.text;
            break;
        case FieldKind::WIDE:
            out += ',';
            RecordReader::appendNumber(field.period ? owedCounter(field.wide) : this->*field.wide, out);
            break;
        case FieldKind::NARROW:
            out += ',';
            RecordReader::appendNumber(this->*field.narrow, out);
            break;
        case FieldKind::FLAG:
            out += this->*field.flag ? ",1" : ",0";
            break;
        case FieldKind::DECIMAL:
            out += ',';
            RecordReader::appendFloat(this->*field.decimal, out);
            break;
        case FieldKind::ATTITUDES:
        case FieldKind::DISTANCES:
            for (const auto& entry : this->*field.entries)
            {
                out += ',';
                out += field.kind == FieldKind::ATTITUDES ? DIPLOMACY_TAG : DISTANCE_TAG;
                out += entry.first;
                out += '=';
                RecordReader::appendNumber(entry.second, out);
            }
            break;
        case FieldKind::WARS:
            for (const Country* enemy : war)
            {
                out += ',';
                out += WAR_TAG;
                out += enemy->countrycode;
            }
            break;
        }
    }
    out += ",*";
    return out;
}

bool Country::loadFromString(const std::string& data)
{
    SaveRecord record;
    if (!parseSaveString(data, record))
        return false;
    applySaveRecord(record);
    return true;
}

bool Country::checkSaveString(const std::string& data)
{
    SaveRecord record;
    return parseSaveString(data, record);
}

std::shared_ptr<Country::SaveRecord> Country::checkSaveRecord(const std::string& data)
{
    std::shared_ptr<SaveRecord> record = std::make_shared<SaveRecord>();
    if (!parseSaveString(data, *record))
        record.reset();
    return record;
}

namespace
{

// A "dipl/CODE=value" or "dist/CODE=value" entry: CODE must name a country of the world.
bool readEntry(RecordReader& in, World* w, std::string_view token, std::string_view tag, int min, int max,
               std::vector<std::pair<std::string, int>>& entries, size_t& hint)
{
    const size_t prefixlength = tag.size();
    const size_t equals = token.find('=', prefixlength);
    if (equals == std::string_view::npos || !w)
        return in.fail("entry for no country: '" + RecordReader::printable(token) + "'");
    std::string code(token.substr(prefixlength, equals - prefixlength));
    // The entries come in the order of the codes: the hint finds each next one at once.
    if (!w->getCountry(code, hint))
        return in.fail("entry for no country: '" + RecordReader::printable(token) + "'");
    long long value = 0;
    if (!RecordReader::toNumber(token.substr(equals + 1), LLONG_MIN, LLONG_MAX, value))
        return in.fail("entry value is not a number: '" + RecordReader::printable(token) + "'");
    if (value < min || value > max)
        return in.fail("entry value is out of range: '" + RecordReader::printable(token) + "'");
    // A record as the game writes it is in order already: the entry goes last.
    const CodeLess less;
    auto at = entries.end();
    while (at != entries.begin() && less(code, (at - 1)->first))
        --at;
    if (at != entries.begin() && !less((at - 1)->first, code))
        (at - 1)->second = static_cast<int>(value);
    else
        entries.emplace(at, std::move(code), static_cast<int>(value));
    return true;
}

// Puts the entries into table, reusing its nodes: a load finds the same codes in nearly every table.
void applyEntries(const std::vector<std::pair<std::string, int>>& entries, CodeTable& table)
{
    bool samecodes = table.size() == entries.size();
    auto node = table.begin();
    for (size_t i = 0; samecodes && i < entries.size(); ++i, ++node)
        samecodes = node->first == entries[i].first;
    if (samecodes)
    {
        node = table.begin();
        for (const auto& entry : entries)
            (node++)->second = entry.second;
        return;
    }
    table.clear();
    for (const auto& entry : entries)
        table.emplace_hint(table.end(), entry.first, entry.second);
}

} // namespace

// Every field is checked for its form and range, every code for a country of the world; the tick
// accumulators of the periodic checks hold at most one period, so none can start a long catch-up loop.
bool Country::parseSaveString(const std::string& data, SaveRecord& r)
{
    if (data.size() < 2 || data.front() != '*' || data.back() != '*')
    {
        ZUNO_LOG(ERROR) << "ERROR: Invalid save string: '" << RecordReader::printable(data) << "'"
                        << std::endl;
        return false;
    }
    // One list of views serves every record that is parsed: a load parses one per country.
    static thread_local std::vector<std::string_view> tokens;
    RecordReader::splitViews(std::string_view(data).substr(1), ',', tokens);
    RecordReader in(tokens, 0, "COUNTRY save string in ", countrycode);
    World* w = getWorld();
    std::string_view code;
    if (!in.token(code) || code != countrycode)
        return in.fail("code '" + RecordReader::printable(code) + "'");

    const std::vector<SavedField>& fields = savedFields();
    r.values.assign(fields.size(), SaveRecord::Value());
    for (size_t i = 0; i < fields.size(); ++i)
    {
        const SavedField& field = fields[i];
        SaveRecord::Value& v = r.values[i];
        bool ok = true;
        std::string_view token;
        switch (field.kind)
        {
        case FieldKind::TEXT:
            ok = in.text(field.name, v.text, static_cast<size_t>(field.max));
            break;
        case FieldKind::WIDE:
        case FieldKind::NARROW:
            ok = in.number(field.name, v.number, field.min, field.max);
            break;
        case FieldKind::FLAG:
        {
            bool flag = false;
            ok = in.flag(field.name, flag);
            v.number = flag ? 1 : 0;
            break;
        }
        case FieldKind::DECIMAL:
            ok = in.decimal(field.name, v.decimal, static_cast<float>(field.min),
                            static_cast<float>(field.max));
            break;
        case FieldKind::ATTITUDES:
        case FieldKind::DISTANCES:
        {
            const std::string_view tag = field.kind == FieldKind::ATTITUDES ? DIPLOMACY_TAG : DISTANCE_TAG;
            // One entry per country at most, as the game writes them.
            if (w)
                v.entries.reserve(w->getCountryList().size());
            size_t hint = 0;
            while (ok && in.nextHasPrefix(tag) && in.token(token))
                ok = readEntry(in, w, token, tag, static_cast<int>(field.min), static_cast<int>(field.max),
                               v.entries, hint);
            break;
        }
        case FieldKind::WARS:
            // A country at war with itself would end that war while walking its own war list.
            while (in.nextHasPrefix(WAR_TAG) && in.token(token))
            {
                Country* enemy = w ? w->getCountry(std::string(token.substr(WAR_TAG.size()))) : nullptr;
                if (!enemy || enemy == this)
                    return in.fail("war with no other country: '" + RecordReader::printable(token) + "'");
                v.war.push_back(enemy);
            }
            break;
        }
        if (!ok)
            return false;
    }
    return in.endMark();
}

// The record carries no building, so one from the abandoned game must not go on in the loaded one with
// its old target.
void Country::applySaveRecord(const SaveRecord& r)
{
    markChanged();
    tablesChanged();
    const std::vector<SavedField>& fields = savedFields();
    for (size_t i = 0; i < fields.size(); ++i)
    {
        const SavedField& field = fields[i];
        const SaveRecord::Value& v = r.values[i];
        switch (field.kind)
        {
        case FieldKind::TEXT:
            this->*field.text = v.text;
            break;
        case FieldKind::WIDE:
            this->*field.wide = v.number;
            break;
        case FieldKind::NARROW:
            this->*field.narrow = static_cast<int>(v.number);
            break;
        case FieldKind::FLAG:
            this->*field.flag = v.number != 0;
            break;
        case FieldKind::DECIMAL:
            this->*field.decimal = v.decimal;
            break;
        case FieldKind::ATTITUDES:
        case FieldKind::DISTANCES:
            applyEntries(v.entries, this->*field.entries);
            break;
        case FieldKind::WARS:
            war = v.war;
            break;
        }
    }
    buildcounter = 0;
    zunomaxitlevel = 0;
    // The counters were loaded as they are: nothing is owed to them.
    periodpending = 0;
    periodslack = -1;
}

} // namespace ZUNO
