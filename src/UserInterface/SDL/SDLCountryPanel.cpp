#include "UserInterface/SDL/SDLCountryPanel.h"

#include "Config.h"
#include "Country.h"
#include "IAudioManager.h"
#include "Logger.h"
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

const int NO_ICON = -1;

// Where each button sits from the panel's top-left corner, its text and its icon, by Button.
// The close button's x is counted from the panel's right edge.
const struct
{
    int x;
    int y;
    const char* text;
    int icon;
} BUTTONS[SDLCountryPanel::BUTTON_COUNT] = {
    {12, 60, "HACK - start hacking into computer systems", SDLUserInterface::COMPUTER},
    {12, 90, "CANCEL - stop hacking", NO_ICON},
    {12, 120, "CLONE - copy a new instance of ZUNO here", NO_ICON},
    {12, 150, "MAKE - start creating weapons", SDLUserInterface::PLANE},
    {12, 180, "ATTACK - attack this country with ZUNO forces", NO_ICON},
    {12, 210, "MOVE - move weapons to an other country", NO_ICON},
    {12, 240, "HUNT - start killing civilians", NO_ICON},
    {12, 270, "HIJACK - use army of the country to attack an other country", NO_ICON},
    {12, 390, "HIJACKNUKE - launch nukes of the country", NO_ICON},
    {12, 300, "FRAUD - place false informations about an other country", NO_ICON},
    {12, 330, "MAKENUKE - start creating nuclear weapons", SDLUserInterface::NUKE},
    {12, 360, "NUKE - launch ZUNO nuclear weapons", NO_ICON},
    {12, 420, "BUILD - build new ZUNO IT centers", NO_ICON},
    {12, 450, "SUPPORT", NO_ICON},
    {12, 480, "MOVENUKE", NO_ICON},
    {12, 510, "STEAL", NO_ICON},
    {12, 540, "STEALNUKE", NO_ICON},
    {-20, 10, "X", NO_ICON},
};

// The order in which a press in the open panel looks for the button it hit.
const SDLCountryPanel::Button CLICK_ORDER[] = {
    SDLCountryPanel::CLOSE,  SDLCountryPanel::HACK,  SDLCountryPanel::CANCEL, SDLCountryPanel::CLONE,
    SDLCountryPanel::HUNT,   SDLCountryPanel::FRAUD, SDLCountryPanel::HIJACK, SDLCountryPanel::HIJACKNUKE,
    SDLCountryPanel::MAKE,   SDLCountryPanel::BUILD, SDLCountryPanel::NUKE,   SDLCountryPanel::MAKENUKE,
    SDLCountryPanel::ATTACK, SDLCountryPanel::MOVE,
};

const char* const SLIDER_PICTURE = "data/slider_back.png";
// The slider's track covers 0 to 100 unless more is at hand.
const long SLIDER_RANGE = 100;
const int SLIDER_BAR_WIDTH = 20;

std::string command(const char* word, const Country* a)
{
    return std::string(word) + " " + a->getCode();
}

std::string command(const char* word, const Country* a, long n)
{
    return command(word, a) + " " + std::to_string(n);
}

std::string command(const char* word, const Country* a, const Country* b)
{
    return command(word, a) + " " + b->getCode();
}

std::string command(const char* word, const Country* a, const Country* b, long n)
{
    return command(word, a, b) + " " + std::to_string(n);
}

} // namespace

SDLCountryPanel::SDLCountryPanel()
{
    ZUNO_LOG(DEBUG) << "SDLCountryPanel created" << std::endl;
    for (SDLLabel*& button : buttons)
        button = new SDLLabel();
    button_hack = buttons[HACK];
    button_cancel = buttons[CANCEL];
    button_clone = buttons[CLONE];
    button_make = buttons[MAKE];
    button_attack = buttons[ATTACK];
    button_move = buttons[MOVE];
    button_hunt = buttons[HUNT];
    button_hijack = buttons[HIJACK];
    button_hijacknuke = buttons[HIJACKNUKE];
    button_fraud = buttons[FRAUD];
    button_makenuke = buttons[MAKENUKE];
    button_nuke = buttons[NUKE];
    button_build = buttons[BUILD];
    button_support = buttons[SUPPORT];
    button_movenuke = buttons[MOVENUKE];
    button_steal = buttons[STEAL];
    button_stealnuke = buttons[STEALNUKE];
    button_close = buttons[CLOSE];
    slider = new SDLSlider();
}

