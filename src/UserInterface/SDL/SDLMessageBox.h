#pragma once

#include "UserInterface/SDL/SDLWidget.h"

#include <list>
#include <string>

namespace ZUNO
{

// A scrolling list of message lines coloured by their category word, newest at the
// bottom; lines that scroll off the top are dropped for good.
class SDLMessageBox final : public SDLWidget
{
public:
    SDLMessageBox();
    ~SDLMessageBox() override;

    // Renders the line once and puts it at the bottom.
    void message(const std::string& msg);
    void clear();
    void update();

    // The colour a message is shown in, by the first category word found in it.
    static SDL_Color colorOf(const std::string& msg);
    SDL_Surface* renderText(const std::string& msg);

    size_t getLineCount() const { return text.size(); }

private:
    std::list<SDL_Surface*> text;
    SDL_Rect dst = {0, 0, 0, 0};
};

} // namespace ZUNO
