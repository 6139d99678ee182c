#include "Zuno.h"

#include "Config.h"
#include "Country.h"
#include "HistoryFile.h"
#include "IAudioManager.h"
#include "IClock.h"
#include "IInitializer.h"
#include "IUserInterface.h"
#include "Logger.h"
#include "Random.h"
#include "RecordedClock.h"
#include "Recording.h"
#include "RecordingWriter.h"
#include "SaveLoad.h"
#include "World.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace ZUNO
{

namespace
{

// The words of a command line, as views into the line: it outlives every use of them.
using Words = std::vector<std::string_view>;

// The highest game speed whose game hour still lasts at least one clock tick; above it every process
// timer would divide by zero.
const int MAX_SPEEDUP_RATE = 3600000;

// "load autosave" reads the autosave instead of the save.
const char* const AUTOSAVE_WORD = "autosave";
// A game loaded less than a game day ago is still the one in its file: a second load in a row keeps the
// game that the first one replaced rather than this one.
const long long KEEP_REPLACED_SECS = 24 * 3600;

// The game month of a calendar reading, counted from year 1900.
long long monthOf(long long worldtime)
{
    const time_t t = static_cast<time_t>(worldtime);
    struct tm date = {};
    if (!gmtime_r(&t, &date))
        return -1;
    return date.tm_year * 12LL + date.tm_mon;
}

// The name a player can find the file by: relative names joined to the working directory.
std::string fullPath(const std::string& name)
{
    char cwd[4096];
    if (name.empty() || name[0] == '/' || !getcwd(cwd, sizeof(cwd)))
        return name;
    return std::string(cwd) + "/" + name;
}

// Split at runs of white space, as stream extraction in the classic locale does (the program never sets
// another): without building a stream, whose locale set-up cost more than the rest of a command.
void splitWords(const std::string& cmd, Words& words)
{
    // Every blank is at or below ' ' (\t to \r and ' '): most bytes are told apart by that one test.
    const auto blank = [](char c)
    {
        const unsigned char u = static_cast<unsigned char>(c);
        return u <= ' ' && (u == ' ' || (u >= '\t' && u <= '\r'));
    };
    words.clear();
    size_t i = 0;
    while (i < cmd.size())
    {
        if (blank(cmd[i]))
        {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < cmd.size() && !blank(cmd[i]))
            ++i;
        words.emplace_back(cmd.data() + start, i - start);
    }
}

// Marks a buffer in use for as long as it lives, then gives the mark back as it found it.
class BufferUse
{
public:
    explicit BufferUse(bool& busy) : flag(busy), before(busy) { flag = true; }
    ~BufferUse() { flag = before; }
    BufferUse(const BufferUse&) = delete;
    BufferUse& operator=(const BufferUse&) = delete;

private:
    bool& flag;
    const bool before;
};

// strtoll's reading of a word, which is no string of its own: copied with its end into a small buffer,
// a longer one into a string.
long long readLong(std::string_view text)
{
    char buffer[64];
    if (text.size() < sizeof(buffer))
    {
        text.copy(buffer, text.size());
        buffer[text.size()] = '\0';
        return strtoll(buffer, nullptr, 10);
    }
    return strtoll(std::string(text).c_str(), nullptr, 10);
}

// atoi's reading (leading blanks, an optional sign, the leading digits, anything else 0), with values
// beyond the range of int clamped instead of undefined.
int readNumber(std::string_view text)
{
    const long long value = readLong(text);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// The speed is read as a long and then narrowed to int, so 4294967296 reads as 0; text beyond the range
// of a long is clamped to it first.
int readSpeed(std::string_view text)
{
    return static_cast<int>(readLong(text));
}

// The word at index, or the empty word when the command is shorter.
std::string_view word(const Words& words, size_t index)
{
    return index < words.size() ? words[index] : std::string_view();
}

// Answers a refused command: one message, result false.
bool refuse(IUserInterface& ui, const char* text)
{
    ui.message(text);
    return false;
}

bool runSpeed(World&, IUserInterface& ui, const Words& words)
{
    if (words.size() >= 2)
    {
        const int rate = readSpeed(words[1]);
        if (rate < 1 || rate > MAX_SPEEDUP_RATE || !Config::UpdateSpeedup(rate))
        {
            ui.message("ERROR: invalid speed, use a value from 1 to " + std::to_string(MAX_SPEEDUP_RATE));
            return false;
        }
    }
    ui.message("INFO: Current speed: " + std::to_string(Config::SPEEDUP_RATE) + "x");
    return true;
}

// hack, hunt and cancel: one country code, words after it ignored.
template <void (Country::*act)()> bool runOnCountry(World& world, IUserInterface& ui, const Words& words)
{
    Country* c = world.getCountry(word(words, 1));
    if (!c)
        return refuse(ui, "ERROR: invalid country code");
    (c->*act)();
    return true;
}

// make, build and makenuke: an optional target level, 0 asking for the default.
template <void (Country::*start)(int)>
bool runStartWithTarget(World& world, IUserInterface& ui, const Words& words)
{
    const int max = words.size() >= 3 ? readNumber(words[2]) : 0;
    Country* c = world.getCountry(word(words, 1));
    if (!c)
        return refuse(ui, "ERROR: invalid country code");
    (c->*start)(max);
    return true;
}

bool runHijack(World& world, IUserInterface& ui, const Words& words)
{
    if (words.size() != 3)
        return refuse(ui, "ERROR: invalid syntax, use: HIJACK  <fromcode>  <targetcode>");
    Country* c = world.getCountry(words[1]);
    if (!c)
        return refuse(ui, "ERROR: Invalid country code");
    c->hijackAttack(std::string(words[2]));
    return true;
}

bool runHijackNuke(World& world, IUserInterface& ui, const Words& words)
{
    if (words.size() != 4)
        return refuse(ui, "ERROR: invalid syntax, use: HIJACKNUKE  <fromcode>  <targetcode> <amount>");
    Country* c = world.getCountry(words[1]);
    if (!c)
        return refuse(ui, "ERROR: Invalid country code");
    // A negative amount would raise the hijack chance; the missiles are counted from 1.
    const int amount = readNumber(words[3]);
    if (amount < 1)
        return refuse(ui, "ERROR: invalid syntax, use: HIJACKNUKE  <fromcode>  <targetcode> <amount>");
    c->hijackNukeAttack(std::string(words[2]), amount);
    return true;
}

bool runFraud(World& world, IUserInterface& ui, const Words& words)
{
    if (words.size() != 3)
        return refuse(ui, "ERROR: invalid syntax, use: FRAUD  <targetcode>  <aboutcode>");
    Country* c = world.getCountry(words[1]);
    if (!c)
        return refuse(ui, "ERROR: Invalid country code");
    c->fraud(std::string(words[2]));
    return true;
}

bool runNuke(World& world, IUserInterface& ui, const Words& words)
{
    Country* c = words.size() == 4 ? world.getCountry(words[1]) : nullptr;
    const int amount = c ? readNumber(words[3]) : 0;
    if (!c || amount < 1)
        return refuse(ui, "ERROR: invalid syntax, use: NUKE  <fromcode>  <targetcode>  <amount>");
    // A launch the country refuses has told the player why.
    return c->zunoNuclearLaunch(std::string(words[2]), amount);
}

// The codes are left to the move itself, which reports its own refusal.
bool runMove(World& world, IUserInterface& ui, const Words& words)
{
    if (words.size() != 4)
        return refuse(ui, "ERROR: invalid syntax, use: MOVE  <fromcode>  <tocode>  <amount>");
    world.moveZunoArmy(std::string(words[1]), std::string(words[2]), readNumber(words[3]));
    return true;
}

bool runClone(World& world, IUserInterface& ui, const Words& words)
{
    Country* c = words.size() == 2 ? world.getCountry(words[1]) : nullptr;
    if (!c)
        return refuse(ui, "ERROR: invalid country code");
    c->startCloning();
    return true;
}

// An empty attacker code means that ZUNO attacks.
bool runAttack(World& world, IUserInterface& ui, const Words& words)
{
    Country* c = world.getCountry(word(words, 1));
    if (!c)
        return refuse(ui, "ERROR: invalid country code");
    c->attack(std::string());
    return true;
}

struct Command
{
    const char* const* word;
    bool (*run)(World& world, IUserInterface& ui, const Words& words);
};

// typed == word, compared byte by byte in place: most command words differ in their first byte, and the
// one that matches is short, so the call to compare with its strlen and memcmp cost more than the loop
// (the scripted players' commands try a dozen words each). A typed NUL byte never matches the word's end.
bool isWord(std::string_view typed, const char* word)
{
    const size_t n = typed.size();
    for (size_t i = 0; i < n; ++i)
    {
        if (word[i] == '\0' || typed[i] != word[i])
            return false;
    }
    return word[n] == '\0';
}

// Tested in this order after "save" and "load"; the first word that matches decides.
const Command COMMANDS[] = {
    {&Config::COMMAND_SPEED, runSpeed},
    {&Config::COMMAND_HACK, runOnCountry<&Country::startHacking>},
    {&Config::COMMAND_MAKE, runStartWithTarget<&Country::startMaking>},
    {&Config::COMMAND_BUILD, runStartWithTarget<&Country::startBuilding>},
    {&Config::COMMAND_MAKENUKE, runStartWithTarget<&Country::startMakingNuke>},
    {&Config::COMMAND_HIJACK, runHijack},
    {&Config::COMMAND_HIJACKNUKE, runHijackNuke},
    {&Config::COMMAND_FRAUD, runFraud},
    {&Config::COMMAND_NUKE, runNuke},
    {&Config::COMMAND_MOVE, runMove},
    {&Config::COMMAND_CLONE, runClone},
    {&Config::COMMAND_HUNT, runOnCountry<&Country::startHunting>},
    {&Config::COMMAND_CANCEL, runOnCountry<&Country::stopHacking>},
    {&Config::COMMAND_ATTACK, runAttack},
};

} // namespace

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
    setSeed(drawSeed());
}

unsigned Zuno::drawSeed()
{
    try
    {
        return std::random_device{}();
    }
    catch (const std::exception&)
    {
        return static_cast<unsigned>(time(nullptr));
    }
}

void Zuno::setSeed(unsigned value)
{
    seed = value;
    Random::seed(seed);
}

unsigned Zuno::getSeed() const
{
    return seed;
}

// The audio manager belongs to its front end and is not deleted here.
Zuno::~Zuno()
{
    delete world;
    delete ui;
    delete recorder;
}

bool Zuno::record(const std::string& path)
{
    delete recorder;
    recorder = new RecordingWriter();
    if (recorder->open(path))
        return true;
    delete recorder;
    recorder = nullptr;
    return false;
}

void Zuno::replay(const Recording* recording, long long date, bool live, bool show)
{
    showreplay = show;
    replaying = recording;
    nextcommand = 0;
    nextload = 0;
    until = date;
    liveafter = live;
    setSeed(recording->seed);
}

bool Zuno::isReplaying() const
{
    return replaying != nullptr;
}

void Zuno::setReplayPace(int factor)
{
    replaypace = factor > 0 ? factor : 0;
}

int Zuno::getReplayPace() const
{
    return replaypace;
}

void Zuno::setReplayPaused(bool paused)
{
    replaypaused = paused;
}

bool Zuno::isReplayPaused() const
{
    return replaypaused;
}

long long Zuno::getUpdates() const
{
    return updates;
}

void Zuno::initialize(IInitializer* init)
{
    init->initialize();
    ZUNO_LOG(INFO) << "Z.U.N.O. version " << Config::VERSION << std::endl;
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
    ZUNO_LOG(INFO) << "Starting game" << std::endl;
    ZUNO_LOG(INFO) << "Seed: " << seed << std::endl;
    if (recorder || replaying)
    {
        recordedclock = new RecordedClock(world->swapClock(nullptr));
        world->swapClock(recordedclock);
        recordedclock->recordTo(recorder);
        if (replaying)
            recordedclock->replayFrom(&replaying->readings);
    }
    if (recorder)
    {
        recorder->header(Config::VERSION, seed, static_cast<long long>(time(nullptr)));
        recorder->autosaving(!autosavefile.empty());
    }
    // A replay autosaves where the recorded game did, to a scratch file.
    if (replaying)
        autosavefile = replaying->autosave ? scratchFile("autosave") : std::string();
    if (audio)
        audio->play();
    // The user interface draws the starting country as in the recorded game; the recorded one decides.
    Country* startcountry = ui->getStartingCountry();
    if (replaying && startcountry && startcountry->getCode() != replaying->startcode)
    {
        ZUNO_LOG(WARNING) << "WARNING: the replay starts in " << startcountry->getCode()
                          << ", the recording in " << replaying->startcode << std::endl;
        if (Country* recorded = world->getCountry(replaying->startcode))
            startcountry = recorded;
    }
    if (recorder)
        recorder->startingCountry(startcountry->getCode());
    startcountry->setStarting();
    ui->message(startcountry->getCode() + " You are alive in " + startcountry->getName() + "!");
    startcountry->zunoBirth();
    world->getClock()->reset();
    world->update();
    ++updates;
    ui->help();
    while (!quit)
        runFrame();
    if (replaying)
        endReplay("the game ended");
    if (recorder)
        recorder->close();
    ZUNO_LOG(INFO) << "Quitting" << std::endl;
    return 0;
}

// quit is tested only between frames, so a frame that ends the game still finishes its drain.
void Zuno::runFrame()
{
    if (replaying && showreplay && replaypace > 0)
        return runPacedFrame();
    if (replaying)
    {
        stepReplay();
        if (quit)
            return;
    }
    const bool frames = !replaying || showreplay;
    if (frames)
        ui->startUpdate();
    stepWorld();
    if (frames)
        ui->endUpdate();
    drainCommands();
}

void Zuno::stepWorld()
{
    world->update();
    ++updates;
    autosaveMonthly();
}

void Zuno::updateWorld()
{
    if (!replaying)
        stepWorld();
}

namespace
{
// A stall of the window (a drag, a blocking screen) counts for no more than this, so the replay does not
// leap.
const long long MAX_PACED_STEP_MS = 250;
// Updates per drawn frame at most, so that the window keeps answering at x1000.
const int MAX_PACED_UPDATES = 20000;
} // namespace

void Zuno::runPacedFrame()
{
    const long long wall = recordedclock->innerTime();
    if (!pacestarted)
    {
        pacestarted = true;
        pacedtime = recordedclock->lastReading();
        pacedwall = wall;
    }
    const long long elapsed = std::min(std::max(wall - pacedwall, 0LL), MAX_PACED_STEP_MS);
    pacedwall = wall;
    if (!replaypaused)
        pacedtime += elapsed * replaypace;
    ui->startUpdate();
    int budget = MAX_PACED_UPDATES;
    while (replaying && !quit && recordedclock->nextReading() <= pacedtime)
    {
        if (budget-- == 0)
        {
            // Behind the pace: go on from where the replay is rather than run after it.
            pacedtime = recordedclock->lastReading();
            break;
        }
        stepReplay();
        if (!replaying || quit)
            break;
        stepWorld();
    }
    if (!quit)
        ui->endUpdate();
    drainCommands();
}

void Zuno::stepReplay()
{
    if (until > 0 && world->getWorldTime() >= until)
        return endReplay("reached " + world->getDate());
    const std::vector<Recording::Command>& commands = replaying->commands;
    while (nextcommand < commands.size() && commands[nextcommand].updates <= updates)
    {
        const std::string& cmd = commands[nextcommand++].text;
        // The recorded player quit here.
        if (cmd == Config::COMMAND_QUIT)
            return endReplay("the recorded game quit at " + world->getDate());
        execute(cmd);
        if (quit)
            return;
    }
    if (!recordedclock->hasReadings())
    {
        if (!replaying->problem.empty())
            return endReplay("the recording stops early at " + world->getDate() + ": " + replaying->problem);
        endReplay("end of the recording at " + world->getDate());
    }
}

void Zuno::endReplay(const std::string& why)
{
    if (!replaying)
        return;
    ZUNO_LOG(WARNING) << "Replay over: " << why << std::endl;
    replaying = nullptr;
    if (liveafter && !quit)
    {
        recordedclock->goLive();
        ui->message("INFO: Replay over: " + why + "; the game goes on live");
    }
    else
    {
        ui->message("INFO: Replay over: " + why);
        quit = true;
    }
}

void Zuno::drainCommands()
{
    if (!ui->hasCommands())
        return;
    for (std::string cmd = ui->nextCommand(); !cmd.empty(); cmd = ui->nextCommand())
        parseCommand(cmd);
}

bool Zuno::parseCommand(const std::string& cmd)
{
    // A replay takes its commands from the recording alone.
    if (replaying)
        return false;
    if (recorder)
        recorder->command(updates, cmd);
    return execute(cmd);
}

bool Zuno::execute(const std::string& cmd)
{
    ZUNO_LOG(DEBUG) << "Parsing command: " << cmd << std::endl;
    Words own;
    const bool reuse = !wordbufferbusy;
    Words& words = reuse ? wordbuffer : own;
    const BufferUse use(wordbufferbusy);
    splitWords(cmd, words);
    if (!words.empty())
    {
        // Arguments after "save" and "load" are ignored, but for "load autosave".
        if (isWord(words[0], Config::COMMAND_SAVE))
            return saveGame();
        if (isWord(words[0], Config::COMMAND_LOAD))
            return loadGame(words.size() > 1 && words[1] == AUTOSAVE_WORD);
        // A split word is never empty; its first byte alone turns most command words away.
        const char first = words[0][0];
        for (const Command& command : COMMANDS)
        {
            if (**command.word == first && isWord(words[0], *command.word))
                return command.run(*world, *ui, words);
        }
    }
    // These three are recognised only as the whole line, without blanks or arguments.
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
    // A replay's saves go to a scratch file: the player's save file stays as it is.
    const std::string path = replaying ? scratchFile("save") : std::string(Config::SAVEFILE);
    SaveLoad saveload;
    const bool saved = saveload.save(path.c_str(), true);
    if (replaying)
        removeScratchFile(path);
    if (!saved)
    {
        ui->message("ERROR: Save failed");
        return false;
    }
    ui->message("INFO: Game saved");
    return true;
}

// The file is read and checked first: only a load that replaces the running game keeps that game, and
// "load autosave" has read the autosave before the running game takes its place. The recording keeps the
// bytes read, so a replay needs no save file.
bool Zuno::loadGame(bool fromautosave)
{
    autosavenotice.clear();
    const std::string name = fromautosave ? autosavefile : Config::SAVEFILE;
    SaveLoad saveload;
    std::string contents;
    bool readable = false;
    if (replaying)
    {
        if (nextload < replaying->loads.size())
        {
            readable = replaying->loads[nextload].readable;
            contents = replaying->loads[nextload].contents;
            ++nextload;
        }
    }
    else if (!name.empty())
        readable = SaveLoad::readFile(name.c_str(), contents);
    if (recorder && !name.empty())
        recorder->loadedFile(readable, contents);
    bool ok = !name.empty();
    if (!ok)
        ZUNO_LOG(ERROR) << "ERROR: This game keeps no autosave" << std::endl;
    ok = ok && readable && saveload.checkContents(contents, name.c_str());
    // "load autosave" keeps the running game, and its history, in the files it loads from: a link keeps
    // the history that belongs to the game being loaded. The history is no part of the game: a replay goes
    // on with its own.
    std::string historyfrom = name;
    if (ok && fromautosave && !replaying)
    {
        historyfrom = name + ".loading";
        unlink(HistoryFile::nameFor(historyfrom).c_str());
        // An autosave history that is a symbolic link is linked through to its target, as writes follow it.
        if (linkat(AT_FDCWD, HistoryFile::nameFor(name).c_str(), AT_FDCWD,
                   HistoryFile::nameFor(historyfrom).c_str(), AT_SYMLINK_FOLLOW) != 0)
            historyfrom = name;
    }
    if (ok)
        keepReplacedGame();
    ok = ok && saveload.applyChecked();
    if (ok && !replaying)
        HistoryFile::read(historyfrom, contents, *world);
    if (historyfrom != name)
        unlink(HistoryFile::nameFor(historyfrom).c_str());
    if (!ok)
    {
        ui->message("ERROR: Load failed");
        return false;
    }
    ui->message("INFO: Game loaded");
    // The loaded game has its own end to come, and no loss of an instance yet.
    toldgameover = false;
    losscode.clear();
    losswhy.clear();
    // The loaded game's month is the one it starts in; the game the load replaced stays in the autosave
    // at least until the loaded one has run a game day.
    autosavemonth = monthOf(world->getWorldTime());
    if (keptat >= 0)
        keptat = world->getWorldTime();
    return true;
}

void Zuno::keepReplacedGame()
{
    if (autosavefile.empty() || world->hasEnded())
        return;
    if (keptat >= 0 && world->getWorldTime() - keptat < KEEP_REPLACED_SECS)
    {
        autosavenotice = "INFO: The game before the last load stays in " + fullPath(autosavefile);
        ui->message(autosavenotice);
        return;
    }
    if (!autosave())
    {
        keptat = -1;
        return;
    }
    keptat = world->getWorldTime();
    autosavenotice = "INFO: The running game was kept in " + fullPath(autosavefile);
    ui->message(autosavenotice);
}

void Zuno::autosaveMonthly()
{
    if (autosavefile.empty())
        return;
    const long long month = monthOf(world->getWorldTime());
    if (month == autosavemonth)
        return;
    const bool first = autosavemonth < 0;
    autosavemonth = month;
    if (first || world->hasEnded())
        return;
    if (keptat >= 0 && world->getWorldTime() - keptat < KEEP_REPLACED_SECS)
        return;
    if (autosave())
        keptat = -1;
}

std::string Zuno::scratchFile(const std::string& kind)
{
    return "/tmp/zuno-replay-" + std::to_string(getpid()) + "-" + kind + ".dat";
}

void Zuno::removeScratchFile(const std::string& path)
{
    std::remove(path.c_str());
    std::remove(HistoryFile::nameFor(path).c_str());
}

bool Zuno::autosave()
{
    SaveLoad saveload;
    const bool saved = saveload.save(autosavefile.c_str(), true);
    if (replaying)
        removeScratchFile(autosavefile);
    if (!saved)
    {
        ZUNO_LOG(WARNING) << "WARNING: Autosave to " << autosavefile << " failed" << std::endl;
        return false;
    }
    ZUNO_LOG(INFO) << "Game autosaved to " << autosavefile << std::endl;
    return true;
}

void Zuno::setAutosaveFile(const std::string& name)
{
    autosavefile = name;
}

const std::string& Zuno::getAutosaveNotice() const
{
    return autosavenotice;
}

void Zuno::gameOver()
{
    if (!toldgameover)
    {
        toldgameover = true;
        ui->gameOver();
        ZUNO_LOG(WARNING) << "GAME OVER at " << world->getDate() << std::endl;
        if (!losscode.empty())
            ZUNO_LOG(WARNING) << getLossCause() << std::endl;
    }
    quit = true;
}

void Zuno::win()
{
    ui->win();
    ZUNO_LOG(WARNING) << "WIN at " << world->getDate() << std::endl;
    quit = true;
}

void Zuno::noteInstanceLoss(const std::string& code, const std::string& why)
{
    losscode = code;
    losswhy = why;
}

std::string Zuno::getLossCause() const
{
    if (losscode.empty())
        return std::string();
    return "The last instance was lost in " + losscode + ": " + losswhy;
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
