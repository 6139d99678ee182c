#include "Config.h"
#include "Logger.h"
#include "ProfilerManager.h"
#include "UserInterface/console/ConsoleInitializer.h"
#include "Zuno.h"

#include <ostream>

using namespace ZUNO;

int main()
{
    ZUNO_LOG(INFO) << "Z.U.N.O. Launcher started" << std::endl;
    Logger::setVerbosity(DEBUG);
    ConsoleInitializer init;
    Zuno::instance()->initialize(&init);
    Zuno::instance()->setAutosaveFile(Config::AUTOSAVEFILE);
    const int res = Zuno::instance()->exec();
    ProfilerManager::instance()->dump();
    return res;
}
