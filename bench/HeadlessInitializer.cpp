/*
 * Creates a headless game's parts on request: a hand-moved clock and a scripted interface whose
 * pointers it keeps, plain countries, a world built with this factory, and no audio.
 */
#include "HeadlessInitializer.h"

#include "Country.h"
#include "ManualClock.h"
#include "ScriptedUserInterface.h"
#include "World.h"

namespace ZUNO
{

IClock* HeadlessInitializer::createClock()
{
    clock = new ManualClock();
    return clock;
}

Country* HeadlessInitializer::createCountry(std::string code)
{
    return new Country(code);
}

IUserInterface* HeadlessInitializer::createUI()
{
    ui = new ScriptedUserInterface();
    return ui;
}

World* HeadlessInitializer::createWorld()
{
    return new World(this);
}

IAudioManager* HeadlessInitializer::createAudioManager()
{
    return nullptr;
}

} // namespace ZUNO
