/*
 * Shows the world's date on a label, looking up the world once and leaving the label unchanged
 * while there is none.
 */
#include "UserInterface/SDL/SDLCalendar.h"

#include "Profiler.h"
#include "World.h"
#include "Zuno.h"

namespace ZUNO
{

void SDLCalendar::update()
{
#ifdef PROFILING
    Profiler profiler("SDLCalendar::update", false);
#endif
    if (!world)
        world = Zuno::instance()->getWorld();
    if (!world)
        return;
    SDLLabel::update(world->getDate().c_str());
}

} // namespace ZUNO
