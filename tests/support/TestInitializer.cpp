/*
 * Every factory method first appends its name to calls (createCountry adds the code), then builds
 * the default object or defers to the caller's factory, keeping pointers to the clock and
 * recording user interface it made.
 */
#include "support/TestInitializer.h"

#include "Country.h"
#include "World.h"
#include "support/RecordingUserInterface.h"
#include "support/TestClock.h"

namespace ZUNO
{

void TestInitializer::initialize()
{
    calls.push_back("initialize");
}

IClock* TestInitializer::createClock()
{
    calls.push_back("createClock");
    clock = new TestClock();
    return clock;
}

Country* TestInitializer::createCountry(std::string code)
{
    calls.push_back("createCountry " + code);
    return countryfactory ? countryfactory(code) : new Country(code);
}

IUserInterface* TestInitializer::createUI()
{
    calls.push_back("createUI");
    // With uifactory set, ui stays null, so anything reading ui gets null.
    if (uifactory)
        return uifactory();
    ui = new RecordingUserInterface();
    return ui;
}

World* TestInitializer::createWorld()
{
    calls.push_back("createWorld");
    return new World(this);
}

IAudioManager* TestInitializer::createAudioManager()
{
    calls.push_back("createAudioManager");
    return audio;
}

} // namespace ZUNO
