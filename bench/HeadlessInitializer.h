#pragma once

#include "IInitializer.h"

namespace ZUNO
{

class ManualClock;
class ScriptedUserInterface;

// The front-end factory of a headless game: a hand-moved clock, plain countries, a scripted silent user
// interface and no audio. Keeps pointers to the clock and user interface it made.
class HeadlessInitializer final : public IInitializer
{
public:
    void initialize() override {}
    IClock* createClock() override;
    Country* createCountry(std::string code) override;
    IUserInterface* createUI() override;
    World* createWorld() override;
    IAudioManager* createAudioManager() override;

public:
    ManualClock* clock = nullptr;
    ScriptedUserInterface* ui = nullptr;
};

} // namespace ZUNO
