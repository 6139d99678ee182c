#pragma once

#include "UserInterface/SDL/SDLLabel.h"

namespace ZUNO
{

class SDLInfoBar;

// Chooses an amount: a framed prompt with a bar the player clicks along, the number
// chosen and an OK button that confirms it. Used by the country panel.
class SDLSlider final : public SDLLabel
{
public:
    SDLSlider();
    ~SDLSlider() override;

    void initialize(int x, int y, TTF_Font* font);
    void setMaxValue(long max);
    void setValue(long v);
    long getValue() const;
    // Bar thickness.
    void setWidth(int thickness);
    void setScreen(SDL_Surface* surface) override;

    void update(const char* prompt);
    // The value when OK is hit; -1 for any other point in the frame, -2 outside it.
    long click(int x, int y);

private:
    SDLInfoBar* bar = nullptr;
    SDLLabel* okbutton = nullptr;
    SDLLabel* numeric = nullptr;
    long value = 0;
    long maxvalue = 100;
};

} // namespace ZUNO
