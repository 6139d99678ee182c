#pragma once

#include "IInitializer.h"

#include <functional>
#include <string>
#include <vector>

namespace ZUNO
{

class RecordingUserInterface;
class TestClock;

// A front-end factory for tests, benchmarks and fuzz targets: a TestClock, plain countries (or the caller's
// own kind), a RecordingUserInterface (or the caller's own) and an optional audio manager that the caller
// owns. Keeps pointers to what it made.
class TestInitializer final : public IInitializer
{
public:
    void initialize() override;
    IClock* createClock() override;
    Country* createCountry(std::string code) override;
    IUserInterface* createUI() override;
    World* createWorld() override;
    IAudioManager* createAudioManager() override;

public:
    // Makes the countries when set; plain Country objects otherwise.
    std::function<Country*(const std::string&)> countryfactory;
    // Makes the user interface when set (ui then stays null); a RecordingUserInterface otherwise.
    std::function<IUserInterface*()> uifactory;
    // Returned by createAudioManager (not owned); null like the console program by default.
    IAudioManager* audio = nullptr;

    // What was made (owned by the world and the driver).
    TestClock* clock = nullptr;
    RecordingUserInterface* ui = nullptr;
    // The factory calls in order ("initialize", "createWorld", "createClock", "createCountry EUR", ...).
    std::vector<std::string> calls;
};

} // namespace ZUNO
