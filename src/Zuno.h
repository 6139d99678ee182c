#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ZUNO
{

class IAudioManager;
class IInitializer;
class IUserInterface;
class RecordedClock;
class Recording;
class RecordingWriter;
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

    // End of the game: the user interface is told, the loop ends after the current frame. The loss is told
    // once: updates after it (a pause, a save) find the game still over and say nothing more.
    void gameOver();
    void win();
    // Where and why ZUNO lost its latest instance, kept for the end of the game (set by the country that
    // lost it; a load forgets it, and no save holds it).
    void noteInstanceLoss(const std::string& code, const std::string& why);
    // "The last instance was lost in CODE: why", or empty when no instance was lost since the game began
    // or was loaded.
    std::string getLossCause() const;

    // The seed of Random, the game's one generator: drawn at random unless the program sets one.
    void setSeed(unsigned seed);
    unsigned getSeed() const;
    // A fresh seed from the system's entropy source.
    static unsigned drawSeed();

    // Before exec: the game is written to a recording at path; false (logged) when it cannot be.
    bool record(const std::string& path);
    // Before initialize: the game is played from a recording (its seed, clock readings, commands and
    // loaded saves), taking no commands from the user interface. The replay ends at the
    // recording's end or at the first update reaching until (calendar seconds, 0 for none); then the
    // game goes on live when live is set, or ends. With show unset the user interface's frame hooks are
    // skipped meanwhile (a terminal would wait for a line each frame). The recording must outlive the game.
    void replay(const Recording* recording, long long until, bool live, bool show);
    bool isReplaying() const;
    // A replay shown in a window goes at a pace: factor times the recorded game's, or paused. Unpaced (the
    // default), a replay goes as fast as the core does.
    void setReplayPace(int factor);
    int getReplayPace() const;
    void setReplayPaused(bool paused);
    bool isReplayPaused() const;
    // World updates so far (the recording's count): the frames' and the extra ones of updateWorld, not
    // those that a command runs itself (pause, resume, save, load).
    long long getUpdates() const;
    // One world update outside the frame loop (the window's full-screen moments catch the world up before
    // it resumes). It counts as a frame's update, so the recording places the commands around it and a
    // replay runs it among its own frames: during a replay this does nothing.
    void updateWorld();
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
    // A frame's world update: the update, its count, and the monthly autosave it may bring.
    void stepWorld();
    void drainCommands();
    // A command line, whoever gave it; parseCommand records it first and refuses it during a replay.
    bool execute(const std::string& cmd);
    // Before each frame of a replay: stop at the until date, apply the commands recorded at this update,
    // stop at the end of the recording.
    void stepReplay();
    // A frame of a paced replay: the updates whose recorded readings the pace has reached, drawn once.
    void runPacedFrame();
    void endReplay(const std::string& why);
    // Where a replay's saves go, so that the player's files stay as they are; removed after each save.
    static std::string scratchFile(const std::string& kind);
    static void removeScratchFile(const std::string& path);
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
    unsigned seed = 0;
    // Whether the loss was told, and the latest loss of an instance (empty for none).
    bool toldgameover = false;
    std::string losscode;
    std::string losswhy;

    long long updates = 0;
    RecordingWriter* recorder = nullptr;
    RecordedClock* recordedclock = nullptr;
    const Recording* replaying = nullptr;
    size_t nextcommand = 0;
    size_t nextload = 0;
    long long until = 0;
    bool liveafter = false;
    bool showreplay = true;
    int replaypace = 0;
    bool replaypaused = false;
    // Where a paced replay stands in recorded clock time, and the front end's clock at the last frame.
    long long pacedtime = 0;
    long long pacedwall = 0;
    bool pacestarted = false;

    std::string autosavefile;
    std::string autosavenotice;
    // A command's words, kept from one command to the next for the list's room; a command run while
    // another one runs splits its own.
    std::vector<std::string_view> wordbuffer;
    bool wordbufferbusy = false;
    // The game month (years times 12 plus months, UTC) of the last frame; -1 before the first.
    long long autosavemonth = -1;
    // The calendar when a load last kept the game it replaced; -1 when none is held.
    long long keptat = -1;
};

} // namespace ZUNO
