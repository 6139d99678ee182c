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
    bool loadGame();

private:
    static Zuno* s_instance;

    World* world = nullptr;
    IUserInterface* ui = nullptr;
    IAudioManager* audio = nullptr;
    bool quit = false;
};

} // namespace ZUNO
