#include "Country.h"

#include "Config.h"
#include "IAudioManager.h"
#include "IUserInterface.h"
#include "Logger.h"
#include "World.h"
#include "Zuno.h"

#include <ostream>

namespace ZUNO
{

Country::Country(const std::string& code) : countrycode(code)
{
    Logger::log(DEBUG) << "Creating country " << countrycode << std::endl;
}

Country::~Country()
{
}

// The processes of the country join here as they land; until then a country stands still.
void Country::update(int)
{
}

std::string Country::getSaveString() const
{
    return std::string();
}

bool Country::loadFromString(const std::string&)
{
    return false;
}

const std::string& Country::getCode() const
{
    return countrycode;
}

const std::string& Country::getName() const
{
    return fullname;
}

long long Country::getPopulation() const
{
    return population;
}

int Country::getITLevel() const
{
    return itlevel;
}

int Country::getWeaponLevel() const
{
    return weaponlevel;
}

int Country::getNuclearLevel() const
{
    return nuclearlevel;
}

int Country::zunoITLevel() const
{
    return zunoit;
}

int Country::zunoWeaponLevel() const
{
    return zunoweaponlevel;
}

int Country::zunoNuclearLevel() const
{
    return zunonuclearlevel;
}

bool Country::hasInstance() const
{
    return instance;
}

bool Country::isHunting() const
{
    return ishunting;
}

bool Country::isBeingHacked() const
{
    return hackcounter != 0;
}

// Kept within 0..100 also when the start lies in the future (a loaded game with an older clock).
int Country::getCloningProgress() const
{
    if (clonestarted == 0)
        return 0;
    const World* w = world ? world : Zuno::instance()->getWorld();
    if (!w)
        return 0;
    const float elapsed = static_cast<float>((w->getTime() - clonestarted) * 100);
    const float state = elapsed / (static_cast<float>(Config::CLONING_TIME_SECS) * Config::TICKS_PER_SECOND);
    if (state >= 100.0f)
        return 100;
    if (state <= 0.0f)
        return 0;
    return static_cast<int>(state);
}

std::list<Country*> Country::getWars() const
{
    return war;
}

int Country::getRelation(const std::string& other) const
{
    const auto entry = diplomacy.find(other);
    return entry == diplomacy.end() ? 0 : entry->second;
}

void Country::setStarting()
{
    instance = true;
    starting = true;
}

void Country::zunoBirth()
{
    zunoit = Config::STARTING_POWER;
}

void Country::message(const std::string& text)
{
    if (!ui)
        ui = Zuno::instance()->getUserInterface();
    if (ui)
        ui->message(countrycode + " " + text);
    else
        Logger::log(INFO) << countrycode << " " << text << std::endl;
}

// The strike's effects come with the warfare rules; until then a missile lands without effect.
void Country::nuclearImpact(int, const std::string&)
{
}

World* Country::getWorld()
{
    if (!world)
        world = Zuno::instance()->getWorld();
    return world;
}

void Country::playSound(const std::string& name)
{
    if (!audiolookedup)
    {
        audio = Zuno::instance()->getAudioManager();
        audiolookedup = true;
    }
    if (audio)
        audio->playSound(name, 1);
}

void Country::setName(const std::string& name)
{
    fullname = name;
}

void Country::setPopulation(long long value)
{
    population = value;
    origpopulation = value;
}

void Country::setITLevel(int value)
{
    itlevel = value;
}

void Country::setWeaponLevel(int value)
{
    weaponlevel = value;
}

// Knowing how to make nuclear weapons is never forgotten here.
void Country::setNuclear(int value)
{
    nuclearlevel = value;
    if (value > 0)
        knowsnuke = true;
}

void Country::setGrowth(float value)
{
    growth = value;
}

} // namespace ZUNO
