#pragma once

#include "IAudioManager.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace ZUNO
{

// The graphical program's music and sound effects on SDL_mixer. The mixer's two callbacks only
// note what finished; the game thread acts on those notes in update(), once per frame.
class SDLAudioManager final : public IAudioManager
{
public:
    static SDLAudioManager* instance();
    ~SDLAudioManager() override;

    bool play() override;
    bool playMusic(const std::string& filename, int count) override;
    int playSound(const std::string& filename, int count) override;
    void stopSound(const std::string& filename) override;
    bool isPlayingSound(const std::string& filename) override;
    void nextMusic() override;
    void stopSounds() override;
    void stopMusic() override;
    // Forgets finished channels and starts the next track when the last one ended.
    void update() override;

    // Mixer callbacks, from the audio thread or from inside a halt: they only take a note.
    void soundFinished(int channel);
    void musicFinished();

    // The cached or freshly loaded sample of a sound file, or null.
    Mix_Chunk* getSound(const std::string& filename);
    // Whether the audio device opened.
    bool isEnabled() const;

    // Milliseconds for the retry pause of failing sounds; tests replace SDL_GetTicks.
    using TickSource = Uint32 (*)();
    void setTickSource(TickSource source);

    // A sound that failed is not tried again for this long.
    static constexpr Uint32 SOUND_RETRY_MSECS = 1000;

private:
    SDLAudioManager();
    // Drops the channels the mixer reported finished from soundsplayed.
    void forgetFinishedChannels();
    bool takeMusicFinished();

private:
    static SDLAudioManager* s_instance;

    // Game thread only.
    Mix_Music* music = nullptr;
    bool enabled = false;
    std::map<std::string, Mix_Chunk*> sounds;
    std::map<int, std::string> soundsplayed;
    // Sound name to the tick of its last failed attempt.
    std::map<std::string, Uint32> soundfailures;
    TickSource ticks = SDL_GetTicks;

    // Shared with the callbacks. Held only to copy these, never across a mixer call: a halt
    // calls the channel callback synchronously with the mixer's own lock held.
    std::mutex notelock;
    std::vector<int> finishedchannels;
    bool musicfinished = false;
};

} // namespace ZUNO
