#pragma once

#include "IAudioManager.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace ZUNO
{

// Test double for the audio interface: plays nothing, records every request as one line
// ("playSound war.wav 0", "stopSound war.wav", "stopSounds", "playMusic a.ogg 1", "stopMusic",
// "nextMusic") and keeps which effects and which track would be playing now.
class RecordingAudioManager final : public IAudioManager
{
public:
    bool play() override
    {
        calls.push_back("play");
        if (!enablemusic || musics.empty())
            return false;
        currentmusic = musics.begin();
        playMusic(*currentmusic, 1);
        return true;
    }

    bool playMusic(const std::string& filename, int count) override
    {
        calls.push_back("playMusic " + filename + " " + std::to_string(count));
        if (!enablemusic)
            return false;
        track = filename;
        return true;
    }

    int playSound(const std::string& filename, int count) override
    {
        calls.push_back("playSound " + filename + " " + std::to_string(count));
        if (!enablesounds)
            return 0;
        if (failsounds)
            return -1;
        playing.push_back(filename);
        return nextchannel++;
    }

    void stopSound(const std::string& filename) override
    {
        calls.push_back("stopSound " + filename);
        playing.erase(std::remove(playing.begin(), playing.end(), filename), playing.end());
    }

    bool isPlayingSound(const std::string& filename) override
    {
        ++queries;
        return std::find(playing.begin(), playing.end(), filename) != playing.end();
    }

    void nextMusic() override
    {
        calls.push_back("nextMusic");
        if (!enablemusic)
            return;
        if (advancePlaylist())
            playMusic(*currentmusic, 1);
    }

    void stopSounds() override
    {
        calls.push_back("stopSounds");
        playing.clear();
    }

    void stopMusic() override
    {
        calls.push_back("stopMusic");
        track.clear();
    }

    // Simulates the mixer: one instance of an effect ends on its own.
    void finishSound(const std::string& filename)
    {
        auto it = std::find(playing.begin(), playing.end(), filename);
        if (it != playing.end())
            playing.erase(it);
    }

    // Simulates the mixer: the current track ends and the next one starts.
    void finishTrack()
    {
        track.clear();
        nextMusic();
    }

    // How many recorded calls are exactly this line.
    int count(const std::string& line) const
    {
        return static_cast<int>(std::count(calls.begin(), calls.end(), line));
    }

    void clear()
    {
        calls.clear();
        queries = 0;
    }

    std::vector<std::string> calls;
    // Effects playing now, one entry per instance.
    std::vector<std::string> playing;
    // The track playing now, empty when none.
    std::string track;
    int queries = 0;
    int nextchannel = 0;
    // When set, playSound fails as when a file cannot load.
    bool failsounds = false;
};

} // namespace ZUNO
