/*
 * Drives the SDLAudioManager singleton against SDL_mixer, with each test polling update() the way
 * the game loop does. Suite setup writes generated WAV tones, a non-audio file and empty or bad
 * directories into a temporary tree, and each test points the manager at them. The tests cover
 * channel bookkeeping when effects end or channels are reused, caching of loaded effects,
 * throttled retries of failing effects under an injected tick source, playlist order and
 * reshuffling, switching music off and on, and open-file leaks counted through /proc/self/fd. A
 * stress loop exercises both threads, and a separate test runs only under a nonexistent driver and
 * expects the manager to stay silent.
 */
#include "UserInterface/SDL/SDLAudioManager.h"

#include "Random.h"
#include "support/StreamCapture.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using namespace ZUNO;

// These tests run against SDL's real mixer on the "dummy" audio driver, which plays in real
// time without a sound card; they wait for sounds to end, with a bounded poll.
namespace
{

// Writes the low byte first, as WAV needs; 0x1234 with 2 bytes becomes 0x34, 0x12.
void writeLe(std::ofstream& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A 16-bit stereo 44.1 kHz tone of the given length.
void writeWav(const std::string& path, int msecs, double hz)
{
    // At 44100 frames per second, 60 ms gives 2646 frames, and 4 bytes per frame (2 channels of 16
    // bits) make 10584 data bytes.
    const uint32_t frames = 44100u * static_cast<uint32_t>(msecs) / 1000u;
    const uint32_t datasize = frames * 4;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: 36 header bytes plus the data.
    writeLe(out, 36 + datasize, 4);
    out.write("WAVEfmt ", 8);
    // The fmt chunk: length 16, format 1 (PCM), 2 channels, the rate, a byte rate of rate times 4,
    // a block align of 4 and 16 bits per sample.
    writeLe(out, 16, 4);
    writeLe(out, 1, 2);
    writeLe(out, 2, 2);
    writeLe(out, 44100, 4);
    writeLe(out, 44100 * 4, 4);
    writeLe(out, 4, 2);
    writeLe(out, 16, 2);
    out.write("data", 4);
    writeLe(out, datasize, 4);
    for (uint32_t i = 0; i < frames; ++i)
    {
        // Amplitude 8000 keeps the tone well inside the 16-bit range, and the same sample goes to
        // both channels.
        int16_t sample = static_cast<int16_t>(8000 * std::sin(2 * M_PI * hz * i / 44100.0));
        writeLe(out, static_cast<uint16_t>(sample), 2);
        writeLe(out, static_cast<uint16_t>(sample), 2);
    }
}

std::string makeDir(const std::string& parent, const std::string& name)
{
    std::string path = parent + "/" + name;
    // The mkdir result is not checked; the path is returned either way.
    mkdir(path.c_str(), 0700);
    return path;
}

// Names starting with '.' are skipped, which drops "." and "..". The rest keep readdir's order,
// which the playlist test compares with getMusics.
std::vector<std::string> listing(const std::string& dir)
{
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    while (const dirent* e = readdir(d))
        if (e->d_name[0] != '.')
            names.push_back(e->d_name);
    closedir(d);
    return names;
}

int openFiles()
{
    // Each call counts the descriptor held by listing's own open directory too, so two counts
    // differ only by descriptors opened elsewhere.
    return static_cast<int>(listing("/proc/self/fd").size());
}

// Polls the manager like the game loop does, until the condition holds or the time runs out.
bool waitFor(const std::function<bool()>& condition, Uint32 msecs = 3000)
{
    // Unsigned subtraction keeps the elapsed time right even if the tick counter wraps.
    Uint32 start = SDL_GetTicks();
    while (SDL_GetTicks() - start < msecs)
    {
        SDLAudioManager::instance()->update();
        if (condition())
            return true;
        SDL_Delay(2);
    }
    // The condition is checked once more after the time runs out, so a change in the last delay
    // still counts.
    return condition();
}

int lineCount(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix)
{
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, prefix.size(), prefix) == 0)
            found.push_back(line);
    return found;
}

