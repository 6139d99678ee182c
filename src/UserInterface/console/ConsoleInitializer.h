#pragma once

#include "IInitializer.h"

namespace ZUNO
{

// The console program's front-end factory: a wall clock, plain countries, the text user interface, no sound.
class ConsoleInitializer : public IInitializer
{
public:
    void initialize() override;
    IClock* createClock() override;
    Country* createCountry(std::string code) override;
    IUserInterface* createUI() override;
    World* createWorld() override;
    IAudioManager* createAudioManager() override;
};

} // namespace ZUNO
