/*
 * Drives the graphical front end. It builds the on-screen widgets, runs the splash that hands
 * loaded pictures to them, and lays them out against the screen once a world exists. Each frame,
 * startUpdate draws the map, then endUpdate draws overlays, drains SDL events, repaints every
 * widget and flips the screen. Clicks go first to the fixed controls, then to a pending map pick,
 * then to the country panel. Keys map to speed, sound, help, history, load and save. Quitting is
 * pushed into the commands queue, while other game actions go through Zuno's parser. Every widget
 * draws on the one screen surface, so any change of surface must be followed by repointScreen.
 */
#include "UserInterface/SDL/SDLUserInterface.h"

#include "Config.h"
#include "Country.h"
#include "IAudioManager.h"
#include "Logger.h"
#include "Profiler.h"
#include "UserInterface/SDL/SDLCalendar.h"
#include "UserInterface/SDL/SDLColors.h"
#include "UserInterface/SDL/SDLCountry.h"
#include "UserInterface/SDL/SDLCountryInfo.h"
#include "UserInterface/SDL/SDLCountryPanel.h"
#include "UserInterface/SDL/SDLFpsCounter.h"
#include "UserInterface/SDL/SDLLabel.h"
#include "UserInterface/SDL/SDLMapView.h"
#include "UserInterface/SDL/SDLMessageBox.h"
#include "UserInterface/SDL/SDLPixels.h"
#include "UserInterface/SDL/SDLResources.h"
#include "UserInterface/SDL/SDLSpeedBox.h"
#include "UserInterface/SDL/SDLStopRequest.h"
#include "World.h"
#include "Zuno.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

