#include "ProfilerManager.h"

#include "Logger.h"
#include "support/StreamCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace ZUNO
{
namespace
{

// Without PROFILING the manager keeps nothing: its only output is the one notice when it is created. The
// manager is a process-wide singleton that other tests may have created already, so the check runs in a
// fresh process (the death test's "threadsafe" style starts the test binary anew).
TEST(ProfilerManagerTest, DisabledBuildOnlySaysSoOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Logger::setVerbosity(DEBUG);
            StreamCapture out(std::cout);
            ProfilerManager* manager = ProfilerManager::instance();
            const bool noticed = out.str() == "Profiling is disabled, enable it with #define PROFILING\n";
            out.clear();
            manager->add("World::update", 5);
            manager->dump();
            const bool quiet = out.str().empty() && ProfilerManager::instance() == manager;
            std::exit(noticed && quiet ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace ZUNO