// Set by tests that install fakeTicks as the manager's tick source, so retry intervals can be
// stepped without waiting.
Uint32 fakenow = 0;
Uint32 fakeTicks()
{
    return fakenow;
}

class SDLAudioManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // An overwrite flag of 0 keeps a driver already named in the environment, which the
        // NoAudioDevice test relies on.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        char pattern[] = "/tmp/zuno-sdlaudio-XXXXXX";
        // mkdtemp fills in the pattern in place; root keeps a copy as a std::string.
        root = mkdtemp(pattern);
        sounddir = makeDir(root, "sound");
        writeWav(sounddir + "/" + IAudioManager::SoundWar, 60, 300);
        writeWav(sounddir + "/" + IAudioManager::SoundClick, 30, 1200);
        writeWav(sounddir + "/" + IAudioManager::SoundAttacked, 40, 600);
        // Text under an effect's name, so that loading it fails.
        std::ofstream(sounddir + "/" + IAudioManager::SoundNuclearImpact) << "this is no sound file";
        musicdir = makeDir(root, "music");
        // The tracks are created out of alphabetical order, so the playlist test depends on
        // directory order rather than on sorting.
        for (const char* name : {"track-b.wav", "track-c.wav", "track-a.wav"})
            writeWav(musicdir + "/" + name, 80, 110);
        emptydir = makeDir(root, "empty");
        baddir = makeDir(root, "bad");
        std::ofstream(baddir + "/notes.txt") << "not music at all";
    }

    static void TearDownTestSuite()
    {
        // FTW_DEPTH visits files before their directory so that remove can delete the directory
        // last; FTW_PHYS does not follow symbolic links; 8 is the most descriptors nftw may hold.
        nftw(
            root.c_str(), [](const char* path, const struct stat*, int, struct FTW*) { return remove(path); },
            8, FTW_DEPTH | FTW_PHYS);
    }

    void SetUp() override
    {
        // The instance is shared by every test, so both switches, both directories and the tick
        // source are reset each time.
        audio = SDLAudioManager::instance();
        ASSERT_TRUE(audio->isEnabled()) << "the dummy audio driver should open";
        audio->setTickSource(SDL_GetTicks);
        audio->enableSounds(true);
        audio->enableMusic(true);
        audio->setSoundDirectory(sounddir);
        audio->setMusicDirectory(musicdir);
    }

    void TearDown() override
    {
        audio->stopSounds();
        audio->stopMusic();
        // Puts back the real clock after tests that installed fakeTicks.
        audio->setTickSource(SDL_GetTicks);
    }

    static std::string root, sounddir, musicdir, emptydir, baddir;
    SDLAudioManager* audio = nullptr;
};

std::string SDLAudioManagerTest::root, SDLAudioManagerTest::sounddir, SDLAudioManagerTest::musicdir,
    SDLAudioManagerTest::emptydir, SDLAudioManagerTest::baddir;

} // namespace

TEST_F(SDLAudioManagerTest, RepeatingEffectPlaysUntilStoppedByName)
{
    // In these tests a second argument of 0 repeats until stopped and 1 plays once.
    int channel = audio->playSound(IAudioManager::SoundWar, 0);
    ASSERT_GE(channel, 0);
    // Several times the 60 ms length: still playing because it repeats.
    SDL_Delay(400);
    audio->update();
    EXPECT_TRUE(audio->isPlayingSound(IAudioManager::SoundWar));
    EXPECT_FALSE(audio->isPlayingSound(IAudioManager::SoundClick));
    audio->stopSound(IAudioManager::SoundWar);
    EXPECT_FALSE(audio->isPlayingSound(IAudioManager::SoundWar));
    EXPECT_EQ(0, Mix_Playing(channel));
}

