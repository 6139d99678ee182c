#pragma once

#include "IInitializer.h"

namespace ZUNO
{

class SimClock;
class SimUserInterface;

// The simulator's front-end factory: a hand-moved clock, plain countries, the silent user interface, no
// sound. Keeps pointers to the clock and user interface it made.
class SimInitializer final : public IInitializer
{
public:
    void initialize() override {}
    IClock* createClock() override;
    Country* createCountry(std::string code) override;
    IUserInterface* createUI() override;
    World* createWorld() override;
    IAudioManager* createAudioManager() override { return nullptr; }

public:
    SimClock* clock = nullptr;
    SimUserInterface* ui = nullptr;
};

} // namespace ZUNO
