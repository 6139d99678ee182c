/*
 * Turns presses on four picture buttons into game speed changes. It keeps the buttons' blinking in
 * step with the current state: pause blinks while the game or replay is paused, and one of the
 * other three blinks for the speed in force. Outside a replay, a choice becomes Zuno pause, resume
 * and speed commands. During a replay the same choice sets the replay's pace and pause flag
 * directly instead. click maps a press to an index, and the keyboard in the interface calls
 * setSpeed with indexes up to 6. initialize must run before update or isInside, because it places
 * the buttons.
 */
#include "UserInterface/SDL/SDLSpeedBox.h"

#include "Config.h"
#include "Logger.h"
#include "Profiler.h"
#include "UserInterface/SDL/SDLLabel.h"
#include "UserInterface/SDL/SDLUserInterface.h"
#include "World.h"
#include "Zuno.h"

#include <string>

namespace ZUNO
{

namespace
{

// Gap between the left edges of neighbouring buttons; the last one sits further right.
const int NORMAL_OFFSET = 40;
// These are left-edge offsets from the box's x. The box's right edge is computed from
// EXTRAFAST_OFFSET, so changing it moves the hit area too.
const int FAST_OFFSET = 80;
const int EXTRAFAST_OFFSET = 140;

// A speed table entry pairs the text appended to the speed command with the button that should
// blink for it.
struct SpeedChoice
{
    const char* speed; // argument of the speed command
    int lit;           // 1 normal, 2 fast, 3 extra fast
};

// Index 1 to 6 of setSpeed.
const SpeedChoice SPEEDS[] = {
    {" 4000", 1}, {" 8000", 2}, {" 16000", 3}, {" 32000", 3}, {" 48000", 3}, {" 64000", 3},
};

// During a replay the same choices set its pace instead: times the recorded game's pace.
const int REPLAY_PACES[] = {1, 10, 100, 1000, 1000, 1000};

} // namespace

// Each button is only a picture, and its image is loaded here before any screen exists.
SDLSpeedBox::SDLSpeedBox()
{
    ZUNO_LOG(DEBUG) << "SDLSpeedBox created" << std::endl;
    button_pause = new SDLLabel();
    button_normal = new SDLLabel();
    button_fast = new SDLLabel();
    button_extrafast = new SDLLabel();
    button_pause->setBackground(SDLUserInterface::loadImage("data/speed_pause.png"), false);
    button_normal->setBackground(SDLUserInterface::loadImage("data/speed_normal.png"), false);
    button_fast->setBackground(SDLUserInterface::loadImage("data/speed_fast.png"), false);
    button_extrafast->setBackground(SDLUserInterface::loadImage("data/speed_extrafast.png"), false);
}

SDLSpeedBox::~SDLSpeedBox()
{
    delete button_pause;
    delete button_normal;
    delete button_fast;
    delete button_extrafast;
}

void SDLSpeedBox::initialize(int x, int y)
{
    mx = x;
    my = y;
    screen = SDLUserInterface::driverScreen();
    ZUNO_LOG(DEBUG) << "SDLSpeedBox initialized at " << x << ":" << y << std::endl;
    // No font is given because these labels draw no text.
    button_pause->initialize(x, y, nullptr);
    button_normal->initialize(x + NORMAL_OFFSET, y, nullptr);
    button_fast->initialize(x + FAST_OFFSET, y, nullptr);
    button_extrafast->initialize(x + EXTRAFAST_OFFSET, y, nullptr);
    // The game starts at normal speed.
    button_normal->setBlinking(true);
}

void SDLSpeedBox::setScreen(SDL_Surface* screenp)
{
    screen = screenp;
    button_pause->setScreen(screenp);
    button_normal->setScreen(screenp);
    button_fast->setScreen(screenp);
    button_extrafast->setScreen(screenp);
}

void SDLSpeedBox::update()
{
#ifdef PROFILING
    Profiler profiler("SDLSpeedBox::update", false);
#endif
    World* world = Zuno::instance()->getWorld();
    Zuno* zuno = Zuno::instance();
    // In a replay with a positive pace, the pause button follows the replay's own pause flag.
    // Otherwise it follows the world, and it stays dark when there is no world.
    button_pause->setBlinking(zuno->isReplaying() && zuno->getReplayPace() > 0 ? zuno->isReplayPaused()
                                                                               : world && world->isPaused());
    button_pause->update(nullptr);
    button_normal->update(nullptr);
    button_fast->update(nullptr);
    button_extrafast->update(nullptr);
}

bool SDLSpeedBox::isInside(int x, int y) const
{
    // The box is the rectangle from the pause button's left edge to the extra fast button's right
    // edge, taking that button's height for the whole row. For example, with mx 680 and a picture
    // 30 wide, x counts up to 850.
    return mx <= x && x <= mx + EXTRAFAST_OFFSET + button_extrafast->getBackgroundWidth() && my <= y &&
           y <= my + button_extrafast->getBackgroundHeight();
}

void SDLSpeedBox::click(int x, int y)
{
    ZUNO_LOG(DEBUG) << "SpeedBox click: " << x << ":" << y << std::endl;
    // The first button containing the point wins. A press in a gap between buttons does nothing.
    if (button_pause->isInside(x, y))
        setSpeed(0);
    else if (button_normal->isInside(x, y))
        setSpeed(1);
    else if (button_fast->isInside(x, y))
        setSpeed(2);
    else if (button_extrafast->isInside(x, y))
        setSpeed(3);
}

void SDLSpeedBox::setSpeed(int index)
{
    Zuno* zuno = Zuno::instance();
    // A replay takes no commands; its pace is chosen here.
    if (zuno->isReplaying() && zuno->getReplayPace() > 0)
    {
        // Index 0 toggles the replay's pause without touching which speed button blinks.
        if (index == 0)
            zuno->setReplayPaused(!zuno->isReplayPaused());
        else if (index >= 1 && index <= 6)
        {
            zuno->setReplayPaused(false);
            // Index 1 gives pace 1, 2 gives 10, and 3 to 6 give 1000. For example, Shift+2 arrives
            // as index 5, sets pace 1000 and lights extra fast.
            zuno->setReplayPace(REPLAY_PACES[index - 1]);
            button_normal->setBlinking(index == 1);
            button_fast->setBlinking(index == 2);
            button_extrafast->setBlinking(index >= 3);
        }
        return;
    }
    if (index == 0)
    {
        World* world = zuno->getWorld();
        bool paused = world && world->isPaused();
        // The pause button toggles: the command sent depends on the world's pause state when
        // pressed, and without a world it sends pause.
        zuno->parseCommand(paused ? Config::COMMAND_RESUME : Config::COMMAND_PAUSE);
        return;
    }
    if (index < 1 || index > 6)
        return;
    // The table is indexed from 1, so index 4 picks " 32000" and lights extra fast. The leading
    // space separates the number from the command word.
    const SpeedChoice& choice = SPEEDS[index - 1];
    // Resume is sent first, so choosing a speed also ends a pause.
    zuno->parseCommand(Config::COMMAND_RESUME);
    zuno->parseCommand(std::string(Config::COMMAND_SPEED) + choice.speed);
    button_normal->setBlinking(choice.lit == 1);
    button_fast->setBlinking(choice.lit == 2);
    button_extrafast->setBlinking(choice.lit == 3);
}

} // namespace ZUNO
