#include "ProfilerManager.h"

#include "Logger.h"
#include "support/StreamCapture.h"

#include <gtest/gtest.h>

#include <iostream>

namespace ZUNO
{
namespace
{

// Without PROFILING the manager keeps nothing: its only output is the one notice when it is created.
TEST(ProfilerManagerTest, DisabledBuildOnlySaysSoOnce)
{
    const LogDebugLevel saved = Logger::getVerbosity();
    Logger::setVerbosity(DEBUG);
    StreamCapture out(std::cout);
    ProfilerManager* manager = ProfilerManager::instance();
    const std::string created = out.str();
    EXPECT_TRUE(created.empty() || created == "Profiling is disabled, enable it with #define PROFILING\n")
        << created;
    out.clear();
    manager->add("World::update", 5);
    manager->dump();
    EXPECT_EQ(ProfilerManager::instance(), manager);
    EXPECT_EQ(out.str(), "");
    Logger::setVerbosity(saved);
}

} // namespace
} // namespace ZUNO
