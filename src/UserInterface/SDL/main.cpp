#include "Config.h"
#include "Logger.h"
#include "ProfilerManager.h"
#include "UserInterface/SDL/SDLInitializer.h"
#include "Zuno.h"

using namespace ZUNO;

int main(int, char**)
{
    ZUNO_LOG(INFO) << "Z.U.N.O. Launcher started" << std::endl;
    Logger::setVerbosity(DEBUG);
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
