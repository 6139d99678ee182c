#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ZUNO
{

// Reads the fields of one save record in order, checking each one's form and range, so that a damaged or
// edited record is refused as a whole; the first bad field is named in the log. Used by every saved class.
class RecordReader
{
public:
    // Splits text at every separator; empty parts are kept, so a doubled separator is a missing field.
    static std::vector<std::string> split(const std::string& text, char separator);
    // The same parts as views into text, into parts (emptied first): a loader splits every record, and the
    // views spare a string per field; parts keeps its room for the next record.
    static void splitViews(std::string_view text, char separator, std::vector<std::string_view>& parts);
    // The default stream form of a float (at most 6 significant digits), the same in every locale.
    static std::string formatFloat(float value);
    // The writers' side: a float as formatFloat has it, and a whole number in decimal, appended to out
    // without a stream (a save writes thousands of them).
    static void appendFloat(float value, std::string& out);
    static void appendNumber(long long value, std::string& out);
    // text made safe for one log line: control and non-ASCII bytes as '?', at most 200 characters.
    static std::string printable(std::string_view text);
    // A whole text as a decimal number within [min, max]: no blanks, no sign but '-', no other text.
    static bool toNumber(std::string_view text, long long min, long long max, long long& value);

    // what names the record in log lines ("COUNTRY save string in EUR"); reading starts at token first.
    RecordReader(const std::vector<std::string>& tokens, size_t first, const std::string& what);
    // The same over views; what and whatsuffix are joined only for a log line.
    RecordReader(const std::vector<std::string_view>& tokens, size_t first, const char* what,
                 std::string_view whatsuffix = std::string_view());
    // A copy would read the tokens and name of the one it was copied from.
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    // The next token as a decimal number within [min, max].
    bool number(const char* name, long long& value, long long min, long long max);
    bool number(const char* name, int& value, int min, int max);
    // The next token as a number; true when it is not 0.
    bool flag(const char* name, bool& value);
    // The next token as a finite decimal fraction within [min, max].
    bool decimal(const char* name, float& value, float min, float max);
    // The next token as a text of printable ASCII characters, 1 to maxlength long.
    bool text(const char* name, std::string& value, size_t maxlength);

    // Whether a next token exists and begins with prefix; takes nothing.
    bool nextHasPrefix(std::string_view prefix) const;
    // The next token as it is; false when none is left.
    bool token(std::string& value);
    bool token(std::string_view& value);
    // The end mark: the next token is exactly "*" and it is the last one.
    bool endMark();
    // No token is left.
    bool finished() const;

    // Logs "ERROR: Invalid <what>: <reason>" and returns false.
    bool fail(const std::string& reason) const;

private:
    bool nextToken(const char* name, std::string_view& value);

private:
    // The views of the tokens that the string constructor was given, and its name of the record.
    std::vector<std::string_view> owntokens;
    std::string ownwhat;
    const std::vector<std::string_view>& tokens;
    size_t next;
    const char* what;
    std::string_view whatsuffix;
};

} // namespace ZUNO