SDLCountryPanel::~SDLCountryPanel()
{
    if (background)
        SDL_FreeSurface(background);
    if (page)
        SDL_FreeSurface(page);
    for (SDLLabel* button : buttons)
        delete button;
    delete slider;
}

void SDLCountryPanel::initialize(int x, int y, TTF_Font* font)
{
    mx = x;
    my = y;
    mfont = font;
    screen = SDLUserInterface::driverScreen();
    ZUNO_LOG(DEBUG) << "SDLCountryPanel initialized at " << x << ":" << y << std::endl;

    SDLUserInterface* shell = getInterface();
    const int pw = getBackgroundWidth();
    const int ph = getBackgroundHeight();
    for (int b = 0; b < BUTTON_COUNT; ++b)
    {
        const int bx = b == CLOSE ? pw + BUTTONS[b].x : BUTTONS[b].x;
        buttons[b]->initialize(mx + bx, my + BUTTONS[b].y, mfont);
        SDL_Surface* icon = shell && BUTTONS[b].icon != NO_ICON
                                ? shell->getIcon(static_cast<SDLUserInterface::IconType>(BUTTONS[b].icon))
                                : nullptr;
        if (icon)
        {
            buttons[b]->setBackground(icon, true);
            buttons[b]->setOffset(icon->w + 2, 0);
        }
    }
    for (Button never : {SUPPORT, MOVENUKE, STEAL, STEALNUKE})
        buttons[never]->setInactiveTextColor(SDLColors::black);

    slider->setBackground(SDLUserInterface::loadImage(SLIDER_PICTURE), false);
    const int sw = slider->getBackgroundWidth();
    const int sh = slider->getBackgroundHeight();
    int sx = mx + pw / 2 - sw / 2;
    if (screen && sx + sw > screen->w)
        sx = screen->w - sw;
    const int sy = my + ph / 2 - sh / 2;
    slider->initialize(sx, sy, mfont);
    slider->setMaxValue(SLIDER_RANGE);
    slider->setValue(10);
    slider->setWidth(SLIDER_BAR_WIDTH);
}

void SDLCountryPanel::setBackground(SDL_Surface* surface)
{
    if (background && background != surface)
        SDL_FreeSurface(background);
    background = surface;
}

int SDLCountryPanel::getBackgroundWidth() const
{
    return background ? background->w : 0;
}

int SDLCountryPanel::getBackgroundHeight() const
{
    return background ? background->h : 0;
}

void SDLCountryPanel::setScreen(SDL_Surface* surface)
{
    screen = surface;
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
    if (!background)
        return false;
    if (isSliderState() && slider->isInside(x, y))
        return true;
    return mx <= x && x <= mx + background->w && my <= y && y <= my + background->h;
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

    if (background && screen)
    {
        SDL_Rect at = {static_cast<Sint16>(mx), static_cast<Sint16>(my), 0, 0};
        SDL_BlitSurface(background, nullptr, screen, &at);
        if (page)
        {
            at = {static_cast<Sint16>(mx), static_cast<Sint16>(my), 0, 0};
            SDL_BlitSurface(page, nullptr, screen, &at);
        }
    }
    updateButtonStates();
    for (int b = 0; b < BUTTON_COUNT; ++b)
        buttons[b]->update(BUTTONS[b].text);
    if (isSliderState())
        slider->update(sliderPrompt(state));
}

