#include "Config.h"
#include "Logger.h"
#include "ProfilerManager.h"
#include "ProgramOptions.h"
#include "UserInterface/SDL/SDLInitializer.h"
#include "Zuno.h"

using namespace ZUNO;

int main(int argc, char** argv)
{
    ProgramOptions options;
    const int status = options.parse(argc, argv, "zuno", "Z.U.N.O.: the graphical game.");
    if (status >= 0)
        return status;
    ZUNO_LOG(INFO) << "Z.U.N.O. Launcher started" << std::endl;
    Logger::setVerbosity(DEBUG);
    if (!options.apply(*Zuno::instance()))
        return 2;
    int res = 0;
    {
        SDLInitializer init(1280, 720, 32);
        Zuno::instance()->initialize(&init);
        Zuno::instance()->setAutosaveFile(Config::AUTOSAVEFILE);
        res = Zuno::instance()->exec();
        ProfilerManager::instance()->dump();
    }
    return res;
}
