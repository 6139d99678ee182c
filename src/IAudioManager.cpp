/*
 * The shared half of every audio front end: it turns the music directory into a playlist, shuffles
 * it with its own generator, walks it with currentmusic and keeps the two on/off switches, while
 * playback stays with the subclass. setMusicDirectory rebuilds the list and parks currentmusic at
 * the end. advancePlaylist then steps through the list and, past the last track, reshuffles and
 * starts again from the first. Switching sounds or music off calls the subclass's stop method at
 * once.
 */
#include "IAudioManager.h"

#include "Logger.h"

#include <dirent.h>

#include <cstdlib>
#include <ostream>

namespace ZUNO
{

namespace
{

// A '/' is added unless one is there, so file names can be appended directly; an empty dir becomes
// "/".
std::string withSlash(const std::string& dir)
{
    if (!dir.empty() && dir.back() == '/')
        return dir;
    return dir + "/";
}

} // namespace

// currentmusic starts at the end, meaning no track yet; musics is declared before it, so end() is
// taken on a constructed vector.
IAudioManager::IAudioManager() : currentmusic(musics.end()), shuffler(std::random_device{}()) {}

IAudioManager::~IAudioManager() = default;

void IAudioManager::update() {}

bool IAudioManager::setMusicDirectory(const std::string& dir)
{
    musicdir = withSlash(dir);
    DIR* d = opendir(musicdir.c_str());
    if (!d)
    {
        ZUNO_LOG(ERROR) << "ERROR: can't open directory '" << musicdir << "'" << std::endl;
        return false;
    }
    musics.clear();
    while (const dirent* entry = readdir(d))
    {
        // This skips ".", ".." and hidden names; every other entry, a subdirectory included,
        // becomes a track in readdir's order.
        if (entry->d_name[0] == '.')
            continue;
        ZUNO_LOG(VERBOSE) << "music file: " << entry->d_name << std::endl;
        musics.push_back(entry->d_name);
    }
    closedir(d);
    // push_back may have reallocated, so the old position is dropped. False when the directory
    // opened but held no tracks.
    currentmusic = musics.end();
    return !musics.empty();
}

bool IAudioManager::setSoundDirectory(const std::string& dir)
{
    sounddir = withSlash(dir);
    DIR* d = opendir(sounddir.c_str());
    if (!d)
        return false;
    closedir(d);
    return true;
}

void IAudioManager::seedShuffle(unsigned seed)
{
    shuffler.seed(seed);
}

void IAudioManager::shuffleMusic()
{
    if (musics.size() < 2)
        return;
    std::vector<std::string> shuffled;
    shuffled.reserve(musics.size());
    while (!musics.empty())
    {
        // Each draw takes one of the remaining tracks and removes it: with 3 left and a draw of 7,
        // index 7 % 3 = 1 takes the second.
        size_t index = static_cast<size_t>(shuffler()) % musics.size();
        shuffled.push_back(musics[index]);
        musics.erase(musics.begin() + index);
    }
    musics.swap(shuffled);
    // The old iterator pointed into the replaced list; the caller picks the new position.
    currentmusic = musics.end();
    ZUNO_LOG(VERBOSE) << "new playlist: " << std::endl;
    for (const std::string& name : musics)
        ZUNO_LOG(VERBOSE) << "\t" << name << std::endl;
}

void IAudioManager::enableSounds(bool on)
{
    enablesounds = on;
    if (!on)
        stopSounds();
}

void IAudioManager::enableMusic(bool on)
{
    enablemusic = on;
    if (!on)
        stopMusic();
}

void IAudioManager::disableSounds()
{
    enableSounds(false);
}

void IAudioManager::disableMusic()
{
    enableMusic(false);
}

bool IAudioManager::isSoundEnabled() const
{
    return enablesounds;
}

bool IAudioManager::isMusicEnabled() const
{
    return enablemusic;
}

const std::vector<std::string>& IAudioManager::getMusics() const
{
    return musics;
}

const std::string& IAudioManager::getMusicDirectory() const
{
    return musicdir;
}

const std::string& IAudioManager::getSoundDirectory() const
{
    return sounddir;
}

std::string IAudioManager::getCurrentMusic() const
{
    return currentmusic == musics.end() ? std::string() : *currentmusic;
}

bool IAudioManager::advancePlaylist()
{
    if (musics.empty())
        return false;
    // At the end (before the first play or after a load) there is no step, so the first call
    // reshuffles and picks the first track. With tracks A and B, the calls give first, second,
    // then a fresh shuffle.
    if (currentmusic != musics.end())
        ++currentmusic;
    if (currentmusic == musics.end())
    {
        shuffleMusic();
        currentmusic = musics.begin();
    }
    return true;
}

} // namespace ZUNO
