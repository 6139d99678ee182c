/*
 * Builds the console game's parts on the heap for the driver: a seconds-based wall clock, plain
 * countries, the text user interface, and a world that is given this factory.
 */
#include "UserInterface/console/ConsoleInitializer.h"

#include "Country.h"
#include "Logger.h"
#include "UserInterface/console/ConsoleClock.h"
#include "UserInterface/console/ConsoleUserInterface.h"
#include "World.h"

#include <ostream>

namespace ZUNO
{

void ConsoleInitializer::initialize()
{
    ZUNO_LOG(INFO) << "Initializing with ConsolInitializer" << std::endl;
}

IClock* ConsoleInitializer::createClock()
{
    return new ConsoleClock();
}

Country* ConsoleInitializer::createCountry(std::string code)
{
    return new Country(code);
}

IUserInterface* ConsoleInitializer::createUI()
{
    return new ConsoleUserInterface();
}

World* ConsoleInitializer::createWorld()
{
    return new World(this);
}

IAudioManager* ConsoleInitializer::createAudioManager()
{
    // Null, because the console game has no sound.
    return nullptr;
}

} // namespace ZUNO