const char* SDLCountryPanel::sliderPrompt(PanelState state)
{
    switch (state)
    {
    case WAITING_MAKE:
        return "HOW MUCH WEAPONS TO MAKE?";
    case WAITING_MAKE_NUKE:
        return "HOW MUCH NUKE TO MAKE?";
    case WAITING_BUILD:
        return "HOW MUCH IT TO BUILD?";
    case WAITING_MOVE:
        return "HOW MUCH WEAPONS TO MOVE?";
    case WAITING_NUKE:
    case WAITING_HIJACKNUKE:
        return "HOW MUCH NUKES TO LAUNCH?";
    default:
        return nullptr;
    }
}

bool SDLCountryPanel::isSliderState() const
{
    return sliderPrompt(state) != nullptr;
}

bool SDLCountryPanel::isPickState() const
{
    switch (state)
    {
    case WAITING_MOVE_FROM:
    case WAITING_MOVE_TO:
    case WAITING_HIJACK_FROM:
    case WAITING_HIJACK_TO:
    case WAITING_FRAUD:
    case WAITING_NUKE_TARGET:
    case WAITING_HIJACKNUKE_TO:
        return true;
    default:
        return false;
    }
}

bool SDLCountryPanel::takePickAnswer()
{
    SDLUserInterface* shell = getInterface();
    Country* answer = shell ? shell->selectedCountry() : nullptr;
    if (!answer)
        return false;
    switch (state)
    {
    case WAITING_MOVE_FROM:
        movefrom = answer;
        startPick(WAITING_MOVE_TO, "Select country to move TO");
        break;
    case WAITING_MOVE_TO:
        moveto = answer;
        askAmount(WAITING_MOVE, movefrom ? movefrom->zunoWeaponLevel() : slider->getValue());
        break;
    case WAITING_NUKE_TARGET:
        moveto = answer;
        askAmount(WAITING_NUKE, lastcountry->zunoNuclearLevel());
        break;
    case WAITING_HIJACK_FROM:
        movefrom = answer;
        startPick(WAITING_HIJACK_TO, "Select target country to attack");
        break;
    case WAITING_HIJACK_TO:
        moveto = answer;
        state = OPEN;
        if (movefrom)
            execute(command(Config::COMMAND_HIJACK, movefrom, moveto));
        break;
    case WAITING_HIJACKNUKE_TO:
        moveto = answer;
        askAmount(WAITING_HIJACKNUKE, movefrom ? movefrom->getNuclearLevel() : 0);
        break;
    case WAITING_FRAUD:
        movefrom = answer;
        state = OPEN;
        execute(command(Config::COMMAND_FRAUD, lastcountry, answer));
        break;
    default:
        return false;
    }
    return true;
}

void SDLCountryPanel::updateButtonStates()
{
    const Country* p = lastcountry;
    const bool enabled[BUTTON_COUNT] = {
        p->zunoITLevel() < p->getITLevel() && !p->isBeingHacked(),
        p->isBeingHacked(),
        p->getCloningProgress() == 0 && !p->hasInstance() && p->zunoITLevel() >= 1,
        p->canStartMaking(),
        p->canZunoAttack(),
        p->zunoWeaponLevel() > 0,
        p->zunoWeaponLevel() >= 1 && !p->isHunting(),
        p->zunoITLevel() >= 1 && p->getWeaponLevel() >= 1,
        p->zunoITLevel() >= 1 && p->getNuclearLevel() >= 1,
        true,
        p->canStartMakingNuke(),
        p->zunoNuclearLevel() > 0,
        p->canStartBuilding(),
        false,
        false,
        false,
        false,
        state == OPEN,
    };
    for (int b = 0; b < BUTTON_COUNT; ++b)
        buttons[b]->setActive(enabled[b]);
}

