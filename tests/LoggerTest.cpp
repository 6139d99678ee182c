#include "Logger.h"

#include "NullStream.h"
#include "support/StreamCapture.h"

#include <gtest/gtest.h>

#include <iostream>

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

TEST_F(LoggerTest, NullStreamDiscardsEverythingAndIsOneObject)
{
    std::ostream& sink = NullStream::stream();
    EXPECT_EQ(&sink, &NullStream::stream());
    EXPECT_EQ(sink.rdbuf(), nullptr);
    sink << "nothing " << 12345 << std::endl; // must not crash or reach any stream
}

} // namespace
} // namespace ZUNO
