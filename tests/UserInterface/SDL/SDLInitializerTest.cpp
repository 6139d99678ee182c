/*
 * Tests SDLInitializer's start-up. The death tests run initialize in a child process and check its
 * exit status and error text: status 1 when SDL cannot start, 2 when the font engine fails, and 3
 * when no window opens. FailingInitializer overrides the initTTF and openWindow hooks so that
 * exactly one step fails while the others run as the base class does. The last test uses the
 * initializer that SDLFixture has already run to check the window's size, depth and caption, and
 * that the clock and countries it creates are the SDL kinds.
 */
#include "UserInterface/SDL/SDLInitializer.h"

#include "IClock.h"
#include "Logger.h"
#include "UserInterface/SDL/SDLClock.h"
#include "UserInterface/SDL/SDLCountry.h"
#include "World.h"
#include "support/SDLFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace ZUNO
{
namespace
{

// Stands in a failing library call for one start-up step.
class FailingInitializer final : public SDLInitializer
{
public:
    // Names which start-up hook is made to fail.
    enum Step
    {
        TTF,
        WINDOW
    };
    // The mode 1280x720/32 is the one the refused-mode test expects to see in its message.
    explicit FailingInitializer(Step step) : SDLInitializer(1280, 720, 32), step(step) {}

protected:
    // -1 is a failing result from the font engine's start; every other step goes to the base
    // class.
    int initTTF() override { return step == TTF ? -1 : SDLInitializer::initTTF(); }
    // Returning no surface makes opening the window fail; otherwise the real window is opened.
    SDL_Surface* openWindow(int width, int height, int bpp, Uint32 flags) override
    {
        return step == WINDOW ? nullptr : SDLInitializer::openWindow(width, height, bpp, flags);
    }

private:
    Step step;
};

class SDLInitializerDeathTest : public ::testing::Test
{
protected:
    // The threadsafe style runs each death test by starting the test binary again, rather than
    // working on a forked copy of this process.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(SDLInitializerDeathTest, NoVideoDeviceEndsWithStatus1)
{
    // An unknown SDL_VIDEODRIVER makes SDL's own start fail. The variable is set only inside the
    // child process, so other tests are unaffected.
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
            SDLInitializer init(1280, 720, 32);
            init.initialize();
        },
        ::testing::ExitedWithCode(1), "ERROR: Can't initialize SDL!");
}

// Without a driver named in SDL_VIDEODRIVER only the window drivers are tried (never the terminal's text
// drivers): where none reaches a display, the whole of standard error is one line saying so.
TEST_F(SDLInitializerDeathTest, NoDisplayEndsWithStatus3InOneLine)
{
    // An unset DISPLAY and an empty one must both produce the same "DISPLAY is empty" message. The
    // third case names a display with no server behind it.
    const struct
    {
        const char* display;
        const char* why;
    } cases[] = {
        {nullptr, "no display \\(DISPLAY is empty\\)"},
        {"", "no display \\(DISPLAY is empty\\)"},
        {":65001", "the display :65001 cannot be opened"},
    };
    for (const auto& c : cases)
    {
        // The pattern is a regular expression: the parentheses in the reasons are escaped, and ^
        // together with \n$ requires that all of standard error is this single line.
        const std::string line = std::string("^ERROR: Can't open a window: ") + c.why +
                                 "; set DISPLAY to an X server, or play zuno-console in the terminal\n$";
        // The streamed text names the DISPLAY case when a check fails.
        EXPECT_EXIT(
            {
                unsetenv("SDL_VIDEODRIVER");
                if (c.display)
                    setenv("DISPLAY", c.display, 1);
                else
                    unsetenv("DISPLAY");
                SDLInitializer init(1280, 720, 32);
                init.initialize();
            },
            ::testing::ExitedWithCode(3), line)
            << (c.display ? c.display : "(unset)");
    }
}

// Only the font step fails here, so SDL itself has already started and the exit status must be 2.
TEST_F(SDLInitializerDeathTest, NoFontEngineEndsWithStatus2)
{
    EXPECT_EXIT(
        {
            FailingInitializer init(FailingInitializer::TTF);
            init.initialize();
        },
        ::testing::ExitedWithCode(2), "ERROR: Can't initialize SDL_TTF!");
}

// The window step fails after SDL and the font engine have started; the message must name the
// requested width, height and depth.
TEST_F(SDLInitializerDeathTest, RefusedVideoModeEndsWithStatus3NamingTheMode)
{
    EXPECT_EXIT(
        {
            FailingInitializer init(FailingInitializer::WINDOW);
            init.initialize();
        },
        ::testing::ExitedWithCode(3), "ERROR: Can't set video mode 1280x720/32");
}

using SDLInitializerTest = SDLFixture;

// init and world() come from SDLFixture, which has already run a successful start-up.
TEST_F(SDLInitializerTest, OpensTheCaptionedWindowAndBuildsGraphicalParts)
{
    ASSERT_NE(init->getScreen(), nullptr);
    EXPECT_EQ(init->getScreen()->w, 1280);
    EXPECT_EQ(init->getScreen()->h, 720);
    EXPECT_EQ(init->getScreen()->format->BitsPerPixel, 32);
    // SDL_WM_GetCaption fills both pointers, one with the window title and one with the icon
    // title.
    char* title = nullptr;
    char* icon = nullptr;
    SDL_WM_GetCaption(&title, &icon);
    EXPECT_STREQ(title, "Z.U.N.O.");
    EXPECT_STREQ(icon, "Z.U.N.O.");

    // The clock and the country are deleted by this test, so it holds them in unique_ptr.
    std::unique_ptr<IClock> clock(init->createClock());
    EXPECT_NE(dynamic_cast<SDLClock*>(clock.get()), nullptr);
    std::unique_ptr<Country> made(init->createCountry("EUR"));
    EXPECT_NE(dynamic_cast<SDLCountry*>(made.get()), nullptr);
    // The world's countries are all of the graphical kind.
    for (const auto& entry : world()->getCountryList())
        EXPECT_NE(dynamic_cast<SDLCountry*>(entry.second), nullptr) << entry.first;
}

} // namespace
} // namespace ZUNO
