/*
 * Checks the console factory on its own: the line it logs in initialize, that it makes no audio
 * manager, and that it builds countries of the plain Country type. It also checks a full driver
 * start-up through it: the log order and the 18 countries in the world. Each test raises logging
 * to INFO so that the lines it compares are printed, and puts back the saved level at the end.
 */
#include "UserInterface/console/ConsoleInitializer.h"

#include "Country.h"
#include "Logger.h"
#include "World.h"
#include "Zuno.h"
#include "support/StreamCapture.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <typeinfo>

namespace ZUNO
{
namespace
{

TEST(ConsoleInitializerTest, BuildsPlainCountriesAndNoAudio)
{
    const LogDebugLevel saved = Logger::getVerbosity();
    Logger::setVerbosity(INFO);
    ConsoleInitializer init;
    {
        StreamCapture out(std::cout);
        init.initialize();
        EXPECT_EQ(out.str(), "Initializing with ConsolInitializer\n");
    }
    EXPECT_EQ(init.createAudioManager(), nullptr);
    std::unique_ptr<Country> country(init.createCountry("EUR"));
    const Country& made = *country;
    // typeid on the dereferenced object gives its dynamic type, so this fails if the factory
    // returned any subclass of Country.
    EXPECT_EQ(typeid(made), typeid(Country));
    EXPECT_EQ(country->getCode(), "EUR");
    Logger::setVerbosity(saved);
}

// The whole console start-up through the driver, up to the user interface (the banner goes to the same
// standard output).
TEST(ConsoleInitializerTest, DriverStartUpLogsInTheFixedOrder)
{
    const LogDebugLevel saved = Logger::getVerbosity();
    Logger::setVerbosity(INFO);
    // Destroying first makes instance() build a fresh driver instead of reusing one left over from
    // an earlier test.
    Zuno::destroy();
    ConsoleInitializer init;
    StreamCapture out(std::cout);
    Zuno::instance()->initialize(&init);
    const std::string text = out.str();
    // rfind with position 0 matches only at the start, so this checks that the text begins with
    // these lines.
    EXPECT_EQ(text.rfind("Initializing with ConsolInitializer\nZ.U.N.O. version 0.0.7\n"
                         "Starting clock with 1000000 clicks per second\nCreating World\n",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("Countries created\nConsole User Interface initialized\n \n"), std::string::npos);
    EXPECT_EQ(Zuno::instance()->getAudioManager(), nullptr);
    EXPECT_EQ(Zuno::instance()->getWorld()->getCountryList().size(), 18u);
    Zuno::destroy();
    Logger::setVerbosity(saved);
}

} // namespace
} // namespace ZUNO
