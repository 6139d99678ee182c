/*
 * Starts the terminal game. It parses the options and applies them to the driver with the replay
 * display turned off. It then builds the game from the console factory, runs it until it ends, and
 * dumps the profiler.
 */
#include "Config.h"
#include "Logger.h"
#include "ProfilerManager.h"
#include "ProgramOptions.h"
#include "UserInterface/console/ConsoleInitializer.h"
#include "Zuno.h"

#include <ostream>

using namespace ZUNO;

int main(int argc, char** argv)
{
    ProgramOptions options;
    const int status = options.parse(argc, argv, "zuno-console",
                                     "Z.U.N.O. in the terminal: type commands, the game runs in real time.");
    // A non-negative status ends the program at once with that value; only a negative one carries
    // on.
    if (status >= 0)
        return status;
    options.showreplay = false;
    ZUNO_LOG(INFO) << "Z.U.N.O. Launcher started" << std::endl;
    Logger::setVerbosity(DEBUG);
    if (!options.apply(*Zuno::instance()))
        return 2;
    ConsoleInitializer init;
    Zuno::instance()->initialize(&init);
    Zuno::instance()->setAutosaveFile(Config::AUTOSAVEFILE);
    const int res = Zuno::instance()->exec();
    ProfilerManager::instance()->dump();
    return res;
}
