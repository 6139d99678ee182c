#include "Config.h"
#include "Logger.h"
#include "ProfilerManager.h"
#include "ProgramOptions.h"
#include "UserInterface/SDL/SDLInitializer.h"
#include "Zuno.h"

#include <filesystem>
#include <system_error>

using namespace ZUNO;

namespace
{

// Where the pictures, the font and the sounds are read from, relative to the working directory.
const char* const DATA_DIRECTORY = "data";

} // namespace

int main(int argc, char** argv)
{
    ProgramOptions options;
    const int status = options.parse(argc, argv, "zuno", "Z.U.N.O.: the graphical game.");
    if (status >= 0)
        return status;
    ZUNO_LOG(INFO) << "Z.U.N.O. Launcher started" << std::endl;
    Logger::setVerbosity(DEBUG);
    // Started from another directory the game would run blank, every picture and the font missing.
    // Checked before the options apply, which would start the recording there.
    std::error_code error;
    if (!std::filesystem::is_directory(DATA_DIRECTORY, error))
    {
        ZUNO_LOG(ERROR) << "ERROR: Can't find the game's pictures and font: no folder " << DATA_DIRECTORY
                        << "/ in " << std::filesystem::current_path(error).string()
                        << " (start zuno from the top of the source tree, as scripts/play.sh does)"
                        << std::endl;
        return 2;
    }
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
