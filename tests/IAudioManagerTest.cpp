/*
 * Tests the IAudioManager base behaviour through RecordingAudioManager, whose calls log, current
 * track and playing sounds the tests read directly. ScratchDir gives each test a temporary
 * directory of named entries. The tests cover how the music directory is scanned, how directory
 * paths get their trailing slash and how the shuffle draws from its own seeded generator. They
 * also cover how the playlist moves on as each track finishes and how the sound and music switches
 * stop and allow playback.
 */
#include "IAudioManager.h"

#include "Random.h"
#include "support/RecordingAudioManager.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <random>
#include <vector>

using namespace ZUNO;

namespace
{

// A scratch directory removed with its files at the end of the test.
class ScratchDir
{
public:
    ScratchDir()
    {
        // mkdtemp fills in the XXXXXX inside the array, so it must be a writable buffer rather
        // than a string literal.
        char pattern[] = "/tmp/zuno-audio-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~ScratchDir()
    {
        // Names are stored newest first, so entries are removed in reverse order of creation
        // (remove deletes files and empty directories alike) before rmdir removes the emptied
        // directory.
        for (const std::string& name : created)
            remove((path + "/" + name).c_str());
        rmdir(path.c_str());
    }
    void add(const std::string& name)
    {
        // The file holds one byte; only its name matters to the scan.
        std::ofstream(path + "/" + name) << "x";
        created.insert(created.begin(), name);
    }
    void addDir(const std::string& name)
    {
        mkdir((path + "/" + name).c_str(), 0700);
        created.insert(created.begin(), name);
    }
    // The names as the directory lists them, hidden ones left out.
    std::vector<std::string> listing() const
    {
        std::vector<std::string> names;
        DIR* d = opendir(path.c_str());
        // readdir returns entries in the directory's own order, which the music scan is compared
        // against; the dot test also drops "." and "..".
        while (const dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                names.push_back(e->d_name);
        closedir(d);
        return names;
    }

    std::string path;

private:
    std::vector<std::string> created;
};

// Takes a copy, so contents can be compared regardless of order.
std::vector<std::string> sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

TEST(IAudioManager, StartsWithBothSwitchesOnAndNothingToPlay)
{
    RecordingAudioManager audio;
    EXPECT_TRUE(audio.isSoundEnabled());
    EXPECT_TRUE(audio.isMusicEnabled());
    EXPECT_TRUE(audio.getMusics().empty());
    EXPECT_EQ("", audio.getCurrentMusic());
    // With no tracks, play fails, yet the attempt is still logged as a call.
    EXPECT_FALSE(audio.play());
    EXPECT_EQ(std::vector<std::string>{"play"}, audio.calls);
}

TEST(IAudioManager, SoundNamesAreTheShippedFiles)
{
    EXPECT_STREQ("war.wav", IAudioManager::SoundWar);
    EXPECT_STREQ("click.wav", IAudioManager::SoundClick);
    EXPECT_STREQ("underattack.wav", IAudioManager::SoundAttacked);
    EXPECT_STREQ("longalarm.wav", IAudioManager::SoundNuclearLaunch);
    EXPECT_STREQ("nuke_explosion.wav", IAudioManager::SoundNuclearImpact);
}

TEST(IAudioManager, MusicScanKeepsDirectoryOrderAndSkipsHiddenEntries)
{
    ScratchDir dir;
    for (const char* name : {"c-dusk.ogg", "a-dawn.ogg", ".hidden.ogg", "b-night.ogg", "notes.txt"})
        dir.add(name);
    dir.addDir("sub");

    RecordingAudioManager audio;
    EXPECT_TRUE(audio.setMusicDirectory(dir.path));
    // No filtering beyond the leading dot: text files and subdirectories are listed too.
    EXPECT_EQ(dir.listing(), audio.getMusics());
    EXPECT_EQ(sorted({"a-dawn.ogg", "b-night.ogg", "c-dusk.ogg", "notes.txt", "sub"}),
              sorted(audio.getMusics()));
}

TEST(IAudioManager, MusicScanOfHiddenOnlyOrMissingDirectory)
{
    ScratchDir hidden;
    hidden.add(".a.ogg");
    hidden.add(".b.ogg");
    RecordingAudioManager audio;
    // A directory holding only hidden entries gives an empty playlist, and setMusicDirectory
    // returns false.
    EXPECT_FALSE(audio.setMusicDirectory(hidden.path));
    EXPECT_TRUE(audio.getMusics().empty());
    EXPECT_FALSE(audio.play());

    ScratchDir good;
    good.add("one.ogg");
    ASSERT_TRUE(audio.setMusicDirectory(good.path));
    // A directory that cannot be opened leaves the playlist as it was.
    EXPECT_FALSE(audio.setMusicDirectory(good.path + "/missing"));
    EXPECT_EQ(std::vector<std::string>{"one.ogg"}, audio.getMusics());
    // The stored directory still changes and gains its slash, even though the scan failed.
    EXPECT_EQ(good.path + "/missing/", audio.getMusicDirectory());
}

TEST(IAudioManager, DirectoriesEndInOneSlash)
{
    ScratchDir dir;
    struct Case
    {
        std::string given;
        bool exists;
    };
    const Case cases[] = {
        {dir.path, true},
        {dir.path + "/", true},
        {dir.path + "/none", false},
        {dir.path + "/none/", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.given);
        RecordingAudioManager audio;
        // A slash is added only when missing, so "dir/" stays as it is and "dir" becomes "dir/";
        // whether the directory exists makes no difference.
        std::string expected = c.given.back() == '/' ? c.given : c.given + "/";
        // For the sound directory, the return value reports whether the directory exists.
        EXPECT_EQ(c.exists, audio.setSoundDirectory(c.given));
        EXPECT_EQ(expected, audio.getSoundDirectory());
        audio.setMusicDirectory(c.given);
        EXPECT_EQ(expected, audio.getMusicDirectory());
    }
}

TEST(IAudioManager, ShuffleDrawsEachEntryFromItsOwnGeneratorModuloTheRemainingSize)
{
    ScratchDir dir;
    for (const char* name : {"a", "b", "c", "d"})
        dir.add(name);
    RecordingAudioManager audio;
    ASSERT_TRUE(audio.setMusicDirectory(dir.path));
    std::vector<std::string> rest = audio.getMusics();

    // Rebuilds the expected order: each draw from a minstd_rand seeded with 1234, taken modulo the
    // number of names still left, picks and removes the next entry; with four names the draws are
    // reduced modulo 4, 3, 2 and then 1.
    std::minstd_rand draws(1234);
    std::vector<std::string> expected;
    while (!rest.empty())
    {
        size_t i = static_cast<size_t>(draws()) % rest.size();
        expected.push_back(rest[i]);
        rest.erase(rest.begin() + i);
    }
    audio.seedShuffle(1234);
    // Random is seeded with 77 before and after the shuffle; drawing the same first value
    // afterwards shows that the shuffle took no draw from it.
    Random::seed(77);
    const int first = Random::draw();
    Random::seed(77);
    audio.shuffleMusic();
    EXPECT_EQ(expected, audio.getMusics());
    // The game's generator is left alone.
    EXPECT_EQ(first, Random::draw());
}

TEST(IAudioManager, ShuffleOfOneTrackChangesNothing)
{
    ScratchDir dir;
    dir.add("only.ogg");
    RecordingAudioManager audio;
    ASSERT_TRUE(audio.setMusicDirectory(dir.path));
    audio.shuffleMusic();
    EXPECT_EQ(std::vector<std::string>{"only.ogg"}, audio.getMusics());
}

TEST(IAudioManager, PlaylistRunsInDirectoryOrderThenReshufflesWithoutEnd)
{
    ScratchDir dir;
    for (const char* name : {"x.ogg", "y.ogg", "z.ogg"})
        dir.add(name);
    RecordingAudioManager audio;
    ASSERT_TRUE(audio.setMusicDirectory(dir.path));
    const std::vector<std::string> order = audio.getMusics();

    audio.seedShuffle(5);
    ASSERT_TRUE(audio.play());
    // One play and eight finished tracks give nine tracks, which is three passes of three.
    std::vector<std::string> played{audio.track};
    for (int i = 0; i < 8; ++i)
    {
        audio.finishTrack();
        played.push_back(audio.track);
    }
    // The first pass keeps the scanned order; only the later passes are shuffled.
    EXPECT_EQ(order, std::vector<std::string>(played.begin(), played.begin() + 3));
    // Each later pass is some order of the same three tracks.
    for (size_t pass = 1; pass < 3; ++pass)
    {
        std::vector<std::string> chunk(played.begin() + pass * 3, played.begin() + pass * 3 + 3);
        EXPECT_EQ(sorted(order), sorted(chunk));
    }
}

TEST(IAudioManager, PlaylistOfOneTrackRepeatsIt)
{
    ScratchDir dir;
    dir.add("loop.ogg");
    RecordingAudioManager audio;
    ASSERT_TRUE(audio.setMusicDirectory(dir.path));
    ASSERT_TRUE(audio.play());
    audio.finishTrack();
    audio.finishTrack();
    // Each of the three starts, the play and the two finishes, is logged as the same call.
    EXPECT_EQ(3, audio.count("playMusic loop.ogg 1"));
}

TEST(IAudioManager, SwitchingOffStopsAndSwitchingOnStartsNothing)
{
    ScratchDir dir;
    dir.add("x.ogg");
    RecordingAudioManager audio;
    ASSERT_TRUE(audio.setMusicDirectory(dir.path));
    ASSERT_TRUE(audio.play());
    audio.playSound(IAudioManager::SoundWar, 0);
    // Clears the log so that only the switch-off calls are checked.
    audio.clear();

    audio.disableMusic();
    audio.disableSounds();
    // Each switch-off logs one stop call, in the order the switches were turned off.
    EXPECT_EQ((std::vector<std::string>{"stopMusic", "stopSounds"}), audio.calls);
    EXPECT_FALSE(audio.isMusicEnabled());
    EXPECT_FALSE(audio.isSoundEnabled());
    EXPECT_TRUE(audio.track.empty());
    EXPECT_TRUE(audio.playing.empty());

    // With music off the end of a track starts no other.
    audio.finishTrack();
    EXPECT_TRUE(audio.track.empty());
    EXPECT_FALSE(audio.play());

    audio.clear();
    // Switching back on logs nothing and starts no track; play has to be called again.
    audio.enableMusic(true);
    audio.enableSounds(true);
    EXPECT_TRUE(audio.isMusicEnabled());
    EXPECT_TRUE(audio.isSoundEnabled());
    EXPECT_TRUE(audio.calls.empty());
    EXPECT_TRUE(audio.track.empty());
    EXPECT_TRUE(audio.play());
    EXPECT_EQ("x.ogg", audio.track);
}
