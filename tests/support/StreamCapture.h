#pragma once

#include <istream>
#include <ostream>
#include <sstream>
#include <string>

namespace ZUNO
{

// Redirects a standard output stream (std::cout, std::cerr) into a string for as long as it lives.
class StreamCapture final
{
public:
    explicit StreamCapture(std::ostream& stream) : stream(stream), saved(stream.rdbuf(buffer.rdbuf())) {}
    ~StreamCapture() { stream.rdbuf(saved); }
    StreamCapture(const StreamCapture&) = delete;
    StreamCapture& operator=(const StreamCapture&) = delete;

    std::string str() const { return buffer.str(); }
    void clear() { buffer.str(std::string()); }

private:
    std::ostream& stream;
    std::ostringstream buffer;
    std::streambuf* saved;
};

// Feeds a fixed text to a standard input stream (std::cin) for as long as it lives.
class InputFeed final
{
public:
    InputFeed(std::istream& stream, const std::string& text)
        : stream(stream), buffer(text), saved(stream.rdbuf(buffer.rdbuf())), savedstate(stream.rdstate())
    {
        stream.clear();
    }
    ~InputFeed()
    {
        stream.rdbuf(saved);
        stream.clear(savedstate);
    }
    InputFeed(const InputFeed&) = delete;
    InputFeed& operator=(const InputFeed&) = delete;

private:
    std::istream& stream;
    std::istringstream buffer;
    std::streambuf* saved;
    std::ios_base::iostate savedstate;
};

} // namespace ZUNO
