// Writes the two saved games that bench/window_frames.py loads into the real zuno: "quiet.dat", the world
// just after the start of a game, and "worst.dat", every country radioactive and at war with ZUNO.
#include "Logger.h"
#include "MapScenes.h"
#include "ScriptedUserInterface.h"
#include "SaveLoad.h"
#include "World.h"
#include "Zuno.h"
#include "support/MidGame.h"
#include "support/TestInitializer.h"

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    using namespace ZUNO;
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " <directory>" << std::endl;
        return 2;
    }
    Logger::setVerbosity(WARNING);
    const std::string dir = argv[1];
    TestInitializer init;
    makeScripted(init);
    buildStart(init);
    World* world = Zuno::instance()->getWorld();
    bool ok = SaveLoad().save((dir + "/quiet.dat").c_str(), true);
    makeWorstCaseMap(*world);
    ok = SaveLoad().save((dir + "/worst.dat").c_str(), true) && ok;
    Zuno::destroy();
    return ok ? 0 : 1;
}
