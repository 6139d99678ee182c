/*
 * Checks the window's SDLSpeedBox: the commands and lit button for each speed index, the pause
 * toggle at index 0, ignored indexes, click hit-testing, pause blinking, the keys during a paced
 * replay and redirection to another screen. The commands that the box issues are captured by a
 * CommandLog, and lit reads the blinking of the three speed buttons.
 */
#include "UserInterface/SDL/SDLSpeedBox.h"

#include "UserInterface/SDL/SDLLabel.h"
#include "Recording.h"
#include "World.h"
#include "Zuno.h"
#include "support/SDLFixture.h"

namespace ZUNO
{
namespace
{

using Commands = std::vector<std::string>;

// The window's speed box: pause at x 1088, normal at 1128, fast at 1168 and extra fast at 1228 (y 40),
// the buttons 32, 32, 48 and 48 pixels wide and 32 high.
class SDLSpeedBoxTest : public SDLFixture
{
protected:
    SDLSpeedBox* box() const { return Shell::speedBox(*ui()); }
    // Blinking of normal, fast and extra fast.
    std::vector<bool> lit() const
    {
        // The order is normal, fast, extra fast, matching the lit vectors in the cases.
        return {box()->getNormalButton()->isBlinking(), box()->getFastButton()->isBlinking(),
                box()->getExtraFastButton()->isBlinking()};
    }
};

// Indexes 3 to 6 all light the extra fast button, while their speeds go from 16000 up to 64000.
TEST_F(SDLSpeedBoxTest, EverySpeedIndexIssuesItsCommandsAndLightsItsButton)
{
    const struct
    {
        int index;
        Commands commands;
        std::vector<bool> lit;
    } cases[] = {
        {1, {"resume", "speed 4000"}, {true, false, false}},
        {2, {"resume", "speed 8000"}, {false, true, false}},
        {3, {"resume", "speed 16000"}, {false, false, true}},
        {4, {"resume", "speed 32000"}, {false, false, true}},
        {5, {"resume", "speed 48000"}, {false, false, true}},
        {6, {"resume", "speed 64000"}, {false, false, true}},
    };
    for (const auto& c : cases)
    {
        // Resetting to index 2 first gives each case the same starting state.
        box()->setSpeed(2);
        // The log is created after the reset, so only the commands from the tested index are
        // compared.
        CommandLog log;
        box()->setSpeed(c.index);
        EXPECT_EQ(log.commands(), c.commands) << "index " << c.index;
        EXPECT_EQ(lit(), c.lit) << "index " << c.index;
    }
}

TEST_F(SDLSpeedBoxTest, IndexZeroTogglesThePauseAndLeavesTheSpeedLight)
{
    EXPECT_EQ(lit(), (std::vector<bool>{true, false, false})) << "the game starts at normal speed";
    {
        CommandLog log;
        // The first call to index 0 pauses and the second resumes; the speed light stays on
        // normal.
        box()->setSpeed(0);
        EXPECT_EQ(log.commands(), Commands{"pause"});
    }
    EXPECT_TRUE(world()->isPaused());
    {
        CommandLog log;
        box()->setSpeed(0);
        EXPECT_EQ(log.commands(), Commands{"resume"});
    }
    EXPECT_FALSE(world()->isPaused());
    EXPECT_EQ(lit(), (std::vector<bool>{true, false, false}));
}

TEST_F(SDLSpeedBoxTest, IndexesOutsideTheTableDoNothing)
{
    // The table covers indexes 0 to 6; anything outside it logs nothing and changes no light.
    for (int index : {-1, 7, 100})
    {
        CommandLog log;
        box()->setSpeed(index);
        EXPECT_TRUE(log.commands().empty()) << index;
        EXPECT_EQ(lit(), (std::vector<bool>{true, false, false})) << index;
    }
}

TEST_F(SDLSpeedBoxTest, ClicksHitTheButtonsAndNotTheGaps)
{
    // (1088, 40) and (1276, 72), the far corner of the extra fast button, both count as inside;
    // one pixel past them, to the left or below, does not.
    EXPECT_TRUE(box()->isInside(1088, 40));
    EXPECT_TRUE(box()->isInside(1088 + 140 + 48, 72));
    EXPECT_FALSE(box()->isInside(1087, 50));
    EXPECT_FALSE(box()->isInside(1200, 73));

    // The cases run in order: the two identical clicks at 1090 first pause and then resume.
    const struct
    {
        int x;
        Commands commands;
    } cases[] = {
        {1090, {"pause"}},
        {1090, {"resume"}},
        {1130, {"resume", "speed 4000"}},
        // Fast pauses nothing: it resumes and sets the speed.
        {1170, {"resume", "speed 8000"}},
        {1230, {"resume", "speed 16000"}},
        // Between the fast (ends at 1216) and the extra fast button (starts at 1228).
        {1222, {}},
    };
    for (const auto& c : cases)
    {
        CommandLog log;
        // y 50 lies within the 32-pixel height of every button.
        box()->click(c.x, 50);
        EXPECT_EQ(log.commands(), c.commands) << "click at " << c.x;
    }
}

TEST_F(SDLSpeedBoxTest, PauseButtonBlinksFromTheNextFrameWhilePaused)
{
    // The pause is set now, but the button only starts blinking on the next update.
    box()->setSpeed(0);
    EXPECT_FALSE(box()->getPauseButton()->isBlinking());
    box()->update();
    EXPECT_TRUE(box()->getPauseButton()->isBlinking());
    // Choosing a speed ends the pause.
    box()->setSpeed(2);
    box()->update();
    EXPECT_FALSE(world()->isPaused());
    EXPECT_FALSE(box()->getPauseButton()->isBlinking());
}

TEST_F(SDLSpeedBoxTest, DuringAPacedReplayTheKeysSetItsPaceAndIssueNoCommands)
{
    Recording recording;
    // A paced replay is started at pace 1; the cases run in order, so each key acts on the state
    // the previous key left.
    Zuno::instance()->replay(&recording, 0, false, true);
    Zuno::instance()->setReplayPace(1);
    const struct
    {
        SDLKey key;
        SDLMod mod;
        int pace;
        bool paused;
        std::vector<bool> lit;
    } cases[] = {
        {SDLK_2, KMOD_NONE, 10, false, {false, true, false}},
        {SDLK_p, KMOD_NONE, 10, true, {false, true, false}},
        {SDLK_p, KMOD_NONE, 10, false, {false, true, false}},
        {SDLK_3, KMOD_NONE, 100, false, {false, false, true}},
        {SDLK_1, KMOD_LSHIFT, 1000, false, {false, false, true}},
        {SDLK_0, KMOD_NONE, 1000, true, {false, false, true}},
        {SDLK_1, KMOD_NONE, 1, false, {true, false, false}},
    };
    for (const auto& c : cases)
    {
        CommandLog log;
        pushKey(c.key, c.mod);
        frame();
        // During the replay, keys change the pace without issuing game commands.
        EXPECT_EQ(log.commands(), Commands{}) << "key " << c.key;
        EXPECT_EQ(Zuno::instance()->getReplayPace(), c.pace) << "key " << c.key;
        EXPECT_EQ(Zuno::instance()->isReplayPaused(), c.paused) << "key " << c.key;
        EXPECT_EQ(box()->getPauseButton()->isBlinking(), c.paused) << "key " << c.key;
        EXPECT_EQ(lit(), c.lit) << "key " << c.key;
    }
    EXPECT_FALSE(world()->isPaused()) << "the game's own pause is left alone";
}

TEST_F(SDLSpeedBoxTest, SetScreenRepointsTheButtonsThatDraw)
{
    // A surface the size of the window holds every button at its window coordinates.
    SDL_Surface* other = SDL_CreateRGBSurface(SDL_SWSURFACE, 1280, 720, 32, 0xff0000, 0xff00, 0xff, 0);
    box()->setScreen(other);
    for (SDLLabel* button : {box()->getPauseButton(), box()->getNormalButton(), box()->getFastButton(),
                             box()->getExtraFastButton()})
        EXPECT_EQ(button->getScreen(), other);
    box()->update();
    // The top-left pixels of the pause and extra fast buttons must match the colours of their
    // pictures.
    EXPECT_EQ(rgbOf(other, 1088, 40), pictureColor("speed_pause.png"));
    EXPECT_EQ(rgbOf(other, 1228, 40), pictureColor("speed_extrafast.png"));
    // The box is pointed back at the screen before the other surface is freed, so it keeps no
    // freed pointer.
    box()->setScreen(screen());
    SDL_FreeSurface(other);
}

} // namespace
} // namespace ZUNO
