#pragma once

#include "UserInterface/SDL/SDLWidget.h"

#include <string>

namespace ZUNO
{

// A piece of text with an optional background picture, drawn once per frame by its owner;
// a label with a picture and no text serves as an icon or a button.
class SDLLabel : public SDLWidget
{
public:
    enum HAlign
    {
        LEFT = 0,
        CENTER = 1,
        RIGHT = 2
    };
    enum VAlign
    {
        TOP = 0,
        MIDDLE = 1,
        BOTTOM = 2
    };

    SDLLabel();
    ~SDLLabel() override;

    void setAlign(HAlign h, VAlign v);
    void setOffset(int x, int y);
    void setBlinking(bool blink);
    // A black copy of the text one pixel down and right, so that it reads over the busy map.
    void setShadow(bool on);
    void setInactiveTextColor(SDL_Color color);

    void setActive(bool active);
    bool isActive() const;

    // Draws the label; a new text is rendered, the same text reuses the last rendering,
    // a null text redraws the last one.
    void update(const char* text);
    bool isInside(int x, int y) const;

    bool isBlinking() const { return blinking; }
    // The text last given, as rendered (empty when none).
    const std::string& getText() const { return lasttext; }
    SDL_Surface* getTextSurface() const { return text; }
    const SDL_Rect& getTextRect() const { return dst; }
    // How often a text was rendered (rendering is the costly step, so it must stay rare).
    int getRenderCount() const { return rendercount; }

private:
    void forgetText();

    SDL_Surface* text = nullptr;
    SDL_Surface* shadow = nullptr;
    SDL_Rect dst = {0, 0, 0, 0};
    int xoffset = 0;
    int yoffset = 0;
    HAlign halign = LEFT;
    VAlign valign = TOP;
    bool blinking = false;
    bool shadowed = false;
    SDL_Color textcolor;
    SDL_Color inactivetextcolor;
    bool isactive = true;
    std::string lasttext;
    int rendercount = 0;
};

} // namespace ZUNO