namespace ZUNO
{

namespace
{
// Height of the strip at the bottom that holds the message and news boxes.
const int BOTTOM_STRIP = 110;
// The history button, under the help button.
const char* const HISTORY_BUTTON_FILE = "data/history.png";
const int HISTORY_BUTTON_Y = 220;

} // namespace

// The widgets must all exist before the splash runs, because it finishes by calling handOverImages
// on them.
SDLUserInterface::SDLUserInterface(SDL_Surface* screenp)
    : map(resources), screens(*this, resources, world), screen(screenp)
{
    map.setScreen(screen);
    world = Zuno::instance()->getWorld();
    msgbox = new SDLMessageBox();
    newsbox = new SDLMessageBox();
    calendar = new SDLCalendar();
    itlabel = new SDLLabel();
    weaponlabel = new SDLLabel();
    nukelabel = new SDLLabel();
    populationlabel = new SDLLabel();
    helplabel = new SDLLabel();
    historylabel = new SDLLabel();
    infobox = new SDLCountryInfo();
    fpscount = new SDLFpsCounter();
    countrypanel = new SDLCountryPanel();
    speedbox = new SDLSpeedBox();
    selectlabel = new SDLLabel();
    fullscreenbutton = new SDLLabel();
    screens.splash([this] { handOverImages(); });
}

// Only the widgets allocated in the constructor are deleted here. map, screens and resources are
// members and are destroyed on their own.
SDLUserInterface::~SDLUserInterface()
{
    delete calendar;
    delete msgbox;
    delete newsbox;
    delete itlabel;
    delete weaponlabel;
    delete nukelabel;
    delete populationlabel;
    delete helplabel;
    delete historylabel;
    delete infobox;
    delete fpscount;
    delete countrypanel;
    delete speedbox;
    delete selectlabel;
    delete fullscreenbutton;
}

void SDLUserInterface::initialize()
{
    // The world is read again here because it may not have existed at construction. Without one,
    // the widgets stay unplaced and updateStatusLabels draws nothing.
    world = Zuno::instance()->getWorld();
    if (!world)
        return;

    map.bind(world);

    // Without a screen the size is 0x0, and widgets anchored to the right or bottom land at
    // negative coordinates.
    int sw = screen ? screen->w : 0;
    int sh = screen ? screen->h : 0;
    int itw = itlabel->getBackgroundWidth();
    int ith = itlabel->getBackgroundHeight();

    calendar->initialize(sw - 10, 10, getFont(FONTSMALL));
    calendar->setAlign(SDLLabel::RIGHT, SDLLabel::TOP);
    msgbox->initialize(10, sh - BOTTOM_STRIP, getFont(FONTSMALL));
    newsbox->initialize(sw - 10 - newsbox->getBackgroundWidth(), sh - BOTTOM_STRIP, getFont(FONTSMALL));
    // The stack of status labels is spaced by the IT picture's height. With itw 50 and ith 40, IT
    // sits at (10,8) with its text 60 px to the right, weapons at y 56, nukes at y 104 and
    // population at y 168.
    itlabel->initialize(itw / 5, ith / 5, getFont(FONTLARGE));
    itlabel->setOffset(itw * 12 / 10, 5);
    weaponlabel->initialize(itw / 5, ith * 14 / 10, getFont(FONTLARGE));
    weaponlabel->setOffset(weaponlabel->getBackgroundWidth() * 12 / 10, 5);
    nukelabel->initialize(nukelabel->getBackgroundWidth() / 5, ith * 26 / 10, getFont(FONTLARGE));
    nukelabel->setOffset(nukelabel->getBackgroundWidth() * 12 / 10, 8);
    populationlabel->initialize(populationlabel->getBackgroundWidth() / 5 + 10, ith * 42 / 10,
                                getFont(FONTLARGE));
    populationlabel->setOffset(populationlabel->getBackgroundWidth() * 12 / 10, 8);
    selectlabel->initialize(sw / 2, 0, getFont(FONTLARGE));
    selectlabel->setAlign(SDLLabel::CENTER, SDLLabel::TOP);
    // The info box ends 120 px above the bottom, just clear of the 110 px message strip.
    infobox->initialize(10, sh - 120 - infobox->getBackgroundHeight(), getFont(FONTSMALL));
    countrypanel->initialize(sw / 2 - countrypanel->getBackgroundWidth() / 2,
                             sh / 2 - countrypanel->getBackgroundHeight() / 2, getFont(FONTSMALL));
    // On a screen 800 wide, the speed box starts at x 680.
    speedbox->initialize(sw * 85 / 100, 40);
    fullscreenbutton->initialize(sw - fullscreenbutton->getBackgroundWidth(), 100, getFont(FONTSMALL));
    helplabel->initialize(sw - helplabel->getBackgroundWidth(), 160, getFont(FONTSMALL));
    historylabel->initialize(sw - historylabel->getBackgroundWidth(), HISTORY_BUTTON_Y, getFont(FONTSMALL));
    // These texts lie straight on the map.
    for (SDLLabel* label :
         {static_cast<SDLLabel*>(calendar), itlabel, weaponlabel, nukelabel, populationlabel, selectlabel})
        label->setShadow(true);
}

// The map is drawn first, so the overlays and widgets drawn in endUpdate cover it.
void SDLUserInterface::startUpdate()
{
    SDL_Delay(1);
    map.drawMap();
}

void SDLUserInterface::endUpdate()
{
#ifdef PROFILING
    Profiler profiler("SDLUserInterface::endUpdate()", false);
#endif
    // The audio manager is fetched once. A null result is kept, and every sound use below checks
    // for it.
    if (!audiofetched)
    {
        audio = Zuno::instance()->getAudioManager();
        audiofetched = true;
    }
    // The mixer's notes (finished sounds, the end of a track) are acted on here, on the game thread.
    if (audio)
        audio->update();
    map.drawOverlays();

    {
#ifdef PROFILING
        Profiler events("SDLUserInterface::endUpdate -> Event handlers", false);
#endif
        SDL_Event ev;
        // All pending events are handled before drawing, so the widgets show this frame's state.
        while (SDL_PollEvent(&ev))
            handleEvent(ev);
        // A signal asks once, as a window close does.
        if (SDLStopRequest::requested() && !stopqueued)
        {
            commands.push(Config::COMMAND_QUIT);
            stopqueued = true;
        }
    }
    {
#ifdef PROFILING
        Profiler fps("SDLUserInterface::endUpdate -> FPS counter", false);
#endif
        // The buffer fits eight digits, and snprintf truncates anything longer.
        char s[9];
        std::snprintf(s, sizeof(s), "%d", fpscount->update());
        writeText(0, 0, s, SDLColors::white, getFont(FONTSMALL), screen);
    }
    {
#ifdef PROFILING
        Profiler elements("SDLUserInterface::endUpdate -> updating screen elements", false);
#endif
        // The info box is redrawn only while the pointer is over a country.
        if (SDLCountry* pointed = map.pointedCountry())
            infobox->update(pointed);
        msgbox->update();
        newsbox->update();
        calendar->update();
        updateStatusLabels();
        if (map.pickPending())
            selectlabel->update(map.pickMessage().c_str());
        if (countrypanel->isActive())
            countrypanel->update();
        speedbox->update();
    }
    // Nothing is presented when there is no surface, for example after both mode changes failed.
    if (screen)
        SDL_Flip(screen);
}

void SDLUserInterface::message(const std::string& msg)
{
    // Country messages arrive as "CODE text", so a news line has its word at position 4.
    if (msg.size() >= 9 && msg.compare(4, 5, "NEWS:") == 0)
        newsbox->message(msg);
    else
        msgbox->message(msg);
}

Country* SDLUserInterface::getStartingCountry()
{
    return drawStartingCountry();
}

void SDLUserInterface::help()
{
    screens.help();
}

void SDLUserInterface::showHistory()
{
    screens.history();
}

void SDLUserInterface::armageddon()
{
    // Only armageddon queues a quit after its screen. gameOver and win just show theirs.
    screens.showScreen("", "ARMAGEDDON!");
    commands.push(Config::COMMAND_QUIT);
}

void SDLUserInterface::gameOver()
{
    screens.showScreen("", "You have been destroyed, GAME OVER!", Zuno::instance()->getLossCause());
}

void SDLUserInterface::win()
{
    screens.showScreen("", "All humans are dead, YOU WIN!");
}

void SDLUserInterface::selectCountry(const std::string& msg)
{
    map.selectCountry(msg);
}

Country* SDLUserInterface::selectedCountry() const
{
    return map.selectedCountry();
}

void SDLUserInterface::switchFullscreen()
{
    if (!screen)
        return;
    const int width = screen->w;
    const int height = screen->h;
    const int bpp = screen->format->BitsPerPixel;
    const Uint32 flags = screen->flags;
    // XOR flips only the full screen bit and keeps every other flag, so the new mode differs from
    // the old in that one respect.
    const Uint32 wanted = flags ^ SDL_FULLSCREEN;

    SDL_Surface* next = setVideoMode(width, height, bpp, wanted);
    if (!next)
    {
        // The old surface is gone once SDL has tried: go back to the mode that worked.
        ZUNO_LOG(ERROR) << "ERROR: Can't switch to " << ((wanted & SDL_FULLSCREEN) ? "full screen" : "window")
                        << " mode " << width << "x" << height << "/" << bpp << ": " << SDL_GetError()
                        << std::endl;
        // The second attempt uses the flags of the mode that was working.
        next = setVideoMode(width, height, bpp, flags);
        if (!next)
        {
            ZUNO_LOG(ERROR) << "ERROR: Can't restore video mode " << width << "x" << height << "/" << bpp
                            << ": " << SDL_GetError() << std::endl;
            // Nothing left to draw on: end the game the ordinary way.
            commands.push(Config::COMMAND_QUIT);
        }
    }
    // screen may be null here if both attempts failed. repointScreen then hands null to the
    // widgets, and endUpdate and writeText check for it.
    screen = next;
    repointScreen();
}

SDL_Surface* SDLUserInterface::getScreen() const
{
    return screen;
}

SDL_Surface* SDLUserInterface::getIcon(IconType type) const
{
    return resources.getIcon(type);
}

TTF_Font* SDLUserInterface::getFont(FontType type) const
{
    return resources.getFont(type);
}

void SDLUserInterface::writeText(int x, int y, const char* text, SDL_Color color, TTF_Font* font,
                                 SDL_Surface* target)
{
    // Null or empty text is skipped before any rendering.
    if (!text || text[0] == '\0')
        return;
    TTF_Font* use = font ? font : getFont(FONTSMALL);
    SDL_Surface* onto = target ? target : screen;
    // No font or no surface: nothing can be drawn, and SDL_ttf must not see a null font.
    if (!use || !onto)
        return;
    SDL_Surface* rendered = TTF_RenderText_Solid(use, text, color);
    if (!rendered)
        return;
    // Text is drawn only when its bottom lies above the target's last row. A line that reaches or
    // passes the bottom is dropped with a warning, while the x position is not checked here.
    if (y + rendered->h < onto->h)
    {
        SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
        SDL_BlitSurface(rendered, nullptr, onto, &at);
    }
    else
    {
        ZUNO_LOG(WARNING) << "Warning: text doesn't fit into target area: " << text << std::endl;
    }
    // The rendered surface is freed whether or not it was drawn.
    SDL_FreeSurface(rendered);
}

SDL_Surface* SDLUserInterface::loadImage(const char* filename)
{
    return SDLPixels::loadImage(filename);
}

Uint32 SDLUserInterface::getPixel(SDL_Surface* surface, int x, int y)
{
    return SDLPixels::getPixel(surface, x, y);
}

SDL_Surface* SDLUserInterface::driverScreen()
{
    // The static helper finds the interface through the Zuno singleton and gives null when the
    // current interface is not this SDL one.
    SDLUserInterface* ui = dynamic_cast<SDLUserInterface*>(Zuno::instance()->getUserInterface());
    return ui ? ui->getScreen() : nullptr;
}

std::string SDLUserInterface::formatITLabel(int itlevel, int instances)
{
    char s[128];
    // Example: (3,1) gives "3 (1 instance)" and (3,2) gives "3 (2 instances)".
    std::snprintf(s, sizeof(s), "%d (%d instance%s", itlevel, instances, instances == 1 ? ")" : "s)");
    return s;
}

std::string SDLUserInterface::formatPopulation(long long population)
{
    char s[128];
    // Only values above a million are shortened, with integer division. 2500000 gives "2 M", but
    // exactly 1000000 prints in full.
    if (population > 1000000)
        std::snprintf(s, sizeof(s), "%lld M", population / 1000000);
    else
        std::snprintf(s, sizeof(s), "%lld", population);
    return s;
}

SDL_Surface* SDLUserInterface::setVideoMode(int width, int height, int bpp, Uint32 flags)
{
    return SDL_SetVideoMode(width, height, bpp, flags);
}

// This is called once, when the splash has loaded the pictures. The layout in initialize depends
// on these backgrounds for its sizes.
void SDLUserInterface::handOverImages()
{
    msgbox->setBackground(resources.take(SDLResources::IMAGE_MESSAGEBOX));
    newsbox->setBackground(resources.take(SDLResources::IMAGE_NEWSBOX));
    itlabel->setBackground(resources.take(SDLResources::IMAGE_COMPUTER_LABEL), false);
    weaponlabel->setBackground(resources.take(SDLResources::IMAGE_PLANE_LABEL), false);
    nukelabel->setBackground(resources.take(SDLResources::IMAGE_NUKE_LABEL), false);
    fullscreenbutton->setBackground(resources.take(SDLResources::IMAGE_FULLSCREEN), false);
    populationlabel->setBackground(resources.take(SDLResources::IMAGE_HUMAN_LABEL), false);
    helplabel->setBackground(resources.take(SDLResources::IMAGE_HELP_BUTTON), false);
    // Not one of the splash's pictures, so that its list of loading lines stays as it is; the label owns it.
    SDL_Surface* historybutton = IMG_Load(HISTORY_BUTTON_FILE);
    if (historybutton)
    {
        // The history picture is converted to the display's format with alpha, and the original is
        // freed. If loading or conversion fails, the label gets a null background.
        SDL_Surface* converted = SDL_DisplayFormatAlpha(historybutton);
        SDL_FreeSurface(historybutton);
        historybutton = converted;
    }
    historylabel->setBackground(historybutton, false);
    infobox->setBackground(resources.take(SDLResources::IMAGE_INFOBOX));
    countrypanel->setBackground(resources.take(SDLResources::IMAGE_PANEL));
}

void SDLUserInterface::handleEvent(const SDL_Event& ev)
{
    switch (ev.type)
    {
    case SDL_MOUSEMOTION:
        // The map is told whether the panel is open, so the pointer can be treated differently
        // while it is.
        map.pointerMoved(ev.motion.x, ev.motion.y, countrypanel->isActive());
        break;
    case SDL_MOUSEBUTTONDOWN:
        routeClick(ev.button.x, ev.button.y);
        break;
    case SDL_QUIT:
        commands.push(Config::COMMAND_QUIT);
        break;
    case SDL_KEYDOWN:
        handleKey(ev.key.keysym);
        break;
    default:
        break;
    }
}

void SDLUserInterface::routeClick(int px, int py)
{
    // The country is read before any control acts, so the panel opens on the country under the
    // pointer at the press.
    SDLCountry* pointed = map.pointedCountry();
    ZUNO_LOG(DEBUG) << "Country selected: " << (pointed ? pointed->getName() : "---") << " at " << px << ":"
                    << py << std::endl;
    // The controls act only for themselves: a press on them must not answer a pending
    // pick or open the panel on whatever country was highlighted last.
    if (clickControls(px, py))
        return;

    if (map.pickPending())
    {
        // A pending pick takes the press whether or not a country is under it.
        map.answerPick();
    }
    else if (!countrypanel->isActive())
    {
        // With the panel closed, a press on open map does nothing. A press on a country plays the
        // click sound and opens the panel.
        if (pointed)
        {
            if (audio)
                audio->playSound(IAudioManager::SoundClick, 1);
            countrypanel->show(pointed);
        }
    }
    else if (countrypanel->isInside(px, py))
    {
        countrypanel->click(px, py);
    }
    else
    {
        // A press outside an open panel closes it without acting on the map.
        countrypanel->hide();
    }
}

// The controls are tried in a fixed order, and the first one hit consumes the press.
bool SDLUserInterface::clickControls(int px, int py)
{
    if (speedbox->isInside(px, py))
    {
        speedbox->click(px, py);
        return true;
    }
    if (fullscreenbutton->isInside(px, py))
    {
        switchFullscreen();
        return true;
    }
    if (helplabel->isInside(px, py))
    {
        help();
        return true;
    }
    if (historylabel->isInside(px, py))
    {
        showHistory();
        return true;
    }
    return false;
}

void SDLUserInterface::handleKey(const SDL_keysym& key)
{
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    switch (key.sym)
    {
    case SDLK_f:
        switchFullscreen();
        break;
    case SDLK_0:
    case SDLK_p:
        speedbox->setSpeed(0);
        break;
    case SDLK_1:
        // Shift moves the three speed keys to indexes 4 to 6. For example, Shift+1 sends 4, which
        // means " 32000" in play and pace 1000 in a replay.
        speedbox->setSpeed(shift ? 4 : 1);
        break;
    case SDLK_2:
        speedbox->setSpeed(shift ? 5 : 2);
        break;
    case SDLK_3:
        speedbox->setSpeed(shift ? 6 : 3);
        break;
    case SDLK_ESCAPE:
        if (countrypanel->isActive())
            countrypanel->hide();
        break;
    case SDLK_e:
        if (audio)
            audio->enableSounds(!audio->isSoundEnabled());
        break;
    case SDLK_m:
        if (audio)
        {
            audio->enableMusic(!audio->isMusicEnabled());
            // Switching music on also starts playback. Switching it off only changes the setting.
            if (audio->isMusicEnabled())
                audio->play();
        }
        break;
    case SDLK_h:
    case SDLK_F1:
        help();
        break;
    case SDLK_g:
        showHistory();
        break;
    case SDLK_l:
        // parseCommand returning true marks a successful load. Only then are both boxes emptied,
        // so no messages from the replaced game remain, and any autosave notice is shown again.
        if (Zuno::instance()->parseCommand(Config::COMMAND_LOAD))
        {
            msgbox->clear();
            newsbox->clear();
            // Where the replaced game went stays in view.
            if (!Zuno::instance()->getAutosaveNotice().empty())
                message(Zuno::instance()->getAutosaveNotice());
        }
        break;
    case SDLK_s:
        Zuno::instance()->parseCommand(Config::COMMAND_SAVE);
        break;
    default:
        break;
    }
}

void SDLUserInterface::updateStatusLabels()
{
    if (!world)
        return;
    char s[128];
    std::snprintf(s, sizeof(s), "%d", world->getZunoNukeLevel());
    nukelabel->update(s);
    itlabel->update(formatITLabel(world->getZunoITLevel(), world->getTotalInstances()).c_str());
    std::snprintf(s, sizeof(s), "%d", world->getZunoWeaponLevel());
    weaponlabel->update(s);
    // The picture-only buttons are redrawn each frame here, with no text.
    fullscreenbutton->update(nullptr);
    helplabel->update(nullptr);
    historylabel->update(nullptr);
    populationlabel->update(formatPopulation(world->totalPopulation()).c_str());
}

// Every widget that keeps a surface is listed here, so a new widget must be added too or it will
// keep drawing on a freed surface after a mode switch.
void SDLUserInterface::repointScreen()
{
    map.setScreen(screen);
    msgbox->setScreen(screen);
    newsbox->setScreen(screen);
    calendar->setScreen(screen);
    itlabel->setScreen(screen);
    weaponlabel->setScreen(screen);
    nukelabel->setScreen(screen);
    fullscreenbutton->setScreen(screen);
    populationlabel->setScreen(screen);
    helplabel->setScreen(screen);
    historylabel->setScreen(screen);
    selectlabel->setScreen(screen);
    infobox->setScreen(screen);
    countrypanel->setScreen(screen);
    speedbox->setScreen(screen);
}

} // namespace ZUNO
