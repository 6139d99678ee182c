#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <string>

namespace ZUNO
{

// A scrolling list of message lines coloured by their category word, newest at the
// bottom; lines that scroll off the top are dropped for good.
class SDLMessageBox final
{
public:
    SDLMessageBox();
    ~SDLMessageBox();
    SDLMessageBox(const SDLMessageBox&) = delete;
    SDLMessageBox& operator=(const SDLMessageBox&) = delete;

    // Placement; the screen is taken from the graphical user interface.
    void initialize(int x, int y, TTF_Font* font);
    // Takes ownership of the picture.
    void setBackground(SDL_Surface* surface);
    void setScreen(SDL_Surface* surface);
    int getBackgroundWidth() const;
    int getBackgroundHeight() const;

    // Renders the line once and puts it at the bottom.
    void message(const std::string& msg);
    void clear();
    void update();

    // The colour a message is shown in, by the first category word found in it.
    static SDL_Color colorOf(const std::string& msg);
    SDL_Surface* renderText(const std::string& msg);

    size_t getLineCount() const { return text.size(); }

private:
    TTF_Font* mfont = nullptr;
    SDL_Surface* screen = nullptr;
    SDL_Surface* background = nullptr;
    std::list<SDL_Surface*> text;
    int mx = 0;
    int my = 0;
    SDL_Rect dst = {0, 0, 0, 0};
};

} // namespace ZUNO
