#include "FuzzGame.h"

#include "Config.h"
#include "Country.h"
#include "IClock.h"
#include "Logger.h"
#include "Missile.h"
#include "Transit.h"
#include "World.h"
#include "Zuno.h"
#include "support/CountryTestPeer.h"
#include "support/TestClock.h"
#include "support/TestInitializer.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <utility>
#include <unistd.h>

namespace ZUNO
{

namespace
{

// A scratch directory for the save files, in memory where there is such a file system (every save syncs
// its file), made once per process and left behind for a look at the last files.
const std::string& scratchDirectory()
{
    static std::string dir;
    if (dir.empty())
    {
        char shm[] = "/dev/shm/zuno-fuzz-XXXXXX";
        char tmp[] = "/tmp/zuno-fuzz-XXXXXX";
        const char* made = mkdtemp(shm);
        if (!made)
            made = mkdtemp(tmp);
        if (!made)
        {
            fprintf(stderr, "zuno fuzz: no scratch directory\n");
            abort();
        }
        dir = made;
    }
    return dir;
}

} // namespace

// Error lines are kept and the rest is dropped; libFuzzer and the sanitizers write to the descriptor, not
// to the streams. The game runs in the scratch directory; libFuzzer's own relative paths need the first
// directory back.
FuzzGame::FuzzGame()
{
    std::cerr.rdbuf(errorlog.rdbuf());
    std::cout.rdbuf(nullptr);
    char cwd[4096];
    require(getcwd(cwd, sizeof(cwd)) != nullptr && chdir(scratchDirectory().c_str()) == 0,
            "no way into the scratch directory");
    olddirectory = cwd;
    Logger::setVerbosity(ERROR);
    Config::UpdateSpeedup(4000);
    unlink(Config::SAVEFILE);
    Zuno::destroy();
    init = new TestInitializer();
    Zuno::instance()->initialize(init);
    srand(1);
    Country* start = world()->getCountry("EUR");
    start->setStarting();
    start->zunoBirth();
    world()->getClock()->reset();
    world()->update();
}

FuzzGame::~FuzzGame()
{
    Zuno::destroy();
    delete init;
    std::cerr.rdbuf(nullptr);
    require(chdir(olddirectory.c_str()) == 0, "no way back from the scratch directory");
}

Zuno* FuzzGame::driver() const
{
    return Zuno::instance();
}

World* FuzzGame::world() const
{
    return Zuno::instance()->getWorld();
}

TestClock* FuzzGame::clock() const
{
    return init->clock;
}

void FuzzGame::step(long long ms)
{
    init->clock->advance(ms);
    world()->update();
}

void FuzzGame::makeMidGame()
{
    World* w = world();
    step(30000);
    Country& eur = *w->getCountry("EUR");
    Country& waf = *w->getCountry("WAF");
    Country& grn = *w->getCountry("GRN");
    Country& usa = *w->getCountry("USA");
    Country& nmr = *w->getCountry("NMR");
    CountryTestPeer::zunoit(eur) = 30;
    CountryTestPeer::zunoweaponlevel(eur) = 12;
    CountryTestPeer::zunonuclearlevel(eur) = 4;
    CountryTestPeer::makecounter(eur) = 90000;
    CountryTestPeer::zunomaxweaponlevel(eur) = 20;
    CountryTestPeer::instance(waf) = true;
    CountryTestPeer::zunoit(waf) = 5;
    CountryTestPeer::hackcounter(waf) = 2500;
    CountryTestPeer::zunowarstarted(waf) = 25000;
    CountryTestPeer::unveiled(waf) = true;
    CountryTestPeer::discovercount(waf) = 1;
    CountryTestPeer::clonestarted(*w->getCountry("NEA")) = 20000;
    CountryTestPeer::radioactivity(*w->getCountry("IND")) = 3;
    CountryTestPeer::instance(grn) = true;
    CountryTestPeer::zunoit(grn) = 2;
    CountryTestPeer::zunoweaponlevel(grn) = 2;
    CountryTestPeer::ishunting(grn) = true;
    CountryTestPeer::war(usa).push_back(&nmr);
    CountryTestPeer::war(nmr).push_back(&usa);
    CountryTestPeer::warcount(usa) = 3;
    w->setDiscovered();
    w->moveZunoArmy("EUR", "WAF", 5);
    w->moveArmy("USA", "NMR", 7);
    for (const auto& launch : {std::make_pair("EUR", Transit::ZUNO), std::make_pair("USA", Transit::HUMAN)})
    {
        Missile* missile = new Missile(launch.first, "NMR", 2, launch.second);
        missile->initialize();
        w->addMissile(missile);
    }
    step(400);
}

std::vector<std::string> FuzzGame::records() const
{
    std::vector<std::string> all(1, world()->getSaveString());
    for (const auto& entry : world()->getCountryList())
        all.push_back(entry.second->getSaveString());
    return all;
}

std::string FuzzGame::errors() const
{
    return errorlog.str();
}

void FuzzGame::clearErrors()
{
    errorlog.str(std::string());
}

void FuzzGame::require(bool holds, const char* what)
{
    if (holds)
        return;
    fprintf(stderr, "zuno fuzz: %s\n", what);
    abort();
}

} // namespace ZUNO