TEST_F(SDLAudioManagerTest, EffectPlayedOnceEndsOnItsOwn)
{
    ASSERT_GE(audio->playSound(IAudioManager::SoundClick, 1), 0);
    EXPECT_TRUE(audio->isPlayingSound(IAudioManager::SoundClick));
    EXPECT_TRUE(waitFor([&] { return !audio->isPlayingSound(IAudioManager::SoundClick); }));
}

// The stopped effect's channel goes to the next effect. Stopping the first name again must leave
// the new effect playing, so the manager has to match by name and not by channel alone.
TEST_F(SDLAudioManagerTest, FreedChannelReusedByAnotherEffectIsNotTheStoppedOne)
{
    int war = audio->playSound(IAudioManager::SoundWar, 0);
    ASSERT_GE(war, 0);
    audio->stopSound(IAudioManager::SoundWar);
    int attacked = audio->playSound(IAudioManager::SoundAttacked, 0);
    ASSERT_EQ(war, attacked) << "the mixer hands out the lowest free channel";
    EXPECT_FALSE(audio->isPlayingSound(IAudioManager::SoundWar));
    EXPECT_TRUE(audio->isPlayingSound(IAudioManager::SoundAttacked));
    audio->stopSound(IAudioManager::SoundWar);
    EXPECT_TRUE(audio->isPlayingSound(IAudioManager::SoundAttacked));
    EXPECT_EQ(1, Mix_Playing(attacked));
}

TEST_F(SDLAudioManagerTest, ChannelThatFinishedAndWasReusedKeepsItsNewEffect)
{
    // The click ends on the audio thread; its note must not erase the entry of the effect
    // that takes its channel afterwards.
    int click = audio->playSound(IAudioManager::SoundClick, 1);
    ASSERT_GE(click, 0);
    ASSERT_TRUE(waitFor([&] { return Mix_Playing(click) == 0; }));
    int war = audio->playSound(IAudioManager::SoundWar, 0);
    ASSERT_EQ(click, war);
    audio->update();
    EXPECT_TRUE(audio->isPlayingSound(IAudioManager::SoundWar));
    EXPECT_FALSE(audio->isPlayingSound(IAudioManager::SoundClick));
}

TEST_F(SDLAudioManagerTest, SameEffectTwiceLoadsOnceAndTakesTwoChannels)
{
    const std::string name = "twice.wav";
    writeWav(sounddir + "/" + name, 200, 500);
    int first = audio->playSound(name, 1);
    // The pointer is kept to show that the second play reuses the same cached chunk.
    Mix_Chunk* sample = audio->getSound(name);
    // Gone from disk: the second play can only come from the cache.
    remove((sounddir + "/" + name).c_str());
    int second = audio->playSound(name, 1);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(sample, audio->getSound(name));
    audio->stopSound(name);
    EXPECT_EQ(0, Mix_Playing(first));
    EXPECT_EQ(0, Mix_Playing(second));
}

TEST_F(SDLAudioManagerTest, SoundOffPlaysNothingAndReturnsZero)
{
    // disableSounds must stop the running effect, and playSound returns 0 while sounds are off,
    // which differs from -1 for a load failure.
    audio->playSound(IAudioManager::SoundWar, 0);
    audio->disableSounds();
    EXPECT_FALSE(audio->isPlayingSound(IAudioManager::SoundWar));
    EXPECT_EQ(0, audio->playSound(IAudioManager::SoundWar, 0));
    EXPECT_EQ(0, Mix_Playing(-1));
}

