#pragma once

#include "UserInterface/SDL/SDLWidget.h"

#include <string>

namespace ZUNO
{

class Country;
class IAudioManager;
class SDLLabel;
class SDLSlider;
class SDLUserInterface;

// The action panel a click on the map opens over the middle of the screen: the country's code and
// seventeen action buttons. A button runs its command at once, asks for an amount with the slider or
// asks the player to pick a second country on the map first; every command goes to the interpreter.
// What each button and each waiting state does is written as tables in SDLCountryPanel.cpp, one row
// per button and one per waiting state; the code only walks them.
class SDLCountryPanel final : public SDLWidget
{
public:
    // CLOSED; the drawn states OPEN and WAITING_MAKE, WAITING_MOVE, WAITING_MAKE_NUKE, WAITING_NUKE,
    // WAITING_HIJACKNUKE, WAITING_BUILD (the slider asks for an amount); the rest wait for a map pick.
    // WAITING_MOVE_FROM and WAITING_HIJACK_FROM are kept with their steps but never entered: MOVE and
    // HIJACK take the panel's own country as the source and go straight on to the target pick.
    enum PanelState
    {
        CLOSED = 0,
        OPEN = 1,
        WAITING_MAKE = 2,
        WAITING_MOVE_FROM = 3,
        WAITING_MOVE_TO = 4,
        WAITING_MOVE = 5,
        WAITING_HIJACK_FROM = 6,
        WAITING_HIJACK_TO = 7,
        WAITING_FRAUD = 8,
        WAITING_MAKE_NUKE = 9,
        WAITING_NUKE_TARGET = 10,
        WAITING_NUKE = 11,
        WAITING_HIJACKNUKE_TO = 12,
        WAITING_HIJACKNUKE = 13,
        WAITING_BUILD = 14
    };
    // The buttons in the order they are drawn.
    enum Button
    {
        HACK,
        CANCEL,
        CLONE,
        MAKE,
        ATTACK,
        MOVE,
        HUNT,
        HIJACK,
        HIJACKNUKE,
        FRAUD,
        MAKENUKE,
        NUKE,
        BUILD,
        SUPPORT,
        MOVENUKE,
        STEAL,
        STEALNUKE,
        CLOSE,
        BUTTON_COUNT
    };

    SDLCountryPanel();
    ~SDLCountryPanel() override;

    // Places the panel, its buttons and the slider; the screen is taken from the graphical user interface.
    void initialize(int x, int y, TTF_Font* font);
    // Re-points the panel, its buttons and its slider.
    void setScreen(SDL_Surface* surface) override;

    // Opens the panel for a country, back in OPEN whatever it was doing.
    void show(Country* country);
    void hide();
    bool isActive() const;
    // In the slider states the slider counts too (it may reach past the panel).
    bool isInside(int x, int y) const;
    // A press inside the panel.
    void click(int x, int y);
    // Takes the answer of a pending map pick, or draws the panel.
    void update();

    Country* getCountry() const { return lastcountry; }
    PanelState getState() const { return state; }
    Country* getMoveFrom() const { return movefrom; }
    Country* getMoveTo() const { return moveto; }
    SDLLabel* getButton(Button which) const { return buttons[which]; }
    SDLSlider* getSlider() const { return slider; }
    SDL_Surface* getPage() const { return page; }

    // The slider's prompt in a slider state, null in the others.
    static const char* sliderPrompt(PanelState state);

private:
    bool isSliderState() const;
    bool isPickState() const;
    // The answer of a map pick moves the panel on; false while the pick is still pending.
    bool takePickAnswer();
    // Greys the buttons whose action the country's state does not allow.
    void updateButtonStates();
    bool clickOpen(int x, int y);
    void clickSlider(int x, int y);
    // The command of a slider state, confirmed with the amount n.
    void confirmAmount(long n);
    // Enters a waiting state: a pick starts in the interface with its prompt, a question sets the slider.
    void enter(PanelState next);
    // Runs the command that the waiting state ends in, with the amount n.
    void finish(PanelState step, long n);
    // Sets the slider for a question; the track covers at least 0..100.
    void askAmount(PanelState next, long start);
    // Hands a command to the interpreter at once.
    void execute(const std::string& command);
    void playClick();
    void buildPage();
    SDLUserInterface* getInterface();

    Country* lastcountry = nullptr;
    SDL_Surface* page = nullptr;
    SDLBlendCache pagecache;
    SDLSlider* slider = nullptr;
    PanelState state = CLOSED;
    Country* movefrom = nullptr;
    Country* moveto = nullptr;

    // The buttons, indexed by Button.
    SDLLabel* buttons[BUTTON_COUNT] = {};
    // Looked up from the driver on first use and kept.
    SDLUserInterface* ui = nullptr;
    IAudioManager* audio = nullptr;
    bool audiofetched = false;
};

} // namespace ZUNO
