#pragma once

#include "UserInterface/SDL/SDLLabel.h"

namespace ZUNO
{

class World;

// The game date in the top-right corner of the window.
class SDLCalendar final : public SDLLabel
{
public:
    // Shows the world's current date.
    void update();

private:
    World* world = nullptr;
};

} // namespace ZUNO
