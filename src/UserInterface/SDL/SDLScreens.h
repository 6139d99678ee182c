#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

namespace ZUNO
{

class SDLResources;
class SDLUserInterface;
class World;

// The full-screen moments of the graphical shell: the splash while the resources load, the story, the
// help and the end screens. Each draws over the whole window and waits for the player: only a key
// press, a mouse press or a close request ends a wait, and it is consumed (a close request there only
// closes the screen).
class SDLScreens
{
public:
    // The world is the shell's own, read at each use.
    SDLScreens(SDLUserInterface& shell, SDLResources& resources, World* const& world);
    SDLScreens(const SDLScreens&) = delete;
    SDLScreens& operator=(const SDLScreens&) = delete;

    // Start-up: fades the logo in, opens the fonts and loads the pictures with one line each, calls
    // handOver, holds the logo until 4 seconds after the start and fades it out.
    void splash(const std::function<void()>& handOver);
    // The help picture until a key or mouse press; the first time the story comes first. One help at
    // a time.
    void help();
    // The back-story typed line by line on a veil over the map, until a key or mouse press.
    void showDescription();
    // A full-screen page (picture, may be empty), the headline, a line under it (may be empty) and the final
    // figures, shown at least 2 seconds.
    void showScreen(const std::string& imagefile, const std::string& message,
                    const std::string& detail = std::string());
    // The story of the game in graphs (SDLHistoryScreen) over a paused game, until a key or mouse press.
    // One at a time.
    void history();
    // The four lines of final figures of the end screens.
    static std::vector<std::string> endStatistics(const World* world);

    // Shows a moment over a paused game: a running game is paused, the moment runs, the world catches
    // up, `after` (if any) runs, and the game resumes. A game the player had paused stays paused.
    void overPausedGame(const std::function<void()>& moment, const std::function<void()>& after = nullptr);

private:
    void fadeLogo(SDL_Surface* logo, const SDL_Rect& at, bool in);
    void typeStory();

    static void discardEvents();
    static void ignoreOneEvent();
    // Reads every pending event; true when one of them ends the wait.
    static bool inputEndsWait();
    // Polls every 50 ms, keeping the music going, until the wait ends.
    static void waitForInput();

    SDLUserInterface& shell;
    SDLResources& resources;
    World* const& world;
    // The story comes with the first help only.
    bool storyshown = false;
    bool inhelp = false;
    bool inhistory = false;
};

} // namespace ZUNO
