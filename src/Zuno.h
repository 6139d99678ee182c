#pragma once

#include <string>

namespace ZUNO
{

class IAudioManager;
class IInitializer;
class IUserInterface;
class World;

// The game driver: builds the world, audio manager and user interface through a front-end factory and runs
// the main loop (frame start, world update, frame end, queued commands). One instance per process.
class Zuno
{
public:
    static Zuno* instance();
    // Deletes the driver with its world and user interface; the next instance() starts afresh.
    // The programs never call it; tests do, to give each case a fresh driver and world.
    static void destroy();

    // Builds everything through the factory, in a fixed order.
    void initialize(IInitializer* init);
    // Runs the game until quit; returns 0.
    int exec();
    // Interprets one command line; true when it was accepted.
    bool parseCommand(const std::string& cmd);

    // End of the game: the user interface is told, the loop ends after the current frame.
    void gameOver();
    void win();

    // Where the running game is kept before a load replaces it and once every game month, and what
    // "load autosave" reads. Empty, as after construction: no autosave. Both programs set
    // Config::AUTOSAVEFILE.
    void setAutosaveFile(const std::string& name);
    // The line that told the player where the last load kept the game it replaced; empty when it kept
    // none. The window shows it again after clearing its boxes for the loaded game.
    const std::string& getAutosaveNotice() const;

    World* getWorld() const;
    IUserInterface* getUserInterface() const;
    IAudioManager* getAudioManager() const;
    bool isQuitting() const;

private:
    Zuno();
    ~Zuno();
    Zuno(const Zuno&) = delete;
    Zuno& operator=(const Zuno&) = delete;

    // The frame loop of exec.
    void runFrame();
    void drainCommands();
    // The "save" and "load" commands: the game to or from the save file, with the answer to the player.
    bool saveGame();
    bool loadGame(bool fromautosave);
    // The autosave: before a load replaces the game, and in the first frame of every game month. A
    // failure is logged and changes nothing else.
    void keepReplacedGame();
    void autosaveMonthly();
    bool autosave();

private:
    static Zuno* s_instance;

    World* world = nullptr;
    IUserInterface* ui = nullptr;
    IAudioManager* audio = nullptr;
    bool quit = false;

    std::string autosavefile;
    std::string autosavenotice;
    // The game month (years times 12 plus months, UTC) of the last frame; -1 before the first.
    long long autosavemonth = -1;
    // The calendar when a load last kept the game it replaced; -1 when none is held.
    long long keptat = -1;
};

} // namespace ZUNO
