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
    // The window shows a replay at the recorded pace; the speed box changes it.
    if (Zuno::instance()->isReplaying())
        Zuno::instance()->setReplayPace(1);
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
