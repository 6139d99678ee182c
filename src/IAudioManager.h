#pragma once

#include <random>
#include <string>
#include <vector>

namespace ZUNO
{

// The game core's sound interface: names the five effects, keeps the music playlist and the two
// switches, and leaves playback to a front end. The console program has none, so callers test for it.
class IAudioManager
{
public:
    // Effect files inside the sound directory.
    static constexpr const char* SoundWar = "war.wav";
    static constexpr const char* SoundClick = "click.wav";
    static constexpr const char* SoundAttacked = "underattack.wav";
    static constexpr const char* SoundNuclearLaunch = "longalarm.wav";
    static constexpr const char* SoundNuclearImpact = "nuke_explosion.wav";

    IAudioManager();
    virtual ~IAudioManager();
    IAudioManager(const IAudioManager&) = delete;
    IAudioManager& operator=(const IAudioManager&) = delete;

    // Playback, done by the front end.
    virtual bool play() = 0;
    virtual bool playMusic(const std::string& filename, int count) = 0;
    // Returns the channel, -1 on failure, 0 when sound is off; count 0 repeats until stopped.
    virtual int playSound(const std::string& filename, int count) = 0;
    virtual void stopSound(const std::string& filename) = 0;
    virtual bool isPlayingSound(const std::string& filename) = 0;
    virtual void nextMusic() = 0;
    virtual void stopSounds() = 0;
    virtual void stopMusic() = 0;
    // Once per frame on the game thread: act on what the mixer reported since the last frame.
    virtual void update();

    // Directories and playlist.
    bool setMusicDirectory(const std::string& dir);
    bool setSoundDirectory(const std::string& dir);
    // Shuffles with the playlist's own generator, never Random: switching music must not change the game.
    void shuffleMusic();
    // Makes the following shuffles repeatable (tests); otherwise the generator starts from a random seed.
    void seedShuffle(unsigned seed);

    // The two switches; switching off stops what plays, switching on starts nothing.
    void enableSounds(bool on);
    void enableMusic(bool on);
    void disableSounds();
    void disableMusic();
    bool isSoundEnabled() const;
    bool isMusicEnabled() const;

    const std::vector<std::string>& getMusics() const;
    const std::string& getMusicDirectory() const;
    const std::string& getSoundDirectory() const;
    // The track of the playlist playing now, empty before the first play.
    std::string getCurrentMusic() const;

protected:
    // Moves currentmusic to the next track, reshuffling after the last one; false when the
    // playlist is empty.
    bool advancePlaylist();

protected:
    bool enablesounds = true;
    bool enablemusic = true;
    std::string musicdir;
    std::string sounddir;
    std::vector<std::string> musics;
    // Kept valid: every change of musics moves it back to the end or to the first entry.
    std::vector<std::string>::const_iterator currentmusic;
    std::minstd_rand shuffler;
};

} // namespace ZUNO
