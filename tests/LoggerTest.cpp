/*
 * Checks the process-wide Logger: which stream each level reaches under a verbosity limit, that
 * lines go out unchanged, that writeLine keeps a line in order with standard output at the
 * descriptor level, and that NullStream swallows everything. Verbosity is global, so LoggerTest
 * saves it in SetUp and puts it back in TearDown. StreamCapture objects catch what a test writes
 * to std::cout or std::cerr while they live.
 */
#include "Logger.h"

#include "NullStream.h"
#include "support/StreamCapture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace ZUNO
{
namespace
{

class LoggerTest : public ::testing::Test
{
protected:
    void SetUp() override { saved = Logger::getVerbosity(); }
    void TearDown() override { Logger::setVerbosity(saved); }

private:
    // SetUp overwrites this before any test body runs, so the initial value is never what gets
    // restored.
    LogDebugLevel saved = VERBOSE;
};

struct RoutingCase
{
    LogDebugLevel limit;
    LogDebugLevel level;
    const char* where; // "out", "err" or "none"
};

TEST_F(LoggerTest, RoutesEachLevelByTheLimit)
{
    // Read from the table: a level not above the limit is written, ERROR to std::cerr and every
    // other written level to std::cout, and a level above the limit writes nothing. With limit
    // DEBUG, both EXTRADEBUG and WOMAN are dropped.
    const RoutingCase cases[] = {
        {ERROR, ERROR, "err"},    {ERROR, WARNING, "none"}, {DEBUG, ERROR, "err"},
        {DEBUG, WARNING, "out"},  {DEBUG, DEBUG, "out"},    {DEBUG, EXTRADEBUG, "none"},
        {DEBUG, WOMAN, "none"},   {VERBOSE, INFO, "out"},   {VERBOSE, VERBOSE, "out"},
        {VERBOSE, DEBUG, "none"}, {WOMAN, WOMAN, "out"},    {WARNING, INFO, "none"},
    };
    for (const RoutingCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << " level " << c.level);
        Logger::setVerbosity(c.limit);
        // Fresh captures for each case, so one case's line cannot show up in the next case's
        // check.
        StreamCapture out(std::cout);
        StreamCapture err(std::cerr);
        Logger::log(c.level) << "line" << std::endl;
        const std::string where = c.where;
        EXPECT_EQ(out.str(), where == "out" ? "line\n" : "");
        EXPECT_EQ(err.str(), where == "err" ? "line\n" : "");
    }
}

TEST_F(LoggerTest, LinesCarryNoPrefix)
{
    Logger::setVerbosity(DEBUG);
    StreamCapture out(std::cout);
    Logger::log(WARNING) << "GAME OVER at " << 42 << std::endl;
    EXPECT_EQ(out.str(), "GAME OVER at 42\n");
}

// Standard output and standard error both sent to one file for as long as it lives; contents() reads it.
class DescriptorCapture final
{
public:
    explicit DescriptorCapture(const std::string& path) : path(path)
    {
        // Flushes C output first, so text buffered before the redirection goes to the old
        // destination and not to the file.
        std::fflush(stdout);
        savedout = dup(STDOUT_FILENO);
        savederr = dup(STDERR_FILENO);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        // Descriptors 1 and 2 now both refer to the file, so the descriptor that open returned is
        // no longer needed.
        close(fd);
    }
    ~DescriptorCapture()
    {
        // Pushes pending output into the file before the real descriptors come back.
        std::fflush(stdout);
        dup2(savedout, STDOUT_FILENO);
        dup2(savederr, STDERR_FILENO);
        close(savedout);
        close(savederr);
        std::remove(path.c_str());
    }
    // A copy would restore and close the saved descriptors a second time.
    DescriptorCapture(const DescriptorCapture&) = delete;
    DescriptorCapture& operator=(const DescriptorCapture&) = delete;

    std::string contents() const
    {
        // Without this, text still sitting in the stdout buffer would be missing from what is
        // read.
        std::fflush(stdout);
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string path;
    int savedout = -1;
    int savederr = -1;
};

// A whole line keeps its place among the standard output's lines, whether std::cerr is the library's
// (written to the descriptor) or captured (written through the stream); a level that is off writes nothing.
TEST_F(LoggerTest, AWholeLineKeepsItsPlaceBehindTheOutputBeforeIt)
{
    Logger::setVerbosity(WARNING);
    const std::string line = "EUR will not attack itself!\n";
    {
        DescriptorCapture both(testing::TempDir() + "logger_line.txt");
        std::cout << "before ";
        Logger::writeLine(ERROR, line.data(), line.size());
        // DEBUG is above the WARNING limit, so this line is dropped; 7 is the length of
        // "unseen\n".
        Logger::writeLine(DEBUG, "unseen\n", 7);
        std::cout << "after" << std::endl;
        // "before " has no newline yet, so the error line can only land behind it if the buffered
        // output reaches the file first.
        EXPECT_EQ(both.contents(), "before " + line + "after\n");
        // Writing underneath std::cerr at the descriptor level must leave the stream usable.
        EXPECT_TRUE(std::cerr.good());
    }
    StreamCapture out(std::cout);
    StreamCapture err(std::cerr);
    Logger::writeLine(ERROR, line.data(), line.size());
    Logger::writeLine(INFO, "unseen\n", 7);
    // WARNING equals the limit and is not an error, so it reaches std::cout.
    Logger::writeLine(WARNING, "seen\n", 5);
    EXPECT_EQ(err.str(), line);
    EXPECT_EQ(out.str(), "seen\n");
}

TEST_F(LoggerTest, NullStreamDiscardsEverythingAndIsOneObject)
{
    std::ostream& sink = NullStream::stream();
    EXPECT_EQ(&sink, &NullStream::stream());
    // An ostream with no buffer sets badbit on each insertion and writes nothing.
    EXPECT_EQ(sink.rdbuf(), nullptr);
    sink << "nothing " << 12345 << std::endl; // must not crash or reach any stream
}

} // namespace
} // namespace ZUNO
