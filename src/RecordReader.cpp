#include "RecordReader.h"

#include "Logger.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <ostream>
#include <sstream>

namespace ZUNO
{

namespace
{

// A whole token as a number of type T; from_chars takes no blanks and no '+', and reports overflow.
template <typename T> bool parseWhole(const std::string& text, T& value)
{
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

} // namespace

std::vector<std::string> RecordReader::split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;)
    {
        const size_t found = text.find(separator, start);
        if (found == std::string::npos)
        {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, found - start));
        start = found + 1;
    }
}

std::string RecordReader::formatFloat(float value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

std::string RecordReader::printable(const std::string& text)
{
    const size_t MAX_SHOWN = 200;
    std::string shown;
    for (size_t i = 0; i < text.size() && i < MAX_SHOWN; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        shown += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    if (text.size() > MAX_SHOWN)
        shown += "...";
    return shown;
}

bool RecordReader::toNumber(const std::string& text, long long min, long long max, long long& value)
{
    long long read = 0;
    if (!parseWhole(text, read) || read < min || read > max)
        return false;
    value = read;
    return true;
}

RecordReader::RecordReader(const std::vector<std::string>& tokens, size_t first, const std::string& what)
    : tokens(tokens), next(first), what(what)
{
}

bool RecordReader::number(const char* name, long long& value, long long min, long long max)
{
    const std::string* text = nullptr;
    if (!nextToken(name, text))
        return false;
    long long read = 0;
    if (!parseWhole(*text, read))
        return fail(std::string(name) + " is not a number: '" + printable(*text) + "'");
    if (read < min || read > max)
        return fail(std::string(name) + " is out of range: " + *text);
    value = read;
    return true;
}

bool RecordReader::number(const char* name, int& value, int min, int max)
{
    long long read = 0;
    if (!number(name, read, min, max))
        return false;
    value = static_cast<int>(read);
    return true;
}

bool RecordReader::flag(const char* name, bool& value)
{
    const std::string* text = nullptr;
    if (!nextToken(name, text))
        return false;
    int read = 0;
    if (!parseWhole(*text, read))
        return fail(std::string(name) + " is not a number: '" + printable(*text) + "'");
    value = read != 0;
    return true;
}

bool RecordReader::decimal(const char* name, float& value, float min, float max)
{
    const std::string* text = nullptr;
    if (!nextToken(name, text))
        return false;
    float read = 0.0f;
    if (!parseWhole(*text, read) || !std::isfinite(read))
        return fail(std::string(name) + " is not a number: '" + printable(*text) + "'");
    if (read < min || read > max)
        return fail(std::string(name) + " is out of range: " + *text);
    value = read;
    return true;
}

bool RecordReader::text(const char* name, std::string& value, size_t maxlength)
{
    const std::string* text = nullptr;
    if (!nextToken(name, text))
        return false;
    if (text->empty() || text->size() > maxlength)
        return fail(std::string(name) + " has no fitting length: '" + printable(*text) + "'");
    for (const char c : *text)
    {
        if (c < 0x20 || c >= 0x7f)
            return fail(std::string(name) + " holds a character that is not printable: '" + printable(*text) +
                        "'");
    }
    value = *text;
    return true;
}

bool RecordReader::nextHasPrefix(const std::string& prefix) const
{
    return next < tokens.size() && tokens[next].compare(0, prefix.size(), prefix) == 0;
}

bool RecordReader::token(std::string& value)
{
    if (next >= tokens.size())
        return false;
    value = tokens[next++];
    return true;
}

bool RecordReader::endMark()
{
    if (next >= tokens.size() || tokens[next] != "*")
        return fail("no end mark where it belongs");
    if (next + 1 != tokens.size())
        return fail("text after the end mark");
    ++next;
    return true;
}

bool RecordReader::finished() const
{
    return next >= tokens.size() || fail("text after the last field");
}

bool RecordReader::fail(const std::string& reason) const
{
    ZUNO_LOG(ERROR) << "ERROR: Invalid " << what << ": " << reason << std::endl;
    return false;
}

bool RecordReader::nextToken(const char* name, const std::string*& value)
{
    if (next >= tokens.size())
        return fail(std::string("the record ends before ") + name);
    value = &tokens[next++];
    return true;
}

} // namespace ZUNO
