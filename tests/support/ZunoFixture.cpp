/*
 * SetUp destroys any leftover driver, restores the default speed, quiets logging after saving its
 * level, builds the world through init and reseeds Random; TearDown destroys the driver and
 * restores speed and the saved level. The accessors read through the Zuno singleton or init's kept
 * pointers.
 */
#include "support/ZunoFixture.h"

#include "Config.h"
#include "Country.h"
#include "Random.h"
#include "World.h"
#include "Zuno.h"

#include <cstdlib>

namespace ZUNO
{

void ZunoFixture::SetUp()
{
    Zuno::destroy();
    Config::UpdateSpeedup(4000);
    savedverbosity = Logger::getVerbosity();
    Logger::setVerbosity(WARNING);
    Zuno::instance()->initialize(&init);
    // Seeding after initialize means draws made while building the world do not shift the sequence
    // the test sees.
    Random::seed(1);
}

void ZunoFixture::TearDown()
{
    // Quieted again so destroy runs at WARNING even if the test changed the verbosity.
    Logger::setVerbosity(WARNING);
    Zuno::destroy();
    Config::UpdateSpeedup(4000);
    Logger::setVerbosity(savedverbosity);
}

Zuno* ZunoFixture::driver() const
{
    return Zuno::instance();
}

World* ZunoFixture::world() const
{
    return Zuno::instance()->getWorld();
}

RecordingUserInterface* ZunoFixture::ui() const
{
    return init.ui;
}

TestClock* ZunoFixture::clock() const
{
    return init.clock;
}

Country* ZunoFixture::country(const std::string& code) const
{
    Country* c = world()->getCountry(code);
    EXPECT_NE(c, nullptr) << "no country " << code;
    return c;
}

void ZunoFixture::startGame(const std::string& code)
{
    Country* c = country(code);
    ASSERT_NE(c, nullptr);
    c->setStarting();
    c->zunoBirth();
    world()->getClock()->reset();
    world()->update();
}

void ZunoFixture::step(long long ms)
{
    clock()->advance(ms);
    world()->update();
}

} // namespace ZUNO
