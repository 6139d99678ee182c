#include "UserInterface/SDL/SDLAudioManager.h"

#include "Logger.h"

#include <ostream>

namespace ZUNO
{

namespace
{

void mixer_sound_played(int channel)
{
    SDLAudioManager::instance()->soundFinished(channel);
}

void mixer_next_music()
{
    SDLAudioManager::instance()->musicFinished();
}

} // namespace

SDLAudioManager* SDLAudioManager::s_instance = nullptr;

SDLAudioManager* SDLAudioManager::instance()
{
    if (!s_instance)
        s_instance = new SDLAudioManager();
    return s_instance;
}

SDLAudioManager::SDLAudioManager()
{
    finishedchannels.reserve(MIX_CHANNELS * 4);
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096) < 0)
    {
        ZUNO_LOG(ERROR) << "Unable to open audio!" << std::endl;
        return;
    }
    enabled = true;
    Mix_ChannelFinished(mixer_sound_played);
    Mix_HookMusicFinished(mixer_next_music);
}

SDLAudioManager::~SDLAudioManager()
{
    if (music)
        Mix_FreeMusic(music);
    Mix_CloseAudio();
}

bool SDLAudioManager::play()
{
    if (!enabled || !enablemusic || musics.empty())
        return false;
    currentmusic = musics.begin();
    playMusic(*currentmusic, 1);
    return true;
}

bool SDLAudioManager::playMusic(const std::string& filename, int count)
{
    if (!enabled || !enablemusic)
        return false;
    takeMusicFinished();
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    // Free the previous track first: loading over it would leak it on every music off and on.
    if (music)
    {
        Mix_FreeMusic(music);
        music = nullptr;
    }
    std::string path = musicdir + filename;
    music = Mix_LoadMUS(path.c_str());
    if (!music || Mix_FadeInMusic(music, count, 2000) < 0)
    {
        ZUNO_LOG(ERROR) << "ERROR: Can't play music file " << path << " - " << Mix_GetError() << std::endl;
        if (music)
        {
            Mix_FreeMusic(music);
            music = nullptr;
        }
        return false;
    }
    ZUNO_LOG(VERBOSE) << "Playing " << filename << std::endl;
    return true;
}

int SDLAudioManager::playSound(const std::string& filename, int count)
{
    if (!enabled || !enablesounds)
        return 0;
    // While a war lasts the world asks for its sound every frame; a sound that failed is left
    // alone for a while instead of opening its file and logging twice per frame.
    auto failure = soundfailures.find(filename);
    if (failure != soundfailures.end() && ticks() - failure->second < SOUND_RETRY_MSECS)
        return -1;

    Mix_Chunk* chunk = getSound(filename);
    if (chunk)
    {
        Mix_VolumeChunk(chunk, MIX_MAX_VOLUME);
        int channel = Mix_PlayChannelTimed(-1, chunk, count - 1, -1);
        if (channel >= 0)
        {
            // The previous user of this channel has finished (and been noted) before the mixer
            // handed it out again; forget it now so that its note cannot erase the new entry.
            forgetFinishedChannels();
            soundsplayed[channel] = filename;
            soundfailures.erase(filename);
            return channel;
        }
    }
    ZUNO_LOG(ERROR) << "Cannot play sound '" << filename << "' - "
                    << (chunk ? Mix_GetError() : "sound file couldn't be load") << std::endl;
    soundfailures[filename] = ticks();
    return -1;
}

void SDLAudioManager::stopSound(const std::string& filename)
{
    if (!enabled)
        return;
    forgetFinishedChannels();
    for (auto it = soundsplayed.begin(); it != soundsplayed.end();)
    {
        if (!Mix_Playing(it->first))
        {
            it = soundsplayed.erase(it);
            continue;
        }
        // Only the note is taken inside the halt; the entry goes below with the others.
        if (it->second == filename)
            Mix_HaltChannel(it->first);
        ++it;
    }
    forgetFinishedChannels();
}

bool SDLAudioManager::isPlayingSound(const std::string& filename)
{
    if (!enabled)
        return false;
    forgetFinishedChannels();
    for (const auto& entry : soundsplayed)
        if (entry.second == filename && Mix_Playing(entry.first))
            return true;
    return false;
}

void SDLAudioManager::nextMusic()
{
    if (!enabled || !enablemusic)
        return;
    if (music)
    {
        Mix_FreeMusic(music);
        music = nullptr;
    }
    if (!advancePlaylist())
        return;
    playMusic(*currentmusic, 1);
    ZUNO_LOG(VERBOSE) << "Changing track to: " << *currentmusic << std::endl;
}

void SDLAudioManager::stopSounds()
{
    if (!enabled)
        return;
    Mix_HaltChannel(-1);
    forgetFinishedChannels();
}

void SDLAudioManager::stopMusic()
{
    if (!enabled)
        return;
    Mix_HaltMusic();
    // A track that ended on its own just before the halt must not start the next one.
    takeMusicFinished();
}

void SDLAudioManager::update()
{
    if (!enabled)
        return;
    forgetFinishedChannels();
    // A note can be stale: the game may have started another track since. Act only when
    // nothing plays now.
    if (takeMusicFinished() && enablemusic && !Mix_PlayingMusic())
        nextMusic();
}

void SDLAudioManager::soundFinished(int channel)
{
    std::lock_guard<std::mutex> hold(notelock);
    finishedchannels.push_back(channel);
}

void SDLAudioManager::musicFinished()
{
    std::lock_guard<std::mutex> hold(notelock);
    musicfinished = true;
}

Mix_Chunk* SDLAudioManager::getSound(const std::string& filename)
{
    if (!enabled || filename.empty())
        return nullptr;
    auto cached = sounds.find(filename);
    if (cached != sounds.end())
        return cached->second;

    std::string path = sounddir + filename;
    // The file is closed here whatever the loader did with it: some of its failure paths
    // would otherwise leave it open.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
    if (file)
        SDL_RWclose(file);
    if (!chunk)
    {
        ZUNO_LOG(ERROR) << "ERROR: can't load sound '" << path << "' - " << Mix_GetError() << std::endl;
        return nullptr;
    }
    ZUNO_LOG(DEBUG) << "Loading sound file '" << path << "' succeeded" << std::endl;
    sounds[filename] = chunk;
    return chunk;
}

bool SDLAudioManager::isEnabled() const
{
    return enabled;
}

void SDLAudioManager::setTickSource(TickSource source)
{
    ticks = source;
}

void SDLAudioManager::forgetFinishedChannels()
{
    std::vector<int> finished;
    {
        std::lock_guard<std::mutex> hold(notelock);
        if (finishedchannels.empty())
            return;
        finished.swap(finishedchannels);
        finishedchannels.reserve(finished.capacity());
    }
    for (int channel : finished)
        soundsplayed.erase(channel);
}

bool SDLAudioManager::takeMusicFinished()
{
    std::lock_guard<std::mutex> hold(notelock);
    bool finished = musicfinished;
    musicfinished = false;
    return finished;
}

} // namespace ZUNO
