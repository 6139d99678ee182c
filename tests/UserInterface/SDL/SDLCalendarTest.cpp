#include "UserInterface/SDL/SDLCalendar.h"

#include "World.h"
#include "support/SDLFixture.h"

namespace ZUNO
{
namespace
{

using SDLCalendarTest = SDLFixture;

TEST_F(SDLCalendarTest, ShowsTheWorldsDateAndFollowsIt)
{
    SDLCalendar* calendar = Shell::calendar(*ui());
    world()->update();
    calendar->update();
    const std::string first = world()->getDate();
    EXPECT_EQ(calendar->getText(), first);
    const int renders = calendar->getRenderCount();

    // Ten real seconds are 40000 game seconds: the date moves on and is rendered again.
    setTicks(10000);
    world()->update();
    calendar->update();
    EXPECT_NE(world()->getDate(), first);
    EXPECT_EQ(calendar->getText(), world()->getDate());
    EXPECT_EQ(calendar->getRenderCount(), renders + 1);
}

} // namespace
} // namespace ZUNO