TEST_F(SDLAudioManagerTest, FailingSoundIsRetriedAtMostOncePerSecondWithoutLeakingFiles)
{
    // The fake clock starts high so that no earlier try of these names falls within the retry
    // interval.
    audio->setTickSource(fakeTicks);
    fakenow = 100000;
    struct Case
    {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {"missing.wav", "sound file couldn't be load"},
        {IAudioManager::SoundNuclearImpact, "sound file couldn't be load"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int files = openFiles();
        StreamCapture errors(std::cerr);
        EXPECT_EQ(-1, audio->playSound(c.name, 0));
        // Each failed load writes two lines to cerr.
        EXPECT_EQ(2, lineCount(errors.str())) << errors.str();
        EXPECT_NE(std::string::npos,
                  errors.str().find(std::string("Cannot play sound '") + c.name + "' - " + c.reason));
        // One frame after another for almost a second: nothing opened, nothing logged.
        for (int frame = 0; frame < 500; ++frame)
        {
            fakenow += 1;
            EXPECT_EQ(-1, audio->playSound(c.name, 0));
        }
        // Together with the 500 one-millisecond frames this is 998 ms since the failed try, still
        // under the retry interval, so nothing is tried or logged.
        fakenow += 498;
        EXPECT_EQ(-1, audio->playSound(c.name, 0));
        EXPECT_EQ(2, lineCount(errors.str()));
        // A second later it is tried again, and every try closes its file.
        for (int second = 0; second < 20; ++second)
        {
            fakenow += SDLAudioManager::SOUND_RETRY_MSECS;
            EXPECT_EQ(-1, audio->playSound(c.name, 0));
        }
        // 2 lines from the first try plus 2 for each of the 20 retries makes 42.
        EXPECT_EQ(2 + 20 * 2, lineCount(errors.str()));
        EXPECT_EQ(files, openFiles());
    }
}

TEST_F(SDLAudioManagerTest, SoundThatAppearsLaterPlaysAtTheNextTry)
{
    audio->setTickSource(fakeTicks);
    fakenow = 500000;
    const std::string name = "late.wav";
    StreamCapture errors(std::cerr);
    // This fails, and the file written next is still not loaded until SOUND_RETRY_MSECS have
    // passed.
    EXPECT_EQ(-1, audio->playSound(name, 1));
    writeWav(sounddir + "/" + name, 30, 700);
    EXPECT_EQ(-1, audio->playSound(name, 1));
    fakenow += SDLAudioManager::SOUND_RETRY_MSECS;
    EXPECT_GE(audio->playSound(name, 1), 0);
    remove((sounddir + "/" + name).c_str());
}

TEST_F(SDLAudioManagerTest, PlaylistPlaysDirectoryOrderThenReshufflesWithoutEnd)
{
    // listing uses readdir order, and the manager's playlist is expected to match it exactly.
    const std::vector<std::string> order = listing(musicdir);
    ASSERT_EQ(order, audio->getMusics());
    std::vector<std::string> played;
    {
        // Each started track logs "Playing " and its name.
        StreamCapture out(std::cout);
        ASSERT_TRUE(audio->play());
        // Each 80 ms track ends on the audio thread; update() starts the next one.
        waitFor([&] { return linesStartingWith(out.str(), "Playing ").size() >= 7; }, 8000);
        played = linesStartingWith(out.str(), "Playing ");
    }
    ASSERT_GE(played.size(), 7u);
    for (std::string& name : played)
        name = name.substr(8);
    EXPECT_EQ(order, std::vector<std::string>(played.begin(), played.begin() + 3));
    std::vector<std::string> all = order;
    std::sort(all.begin(), all.end());
    std::vector<std::string> second(played.begin() + 3, played.begin() + 6);
    std::sort(second.begin(), second.end());
    // The second pass is a permutation of all tracks, compared after sorting because its order is
    // random.
    EXPECT_EQ(all, second);
    EXPECT_NE(all.end(), std::find(all.begin(), all.end(), played[6]));
}

TEST_F(SDLAudioManagerTest, MusicOffStartsNoNewTrackAndOnRestartsOnlyWithPlay)
{
    ASSERT_TRUE(audio->play());
    ASSERT_TRUE(Mix_PlayingMusic());
    // Let the track end on its own, then switch music off before the game thread sees it.
    Uint32 start = SDL_GetTicks();
    while (Mix_PlayingMusic() && SDL_GetTicks() - start < 3000)
        SDL_Delay(2);
    // The track ended on the audio thread, but update has not yet seen it. With music off, update
    // must not start the next track, and re-enabling alone must not start one either.
    audio->disableMusic();
    audio->update();
    EXPECT_EQ(0, Mix_PlayingMusic());
    audio->enableMusic(true);
    audio->update();
    EXPECT_EQ(0, Mix_PlayingMusic());
    EXPECT_TRUE(audio->play());
    EXPECT_EQ(1, Mix_PlayingMusic());
    // play restarts from the first track in getMusics order.
    EXPECT_EQ(audio->getMusics().front(), audio->getCurrentMusic());
}

TEST_F(SDLAudioManagerTest, MusicThatDoesNotLoadStopsThePlaylistQuietly)
{
    // baddir holds only notes.txt, which lists as a track but fails to load.
    ASSERT_TRUE(audio->setMusicDirectory(baddir));
    StreamCapture errors(std::cerr);
    EXPECT_TRUE(audio->play());
    EXPECT_NE(std::string::npos,
              errors.str().find("ERROR: Can't play music file " + baddir + "/notes.txt - "))
        << errors.str();
    // The track of an earlier test is freed by now; failed loads leave no file open.
    int files = openFiles();
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(audio->play());
    EXPECT_FALSE(audio->playMusic("missing.ogg", 1));
    EXPECT_EQ(0, Mix_PlayingMusic());
    for (int frame = 0; frame < 50; ++frame)
        audio->update();
    // One line from the first play, one from each of the 20 later plays and one from the missing
    // track make 22; the 50 updates add none.
    EXPECT_EQ(22, lineCount(errors.str()));
    EXPECT_EQ(files, openFiles());

    // An empty directory is refused, and play then reports false.
    EXPECT_FALSE(audio->setMusicDirectory(emptydir));
    EXPECT_FALSE(audio->play());
}

TEST_F(SDLAudioManagerTest, MusicSwitchedOffAndOnManyTimesFreesEachTrack)
{
    int files = openFiles();
    for (int i = 0; i < 30; ++i)
    {
        ASSERT_TRUE(audio->play());
        audio->disableMusic();
        audio->enableMusic(true);
    }
    // Each loaded track keeps its file open while it is the current one; only one may be.
    EXPECT_LE(openFiles(), files + 1);
}

// The effects and tracks shipped in data/ must load in this mixer: WAV effects, streamable music.
TEST_F(SDLAudioManagerTest, ShippedSoundsAndMusicLoad)
{
    // ZUNO_SOURCE_DIR comes from the build, and the test reads the repository's data directory.
    const std::string data = std::string(ZUNO_SOURCE_DIR) + "/data";
    ASSERT_TRUE(audio->setSoundDirectory(data + "/sound"));
    for (const char* name : {IAudioManager::SoundWar, IAudioManager::SoundClick, IAudioManager::SoundAttacked,
                             IAudioManager::SoundNuclearLaunch, IAudioManager::SoundNuclearImpact})
        EXPECT_NE(nullptr, audio->getSound(name)) << name;
    ASSERT_TRUE(audio->setMusicDirectory(data + "/music"));
    EXPECT_GE(audio->getMusics().size(), 3u);
    for (const std::string& track : audio->getMusics())
        EXPECT_TRUE(audio->playMusic(track, 1)) << track;
}

// Plays, stops and finishes effects and tracks from the game thread while the audio thread
// ends them and calls back; built with ThreadSanitizer this is the race check.
TEST_F(SDLAudioManagerTest, StressPlayingStoppingAndFinishingFromBothThreads)
{
    const char* effects[] = {IAudioManager::SoundWar, IAudioManager::SoundClick,
                             IAudioManager::SoundAttacked};
    // A fixed seed makes the random sequence of actions repeat from run to run.
    Random::seed(42);
    ASSERT_TRUE(audio->play());
    Uint32 start = SDL_GetTicks();
    int frames = 0;
    while (SDL_GetTicks() - start < 1500)
    {
        ++frames;
        const char* effect = effects[Random::draw() % 3];
        // Draws 0 and 1 play, 2 stops and checks, 3 only queries, 4 to 6 act rarely through a
        // second draw, and 7 does nothing.
        switch (Random::draw() % 8)
        {
        case 0:
        case 1:
            audio->playSound(effect, Random::draw() % 2);
            break;
        case 2:
            audio->stopSound(effect);
            ASSERT_FALSE(audio->isPlayingSound(effect));
            break;
        case 3:
            audio->isPlayingSound(effect);
            break;
        case 4:
            if (Random::draw() % 20 == 0)
            {
                audio->stopSounds();
                for (const char* e : effects)
                    ASSERT_FALSE(audio->isPlayingSound(e));
            }
            break;
        case 5:
            if (Random::draw() % 30 == 0)
                audio->nextMusic();
            break;
        case 6:
            if (Random::draw() % 50 == 0)
            {
                audio->disableMusic();
                audio->enableMusic(true);
                audio->play();
            }
            break;
        default:
            break;
        }
        audio->update();
        SDL_Delay(1);
    }
    // Each frame waits at least 1 ms over the 1500 ms loop, so more than 100 frames shows the loop
    // ran and was not stuck.
    EXPECT_GT(frames, 100);
    audio->stopSounds();
    for (const char* e : effects)
        EXPECT_FALSE(audio->isPlayingSound(e));
}

// Run alone with SDL_AUDIODRIVER naming a driver that does not exist.
TEST(NoAudioDevice, GameRunsSilently)
{
    const char* driver = getenv("SDL_AUDIODRIVER");
    // The check runs before instance() is called, so when this test runs alone the manager is
    // first built under the broken driver and its open failure can be captured.
    if (!driver || std::string(driver) != "no-such-driver")
        GTEST_SKIP() << "needs SDL_AUDIODRIVER=no-such-driver";
    char pattern[] = "/tmp/zuno-noaudio-XXXXXX";
    std::string root = mkdtemp(pattern);
    std::string music = makeDir(root, "music");
    writeWav(music + "/track.wav", 50, 200);
    std::string sound = makeDir(root, "sound");
    writeWav(sound + "/" + IAudioManager::SoundClick, 50, 900);

    StreamCapture errors(std::cerr);
    SDLAudioManager* audio = SDLAudioManager::instance();
    // The only output is the single open-failure line, and the calls below must add nothing to it.
    EXPECT_EQ("Unable to open audio!\n", errors.str());
    EXPECT_FALSE(audio->isEnabled());
    EXPECT_TRUE(audio->setMusicDirectory(music));
    EXPECT_TRUE(audio->setSoundDirectory(sound));
    EXPECT_FALSE(audio->play());
    EXPECT_FALSE(audio->playMusic("track.wav", 1));
    // With audio disabled, playSound returns 0 for an effect whose file exists and for one that
    // does not.
    EXPECT_EQ(0, audio->playSound(IAudioManager::SoundClick, 1));
    EXPECT_EQ(0, audio->playSound(IAudioManager::SoundWar, 0));
    EXPECT_FALSE(audio->isPlayingSound(IAudioManager::SoundClick));
    EXPECT_EQ(nullptr, audio->getSound(IAudioManager::SoundClick));
    audio->stopSound(IAudioManager::SoundWar);
    audio->stopSounds();
    audio->nextMusic();
    audio->update();
    audio->disableMusic();
    audio->enableMusic(true);
    audio->disableSounds();
    EXPECT_EQ("Unable to open audio!\n", errors.str());

    // With no fixture here, the files and directories are removed by hand, children before their
    // parents.
    remove((music + "/track.wav").c_str());
    remove((sound + "/" + IAudioManager::SoundClick).c_str());
    rmdir(music.c_str());
    rmdir(sound.c_str());
    rmdir(root.c_str());
}
