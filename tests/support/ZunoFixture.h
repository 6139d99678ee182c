#pragma once

#include "Country.h"
#include "Logger.h"
#include "World.h"
#include "Zuno.h"
#include "support/RecordingUserInterface.h"
#include "support/TestClock.h"
#include "support/TestInitializer.h"

#include <gtest/gtest.h>

#include <string>

namespace ZUNO
{

// Gives each test a fresh driver with a world built through TestInitializer (TestClock, plain countries,
// RecordingUserInterface, no audio), the default game speed, Random::seed(1) and quiet logging (WARNING).
// Derive and set init.countryfactory / init.audio in SetUp before calling ZunoFixture::SetUp() to change
// what is built.
class ZunoFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    Zuno* driver() const;
    World* world() const;
    RecordingUserInterface* ui() const;
    TestClock* clock() const;
    // The country with that code; fails the test when there is none.
    Country* country(const std::string& code) const;

    // What exec() does before its loop, without the start message and the help: ZUNO is alive in code,
    // the clock is reset and the world updated once (the calendar starts at START_DATE). As in the game,
    // the world keeps taking its first reading until the clock shows more than 0, so the first step()
    // after this books no time; tests that measure time take one step first.
    void startGame(const std::string& code);
    // Moves the test clock on by ms and runs one world update.
    void step(long long ms);

    TestInitializer init;

private:
    LogDebugLevel savedverbosity = VERBOSE;
};

} // namespace ZUNO
