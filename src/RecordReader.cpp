/*
 * Reads save records token by token and provides the number helpers that writers and loaders
 * share. A reader walks a token vector from a start index. Each field method takes the next token,
 * checks its form and range with from_chars, and logs the first failure through fail, which always
 * returns false so callers can return it directly. A target is written only after its field
 * passes, so a failed read leaves it unchanged. The static split, format and append helpers work
 * without any reader.
 */
#include "RecordReader.h"

#include "Logger.h"
#include "Untraced.h"

#include <charconv>
#include <cmath>
#include <ostream>

namespace ZUNO
{

namespace
{

// A whole token as a number of type T; from_chars takes no blanks and no '+', and reports overflow.
template <typename T> bool parseWhole(std::string_view text, T& value)
{
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // Both conditions matter: no error and the whole token consumed, so '12x' fails and an
    // overflowing value sets ec. For a float T this also accepts 'inf' and 'nan', which decimal
    // refuses separately.
    return result.ec == std::errc() && result.ptr == end;
}

} // namespace

std::vector<std::string> RecordReader::split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;)
    {
        // A text with n separators gives n+1 parts: 'a,,b' gives 'a', '' and 'b', a trailing
        // separator gives a last empty part, and an empty text gives one empty part.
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

void RecordReader::splitViews(std::string_view text, char separator, std::vector<std::string_view>& parts)
{
    // Cleared rather than replaced, so the vector's capacity carries over between records.
    parts.clear();
    size_t start = 0;
    for (;;)
    {
        const size_t found = text.find(separator, start);
        if (found == std::string_view::npos)
        {
            // The views point into text, which must outlive parts.
            parts.push_back(text.substr(start));
            return;
        }
        parts.push_back(text.substr(start, found - start));
        start = found + 1;
    }
}

std::string RecordReader::formatFloat(float value)
{
    std::string text;
    appendFloat(value, text);
    return text;
}

// The general form with 6 significant digits is what a stream writes by default, in any locale.
void RecordReader::appendFloat(float value, std::string& out)
{
    char buffer[32];
    // Six significant digits in general form, as a stream writes by default; to_chars writes no
    // terminator, so only the range up to ptr is appended.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 6);
    out.append(buffer, result.ptr);
}

// The writer's side, which every number of every save passes through: it reads no input.
ZUNO_UNTRACED void RecordReader::appendNumber(long long value, std::string& out)
{
    char buffer[24];
    // 24 bytes hold the 20 characters of the most negative long long.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

std::string RecordReader::printable(std::string_view text)
{
    const size_t MAX_SHOWN = 200;
    std::string shown;
    for (size_t i = 0; i < text.size() && i < MAX_SHOWN; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Bytes outside printable ASCII become '?', so a damaged record cannot break the log line.
        shown += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    if (text.size() > MAX_SHOWN)
        shown += "...";
    return shown;
}

// Unlike number, this logs nothing and needs no reader.
bool RecordReader::toNumber(std::string_view text, long long min, long long max, long long& value)
{
    long long read = 0;
    if (!parseWhole(text, read) || read < min || read > max)
        return false;
    value = read;
    return true;
}

// Members are initialized in declaration order, so owntokens and ownwhat are built before tokens
// and what refer to them. The views in owntokens point into the caller's strings, so that vector
// must outlive the reader.
RecordReader::RecordReader(const std::vector<std::string>& tokens, size_t first, const std::string& what)
    : owntokens(tokens.begin(), tokens.end()), ownwhat(what), tokens(owntokens), next(first),
      what(ownwhat.c_str())
{
}

// Keeps references only: the caller's vector and what must outlive the reader.
RecordReader::RecordReader(const std::vector<std::string_view>& tokens, size_t first, const char* what,
                           std::string_view whatsuffix)
    : tokens(tokens), next(first), what(what), whatsuffix(whatsuffix)
{
}

bool RecordReader::number(const char* name, long long& value, long long min, long long max)
{
    std::string_view text;
    if (!nextToken(name, text))
        return false;
    long long read = 0;
    if (!parseWhole(text, read))
        return fail(std::string(name) + " is not a number: '" + printable(text) + "'");
    // The token is shown unfiltered here because parseWhole accepted it, so it holds only digits
    // and at most one '-'.
    if (read < min || read > max)
        return fail(std::string(name) + " is out of range: " + std::string(text));
    value = read;
    return true;
}

bool RecordReader::number(const char* name, int& value, int min, int max)
{
    long long read = 0;
    if (!number(name, read, min, max))
        return false;
    // The cast keeps the value, since read was checked against int bounds.
    value = static_cast<int>(read);
    return true;
}

bool RecordReader::flag(const char* name, bool& value)
{
    std::string_view text;
    if (!nextToken(name, text))
        return false;
    int read = 0;
    // Any int counts; a token beyond int's range fails as not a number, because from_chars reports
    // the overflow.
    if (!parseWhole(text, read))
        return fail(std::string(name) + " is not a number: '" + printable(text) + "'");
    value = read != 0;
    return true;
}

bool RecordReader::decimal(const char* name, float& value, float min, float max)
{
    std::string_view text;
    if (!nextToken(name, text))
        return false;
    float read = 0.0f;
    // isfinite refuses the infinities and NaNs that from_chars can read; a NaN would otherwise
    // pass the range test, since it compares false with both bounds.
    if (!parseWhole(text, read) || !std::isfinite(read))
        return fail(std::string(name) + " is not a number: '" + printable(text) + "'");
    if (read < min || read > max)
        return fail(std::string(name) + " is out of range: " + std::string(text));
    value = read;
    return true;
}

bool RecordReader::text(const char* name, std::string& value, size_t maxlength)
{
    std::string_view text;
    if (!nextToken(name, text))
        return false;
    // maxlength bounds the size in bytes.
    if (text.empty() || text.size() > maxlength)
        return fail(std::string(name) + " has no fitting length: '" + printable(text) + "'");
    for (const char c : text)
    {
        // char may be signed, so bytes from 0x80 up count as below 0x20 and are refused too.
        if (c < 0x20 || c >= 0x7f)
            return fail(std::string(name) + " holds a character that is not printable: '" + printable(text) +
                        "'");
    }
    value.assign(text.data(), text.size());
    return true;
}

bool RecordReader::nextHasPrefix(std::string_view prefix) const
{
    // substr clamps to the token's length, so a token shorter than prefix simply fails the
    // comparison.
    return next < tokens.size() && tokens[next].substr(0, prefix.size()) == prefix;
}

bool RecordReader::token(std::string& value)
{
    // Running out is not logged here, unlike the named field reads.
    if (next >= tokens.size())
        return false;
    value.assign(tokens[next].data(), tokens[next].size());
    ++next;
    return true;
}

bool RecordReader::token(std::string_view& value)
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
    // The mark must be the very last token.
    if (next + 1 != tokens.size())
        return fail("text after the end mark");
    ++next;
    return true;
}

bool RecordReader::finished() const
{
    // Logs only when tokens remain.
    return next >= tokens.size() || fail("text after the last field");
}

bool RecordReader::fail(const std::string& reason) const
{
    // whatsuffix is empty for readers built by the string constructor.
    ZUNO_LOG(ERROR) << "ERROR: Invalid " << what << whatsuffix << ": " << reason << std::endl;
    return false;
}

bool RecordReader::nextToken(const char* name, std::string_view& value)
{
    // Reaching the end logs the name of the field that was expected.
    if (next >= tokens.size())
        return fail(std::string("the record ends before ") + name);
    value = tokens[next++];
    return true;
}

} // namespace ZUNO
