#include "Zuno.h"

#include "Config.h"
#include "Country.h"
#include "IAudioManager.h"
#include "IClock.h"
#include "IInitializer.h"
#include "IUserInterface.h"
#include "Logger.h"
#include "SaveLoad.h"
#include "World.h"

#include <cstdlib>
#include <ctime>
#include <ostream>
#include <sstream>

namespace ZUNO
{

Zuno* Zuno::s_instance = nullptr;

Zuno* Zuno::instance()
{
    if (!s_instance)
        s_instance = new Zuno();
    return s_instance;
}

void Zuno::destroy()
{
    delete s_instance;
    s_instance = nullptr;
}

Zuno::Zuno()
{
    srand(static_cast<unsigned>(time(nullptr)));
}

// The audio manager belongs to its front end and is not deleted here.
Zuno::~Zuno()
{
    delete world;
    delete ui;
}

void Zuno::initialize(IInitializer* init)
{
    init->initialize();
    Logger::log(INFO) << "Z.U.N.O. version 0.0.7" << std::endl;
    world = init->createWorld();
    audio = init->createAudioManager();
    if (audio)
    {
        audio->setMusicDirectory("data/music");
        audio->setSoundDirectory("data/sound");
    }
    ui = init->createUI();
    ui->initialize();
}

int Zuno::exec()
{
    Logger::log(INFO) << "Starting game" << std::endl;
    if (audio)
        audio->play();
    Country* startcountry = ui->getStartingCountry();
    startcountry->setStarting();
    ui->message(startcountry->getCode() + " You are alive in " + startcountry->getName() + "!");
    startcountry->zunoBirth();
    world->getClock()->reset();
    world->update();
    ui->help();
    while (!quit)
        runFrame();
    Logger::log(INFO) << "Quitting" << std::endl;
    return 0;
}

// quit is tested only between frames, so a frame that ends the game still finishes its drain.
void Zuno::runFrame()
{
    ui->startUpdate();
    world->update();
    ui->endUpdate();
    drainCommands();
}

void Zuno::drainCommands()
{
    for (std::string cmd = ui->nextCommand(); !cmd.empty(); cmd = ui->nextCommand())
        parseCommand(cmd);
}

bool Zuno::parseCommand(const std::string& cmd)
{
    Logger::log(DEBUG) << "Parsing command: " << cmd << std::endl;
    std::istringstream words(cmd);
    std::string word;
    words >> word;
    // Arguments after "save" and "load" are ignored.
    if (word == Config::COMMAND_SAVE)
        return saveGame();
    if (word == Config::COMMAND_LOAD)
        return loadGame();
    if (cmd == Config::COMMAND_QUIT)
    {
        quit = true;
        return true;
    }
    if (cmd == Config::COMMAND_PAUSE)
    {
        world->pause();
        return true;
    }
    if (cmd == Config::COMMAND_RESUME)
    {
        world->resume();
        return true;
    }
    ui->message("ERROR: unknown command");
    return false;
}

// A fresh SaveLoad for each command; why it failed is in the log.
bool Zuno::saveGame()
{
    SaveLoad saveload;
    if (!saveload.save(Config::SAVEFILE, true))
    {
        ui->message("ERROR: Save failed");
        return false;
    }
    ui->message("INFO: Game saved");
    return true;
}

bool Zuno::loadGame()
{
    SaveLoad saveload;
    if (!saveload.load(Config::SAVEFILE))
    {
        ui->message("ERROR: Load failed");
        return false;
    }
    ui->message("INFO: Game loaded");
    return true;
}

void Zuno::gameOver()
{
    ui->gameOver();
    Logger::log(WARNING) << "GAME OVER at " << world->getDate() << std::endl;
    quit = true;
}

void Zuno::win()
{
    ui->win();
    Logger::log(WARNING) << "WIN at " << world->getDate() << std::endl;
    quit = true;
}

World* Zuno::getWorld() const
{
    return world;
}

IUserInterface* Zuno::getUserInterface() const
{
    return ui;
}

IAudioManager* Zuno::getAudioManager() const
{
    return audio;
}

bool Zuno::isQuitting() const
{
    return quit;
}

} // namespace ZUNO