// A greyed button acts all the same (the interpreter refuses what is not allowed), except NUKE and
// HIJACKNUKE, which test their condition again. Returns whether a button was hit.
bool SDLCountryPanel::clickOpen(int x, int y)
{
    const Button* hit = std::find_if(std::begin(CLICK_ORDER), std::end(CLICK_ORDER),
                                     [&](Button b) { return buttons[b]->isInside(x, y); });
    if (hit == std::end(CLICK_ORDER) || !lastcountry)
        return false;
    Country* p = lastcountry;
    switch (*hit)
    {
    case CLOSE:
        hide();
        break;
    case HACK:
        execute(command(Config::COMMAND_HACK, p));
        break;
    case CANCEL:
        execute(command(Config::COMMAND_CANCEL, p));
        break;
    case CLONE:
        execute(command(Config::COMMAND_CLONE, p));
        break;
    case HUNT:
        execute(command(Config::COMMAND_HUNT, p));
        break;
    case FRAUD:
        startPick(WAITING_FRAUD, "Select country to dump on");
        break;
    case HIJACK:
        movefrom = p;
        startPick(WAITING_HIJACK_TO, "Select target country to attack");
        break;
    case HIJACKNUKE:
        if (p->getNuclearLevel() >= 1 && p->zunoITLevel() >= 1)
        {
            movefrom = p;
            startPick(WAITING_HIJACKNUKE_TO, "Select country to target with nukes");
        }
        break;
    case MAKE:
        askAmount(WAITING_MAKE, 10);
        break;
    case BUILD:
        askAmount(WAITING_BUILD, 99);
        break;
    case NUKE:
        if (p->zunoNuclearLevel() > 0)
        {
            movefrom = p;
            startPick(WAITING_NUKE_TARGET, "Select target for the NUKE");
        }
        break;
    case MAKENUKE:
        askAmount(WAITING_MAKE_NUKE, 10);
        break;
    case ATTACK:
        execute(command(Config::COMMAND_ATTACK, p));
        break;
    case MOVE:
        movefrom = p;
        startPick(WAITING_MOVE_TO, "Select country to move TO");
        break;
    default:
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
    if (n <= 0)
        return;
    Country* p = lastcountry;
    switch (asked)
    {
    case WAITING_MAKE:
        execute(command(Config::COMMAND_MAKE, p, p->zunoWeaponLevel() + n));
        break;
    case WAITING_MAKE_NUKE:
        execute(command(Config::COMMAND_MAKENUKE, p, p->zunoNuclearLevel() + n));
        break;
    case WAITING_BUILD:
        execute(command(Config::COMMAND_BUILD, p, n));
        break;
    case WAITING_MOVE:
        if (movefrom && moveto)
        {
            execute(command(Config::COMMAND_MOVE, movefrom, moveto, n));
            // Intended: a move resumes the game, even one the player had paused.
            execute(Config::COMMAND_RESUME);
        }
        break;
    case WAITING_NUKE:
        if (movefrom && moveto)
            execute(command(Config::COMMAND_NUKE, movefrom, moveto, n));
        break;
    case WAITING_HIJACKNUKE:
        if (movefrom && moveto)
            execute(command(Config::COMMAND_HIJACKNUKE, movefrom, moveto, n));
        break;
    default:
        break;
    }
}

void SDLCountryPanel::startPick(PanelState next, const std::string& prompt)
{
    state = next;
    if (SDLUserInterface* shell = getInterface())
        shell->selectCountry(prompt);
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
    page = nullptr;
    int w = getBackgroundWidth();
    int h = getBackgroundHeight();
    if (!background)
    {
        w = screen ? screen->w - mx : 0;
        h = screen ? screen->h - my : 0;
    }
    if (!lastcountry || w <= 0 || h <= 0)
        return;
    page = SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, w, h, 32, 0x00ff0000, 0x0000ff00, 0x000000ff,
                                0xff000000);
    if (!page)
    {
        ZUNO_LOG(ERROR) << "ERROR: Can't create SDL surface for the country panel!" << std::endl;
        return;
    }
    SDL_FillRect(page, nullptr, 0);
    if (SDLUserInterface* shell = getInterface())
        shell->writeText(20, 10, lastcountry->getCode().c_str(), SDLColors::white, mfont, page);
}

SDLUserInterface* SDLCountryPanel::getInterface()
{
    if (!ui)
        ui = dynamic_cast<SDLUserInterface*>(Zuno::instance()->getUserInterface());
    return ui;
}

} // namespace ZUNO
