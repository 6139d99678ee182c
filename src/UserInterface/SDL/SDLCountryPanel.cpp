#include "UserInterface/SDL/SDLCountryPanel.h"

#include "Config.h"
#include "Country.h"
#include "IAudioManager.h"
#include "Profiler.h"
#include "UserInterface/SDL/SDLColors.h"
#include "UserInterface/SDL/SDLLabel.h"
#include "UserInterface/SDL/SDLSlider.h"
#include "UserInterface/SDL/SDLUserInterface.h"
#include "Zuno.h"

#include <algorithm>

namespace ZUNO
{

namespace
{

using Panel = SDLCountryPanel;
using State = SDLCountryPanel::PanelState;

const int NO_ICON = -1;

// What a press on a button in the open panel does.
enum class Press
{
    // Runs the button's command on the panel's country.
    COMMAND,
    // Takes the panel's country as the source and asks for a second country on the map.
    PICK,
    // Asks for an amount with the slider.
    AMOUNT,
    CLOSE,
    // Nothing, and no sound: a place kept for an action that the game does not have yet.
    LOCKED
};

// One row per button, in Button order (the order they are drawn in).
struct ButtonRow
{
    Panel::Button button;
    // From the panel's top-left corner; the close button's x is counted from the panel's right edge.
    int x;
    int y;
    const char* text;
    int icon;
    // Only the look: a greyed button acts all the same and the interpreter refuses what is not allowed.
    bool (*enabled)(const Country& p, State state);
    Press press;
    // COMMAND: the command word.
    const char* word;
    // PICK and AMOUNT: the waiting state the press enters.
    State next;
    // The press tests the enabling rule again and does nothing when it fails.
    bool strict;
};

bool never(const Country&, State)
{
    return false;
}

const ButtonRow BUTTONS[] = {
    {Panel::HACK, 12, 60, "HACK - start hacking into computer systems", SDLUserInterface::COMPUTER,
     [](const Country& p, State) { return p.zunoITLevel() < p.getITLevel() && !p.isBeingHacked(); },
     Press::COMMAND, Config::COMMAND_HACK, Panel::OPEN, false},
    {Panel::CANCEL, 12, 90, "CANCEL - stop hacking", NO_ICON,
     [](const Country& p, State) { return p.isBeingHacked(); }, Press::COMMAND, Config::COMMAND_CANCEL,
     Panel::OPEN, false},
    {Panel::CLONE, 12, 120, "CLONE - copy a new instance of ZUNO here", NO_ICON,
     [](const Country& p, State)
     { return p.getCloningProgress() == 0 && !p.hasInstance() && p.zunoITLevel() >= 1; },
     Press::COMMAND, Config::COMMAND_CLONE, Panel::OPEN, false},
    {Panel::MAKE, 12, 150, "MAKE - start creating weapons", SDLUserInterface::PLANE,
     [](const Country& p, State) { return p.canStartMaking(); }, Press::AMOUNT, nullptr, Panel::WAITING_MAKE,
     false},
    {Panel::ATTACK, 12, 180, "ATTACK - attack this country with ZUNO forces", NO_ICON,
     [](const Country& p, State) { return p.canZunoAttack(); }, Press::COMMAND, Config::COMMAND_ATTACK,
     Panel::OPEN, false},
    {Panel::MOVE, 12, 210, "MOVE - move weapons to an other country", NO_ICON,
     [](const Country& p, State) { return p.zunoWeaponLevel() > 0; }, Press::PICK, nullptr,
     Panel::WAITING_MOVE_TO, false},
    {Panel::HUNT, 12, 240, "HUNT - start killing civilians", NO_ICON,
     [](const Country& p, State) { return p.zunoWeaponLevel() >= 1 && !p.isHunting(); }, Press::COMMAND,
     Config::COMMAND_HUNT, Panel::OPEN, false},
    {Panel::HIJACK, 12, 270, "HIJACK - use army of the country to attack an other country", NO_ICON,
     [](const Country& p, State) { return p.zunoITLevel() >= 1 && p.getWeaponLevel() >= 1; }, Press::PICK,
     nullptr, Panel::WAITING_HIJACK_TO, false},
    {Panel::HIJACKNUKE, 12, 390, "HIJACKNUKE - launch nukes of the country", NO_ICON,
     [](const Country& p, State) { return p.zunoITLevel() >= 1 && p.getNuclearLevel() >= 1; }, Press::PICK,
     nullptr, Panel::WAITING_HIJACKNUKE_TO, true},
    {Panel::FRAUD, 12, 300, "FRAUD - place false informations about an other country", NO_ICON,
     [](const Country&, State) { return true; }, Press::PICK, nullptr, Panel::WAITING_FRAUD, false},
    {Panel::MAKENUKE, 12, 330, "MAKENUKE - start creating nuclear weapons", SDLUserInterface::NUKE,
     [](const Country& p, State) { return p.canStartMakingNuke(); }, Press::AMOUNT, nullptr,
     Panel::WAITING_MAKE_NUKE, false},
    {Panel::NUKE, 12, 360, "NUKE - launch ZUNO nuclear weapons", NO_ICON,
     [](const Country& p, State) { return p.zunoNuclearLevel() > 0; }, Press::PICK, nullptr,
     Panel::WAITING_NUKE_TARGET, true},
    {Panel::BUILD, 12, 420, "BUILD - build new ZUNO IT centers", NO_ICON,
     [](const Country& p, State) { return p.canStartBuilding(); }, Press::AMOUNT, nullptr,
     Panel::WAITING_BUILD, false},
    {Panel::SUPPORT, 12, 450, "SUPPORT", NO_ICON, never, Press::LOCKED, nullptr, Panel::OPEN, false},
    {Panel::MOVENUKE, 12, 480, "MOVENUKE", NO_ICON, never, Press::LOCKED, nullptr, Panel::OPEN, false},
    {Panel::STEAL, 12, 510, "STEAL", NO_ICON, never, Press::LOCKED, nullptr, Panel::OPEN, false},
    {Panel::STEALNUKE, 12, 540, "STEALNUKE", NO_ICON, never, Press::LOCKED, nullptr, Panel::OPEN, false},
    // Closes only in OPEN: in a slider state only OK, Escape or a press outside leave.
    {Panel::CLOSE, -20, 10, "X", NO_ICON, [](const Country&, State state) { return state == Panel::OPEN; },
     Press::CLOSE, nullptr, Panel::OPEN, false},
};
static_assert(sizeof(BUTTONS) / sizeof(BUTTONS[0]) == Panel::BUTTON_COUNT, "one row per button");

// Which country the answer of a pick sets.
enum class Answer
{
    FROM,
    TO
};

// How a step's command names its arguments: P the panel's country, F and T the source and target of
// a two-country action, n the amount.
enum class Args
{
    // The step asks on and runs nothing.
    NONE,
    P_F,
    F_T,
    // The target total: ZUNO's weapons (nukes) in P plus n.
    P_WEAPONS_PLUS_N,
    P_NUKES_PLUS_N,
    // The plain amount as the target.
    P_N,
    F_T_N
};

// One row per waiting state: a pick waits for a country on the map, a question for an amount.
struct Step
{
    State state;
    bool pick;
    // Shown by the interface while a pick waits, or by the slider.
    const char* prompt;
    // A pick: the country its answer sets and where it goes on (OPEN: the command runs).
    Answer answer;
    State next;
    // A question: where the slider starts.
    long (*start)(const Panel& panel);
    // The command the step ends in.
    const char* word;
    Args args;
    // The command is followed by resume. Intended for MOVE: it resumes even a game the player had paused.
    bool resume;
};

Step pick(State state, const char* prompt, Answer answer, State next, const char* word = nullptr,
          Args args = Args::NONE)
{
    return {state, true, prompt, answer, next, nullptr, word, args, false};
}

Step question(State state, const char* prompt, long (*start)(const Panel&), const char* word, Args args,
              bool resume = false)
{
    return {state, false, prompt, Answer::FROM, Panel::OPEN, start, word, args, resume};
}

const Step STEPS[] = {
    // Never entered, so never prompted for.
    pick(Panel::WAITING_MOVE_FROM, nullptr, Answer::FROM, Panel::WAITING_MOVE_TO),
    pick(Panel::WAITING_MOVE_TO, "Select country to move TO", Answer::TO, Panel::WAITING_MOVE),
    // Never entered, so never prompted for.
    pick(Panel::WAITING_HIJACK_FROM, nullptr, Answer::FROM, Panel::WAITING_HIJACK_TO),
    pick(Panel::WAITING_HIJACK_TO, "Select target country to attack", Answer::TO, Panel::OPEN,
         Config::COMMAND_HIJACK, Args::F_T),
    pick(Panel::WAITING_FRAUD, "Select country to dump on", Answer::FROM, Panel::OPEN, Config::COMMAND_FRAUD,
         Args::P_F),
    pick(Panel::WAITING_NUKE_TARGET, "Select target for the NUKE", Answer::TO, Panel::WAITING_NUKE),
    pick(Panel::WAITING_HIJACKNUKE_TO, "Select country to target with nukes", Answer::TO,
         Panel::WAITING_HIJACKNUKE),
    question(
        Panel::WAITING_MAKE, "HOW MUCH WEAPONS TO MAKE?", [](const Panel&) { return 10L; },
        Config::COMMAND_MAKE, Args::P_WEAPONS_PLUS_N),
    question(
        Panel::WAITING_MAKE_NUKE, "HOW MUCH NUKE TO MAKE?", [](const Panel&) { return 10L; },
        Config::COMMAND_MAKENUKE, Args::P_NUKES_PLUS_N),
    question(
        Panel::WAITING_BUILD, "HOW MUCH IT TO BUILD?", [](const Panel&) { return 99L; },
        Config::COMMAND_BUILD, Args::P_N),
    // All the weapons at hand.
    question(
        Panel::WAITING_MOVE, "HOW MUCH WEAPONS TO MOVE?",
        [](const Panel& panel)
        {
            const Country* from = panel.getMoveFrom();
            return from ? static_cast<long>(from->zunoWeaponLevel()) : panel.getSlider()->getValue();
        },
        Config::COMMAND_MOVE, Args::F_T_N, true),
    // All of ZUNO's nukes in the country.
    question(
        Panel::WAITING_NUKE, "HOW MUCH NUKES TO LAUNCH?",
        [](const Panel& panel) { return static_cast<long>(panel.getCountry()->zunoNuclearLevel()); },
        Config::COMMAND_NUKE, Args::F_T_N),
    // All the nukes of the country to take over.
    question(
        Panel::WAITING_HIJACKNUKE, "HOW MUCH NUKES TO LAUNCH?",
        [](const Panel& panel)
        {
            const Country* from = panel.getMoveFrom();
            return from ? static_cast<long>(from->getNuclearLevel()) : 0L;
        },
        Config::COMMAND_HIJACKNUKE, Args::F_T_N),
};

// The row of a waiting state, null for CLOSED and OPEN.
const Step* stepOf(State state)
{
    for (const Step& step : STEPS)
        if (step.state == state)
            return &step;
    return nullptr;
}

const char* const SLIDER_PICTURE = "data/slider_back.png";
// The slider's track covers 0 to 100 unless more is at hand.
const long SLIDER_RANGE = 100;
const int SLIDER_BAR_WIDTH = 20;

std::string command(const char* word, const Country* a)
{
    return std::string(word) + " " + a->getCode();
}

// The command a step ends in; empty when it names a country that is not set.
std::string commandOf(const Step& step, const Panel& panel, long n)
{
    const Country* p = panel.getCountry();
    const Country* from = panel.getMoveFrom();
    const Country* to = panel.getMoveTo();
    const std::string amount = " " + std::to_string(n);
    switch (step.args)
    {
    case Args::P_F:
        return from ? command(step.word, p) + " " + from->getCode() : "";
    case Args::F_T:
        return from && to ? command(step.word, from) + " " + to->getCode() : "";
    case Args::P_WEAPONS_PLUS_N:
        return command(step.word, p) + " " + std::to_string(p->zunoWeaponLevel() + n);
    case Args::P_NUKES_PLUS_N:
        return command(step.word, p) + " " + std::to_string(p->zunoNuclearLevel() + n);
    case Args::P_N:
        return command(step.word, p) + amount;
    case Args::F_T_N:
        return from && to ? command(step.word, from) + " " + to->getCode() + amount : "";
    case Args::NONE:
        break;
    }
    return "";
}

} // namespace

SDLCountryPanel::SDLCountryPanel() : SDLWidget("SDLCountryPanel")
{
    for (SDLLabel*& button : buttons)
        button = new SDLLabel();
    slider = new SDLSlider();
}

SDLCountryPanel::~SDLCountryPanel()
{
    if (page)
        SDL_FreeSurface(page);
    for (SDLLabel* button : buttons)
        delete button;
    delete slider;
}

void SDLCountryPanel::initialize(int x, int y, TTF_Font* font)
{
    SDLWidget::initialize(x, y, font);
    const int mx = getX();
    const int my = getY();

    SDLUserInterface* shell = getInterface();
    const int pw = getBackgroundWidth();
    const int ph = getBackgroundHeight();
    for (const ButtonRow& row : BUTTONS)
    {
        SDLLabel* button = buttons[row.button];
        button->initialize(mx + (row.button == CLOSE ? pw + row.x : row.x), my + row.y, font);
        SDL_Surface* icon = shell && row.icon != NO_ICON
                                ? shell->getIcon(static_cast<SDLUserInterface::IconType>(row.icon))
                                : nullptr;
        if (icon)
        {
            button->setBackground(icon, true);
            button->setOffset(icon->w + 2, 0);
        }
        // Never enabled: black rather than grey, so that they do not read as "not now".
        if (row.press == Press::LOCKED)
            button->setInactiveTextColor(SDLColors::black);
    }

    slider->setBackground(SDLUserInterface::loadImage(SLIDER_PICTURE), false);
    const int sw = slider->getBackgroundWidth();
    const int sh = slider->getBackgroundHeight();
    int sx = mx + pw / 2 - sw / 2;
    if (getScreen() && sx + sw > getScreen()->w)
        sx = getScreen()->w - sw;
    const int sy = my + ph / 2 - sh / 2;
    slider->initialize(sx, sy, font);
    slider->setMaxValue(SLIDER_RANGE);
    slider->setValue(10);
    slider->setWidth(SLIDER_BAR_WIDTH);
}

void SDLCountryPanel::setScreen(SDL_Surface* surface)
{
    SDLWidget::setScreen(surface);
    for (SDLLabel* button : buttons)
        button->setScreen(surface);
    slider->setScreen(surface);
}

void SDLCountryPanel::show(Country* country)
{
    state = OPEN;
    if (country != lastcountry)
    {
        lastcountry = country;
        buildPage();
    }
}

void SDLCountryPanel::hide()
{
    state = CLOSED;
}

bool SDLCountryPanel::isActive() const
{
    return state != CLOSED;
}

bool SDLCountryPanel::isInside(int x, int y) const
{
    if (!getBackground())
        return false;
    if (isSliderState() && slider->isInside(x, y))
        return true;
    return getX() <= x && x <= getX() + getBackgroundWidth() && getY() <= y &&
           y <= getY() + getBackgroundHeight();
}

void SDLCountryPanel::click(int x, int y)
{
    bool sound = true;
    if (state == OPEN)
        sound = clickOpen(x, y);
    else if (isSliderState())
        clickSlider(x, y);
    if (sound)
        playClick();
}

void SDLCountryPanel::update()
{
#ifdef PROFILING
    Profiler profiler("SDLCountryPanel::update", false);
#endif
    if (!lastcountry || state == CLOSED)
        return;
    // The map stays bare while a pick is pending, and in the frame that takes its answer.
    if (isPickState())
    {
        takePickAnswer();
        return;
    }

    drawBackground();
    // Without its picture the panel still shows whose it is.
    drawAtPlace(page, pagecache);
    updateButtonStates();
    for (const ButtonRow& row : BUTTONS)
        buttons[row.button]->update(row.text);
    if (isSliderState())
        slider->update(sliderPrompt(state));
}

const char* SDLCountryPanel::sliderPrompt(PanelState state)
{
    const Step* step = stepOf(state);
    return step && !step->pick ? step->prompt : nullptr;
}

bool SDLCountryPanel::isSliderState() const
{
    const Step* step = stepOf(state);
    return step && !step->pick;
}

bool SDLCountryPanel::isPickState() const
{
    const Step* step = stepOf(state);
    return step && step->pick;
}

bool SDLCountryPanel::takePickAnswer()
{
    const Step* step = stepOf(state);
    SDLUserInterface* shell = getInterface();
    Country* answer = shell ? shell->selectedCountry() : nullptr;
    if (!step || !step->pick || !answer)
        return false;
    (step->answer == Answer::FROM ? movefrom : moveto) = answer;
    if (step->next == OPEN)
    {
        state = OPEN;
        finish(step->state, 0);
    }
    else
        enter(step->next);
    return true;
}

void SDLCountryPanel::updateButtonStates()
{
    for (const ButtonRow& row : BUTTONS)
        buttons[row.button]->setActive(row.enabled(*lastcountry, state));
}

// Returns whether a button was hit; the locked ones count as none.
bool SDLCountryPanel::clickOpen(int x, int y)
{
    const ButtonRow* hit =
        std::find_if(std::begin(BUTTONS), std::end(BUTTONS),
                     [&](const ButtonRow& row)
                     { return row.press != Press::LOCKED && buttons[row.button]->isInside(x, y); });
    if (hit == std::end(BUTTONS) || !lastcountry)
        return false;
    if (hit->strict && !hit->enabled(*lastcountry, state))
        return true;
    switch (hit->press)
    {
    case Press::COMMAND:
        execute(command(hit->word, lastcountry));
        break;
    case Press::PICK:
        movefrom = lastcountry;
        enter(hit->next);
        break;
    case Press::AMOUNT:
        enter(hit->next);
        break;
    case Press::CLOSE:
        hide();
        break;
    case Press::LOCKED:
        break;
    }
    return true;
}

// Only OK leaves a slider state here; a press on the track sets the amount, anything else does nothing.
void SDLCountryPanel::clickSlider(int x, int y)
{
    const long n = slider->click(x, y);
    if (n >= 0)
        confirmAmount(n);
}

void SDLCountryPanel::confirmAmount(long n)
{
    const PanelState asked = state;
    state = OPEN;
    // Nothing chosen means nothing to do: the interpreter would read a 0 target as "the default",
    // which for nukes means making up to 99 of them.
    if (n > 0)
        finish(asked, n);
}

void SDLCountryPanel::enter(PanelState next)
{
    const Step* step = stepOf(next);
    if (!step)
        return;
    if (!step->pick)
    {
        askAmount(next, step->start(*this));
        return;
    }
    state = next;
    if (SDLUserInterface* shell = getInterface())
        shell->selectCountry(step->prompt ? step->prompt : "");
}

void SDLCountryPanel::finish(PanelState asked, long n)
{
    const Step* step = stepOf(asked);
    const std::string cmd = step ? commandOf(*step, *this, n) : "";
    if (cmd.empty())
        return;
    execute(cmd);
    if (step->resume)
        execute(Config::COMMAND_RESUME);
}

void SDLCountryPanel::askAmount(PanelState next, long start)
{
    // An amount above 100 (all the weapons of a big army) stays on the track and inside the frame.
    slider->setMaxValue(std::max(SLIDER_RANGE, start));
    // Setting the range also sets the bar's thickness.
    slider->setWidth(SLIDER_BAR_WIDTH);
    slider->setValue(start);
    state = next;
}

void SDLCountryPanel::execute(const std::string& cmd)
{
    Zuno::instance()->parseCommand(cmd);
}

void SDLCountryPanel::playClick()
{
    if (!audiofetched)
    {
        audio = Zuno::instance()->getAudioManager();
        audiofetched = true;
    }
    if (audio)
        audio->playSound(IAudioManager::SoundClick, 1);
}

// The country's code, written once on a transparent page laid over the panel picture.
void SDLCountryPanel::buildPage()
{
    if (page)
        SDL_FreeSurface(page);
    pagecache.forget();
    page = lastcountry ? createOverlay("the country panel") : nullptr;
    if (!page)
        return;
    if (SDLUserInterface* shell = getInterface())
        shell->writeText(20, 10, lastcountry->getCode().c_str(), SDLColors::white, getFont(), page);
}

SDLUserInterface* SDLCountryPanel::getInterface()
{
    if (!ui)
        ui = dynamic_cast<SDLUserInterface*>(Zuno::instance()->getUserInterface());
    return ui;
}

} // namespace ZUNO
