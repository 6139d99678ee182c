#include "UserInterface/SDL/SDLUserInterface.h"

#include "Config.h"
#include "Country.h"
#include "IAudioManager.h"
#include "Logger.h"
#include "Missile.h"
#include "Profiler.h"
#include "Transit.h"
#include "UserInterface/SDL/SDLCalendar.h"
#include "UserInterface/SDL/SDLColors.h"
#include "UserInterface/SDL/SDLCountry.h"
#include "UserInterface/SDL/SDLCountryInfo.h"
#include "UserInterface/SDL/SDLCountryPanel.h"
#include "UserInterface/SDL/SDLData.h"
#include "UserInterface/SDL/SDLFpsCounter.h"
#include "UserInterface/SDL/SDLLabel.h"
#include "UserInterface/SDL/SDLMessageBox.h"
#include "UserInterface/SDL/SDLPixels.h"
#include "UserInterface/SDL/SDLSpeedBox.h"
#include "UserInterface/SDL/SDLStory.h"
#include "UserInterface/SDL/SDLTicks.h"
#include "World.h"
#include "Zuno.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace ZUNO
{

namespace
{
const char* const FONT_FILE = "data/FreeSans.ttf";
const int FONT_SMALL_SIZE = 14;
const int FONT_LARGE_SIZE = 24;
// Height of the strip at the bottom that holds the message and news boxes.
const int BOTTOM_STRIP = 110;

// The full-screen moments.
const char* const LOGO_FILE = "data/logo.png";
const char* const MARK_FILE = "data/qxlogo.png";
const Uint32 FADE_MSECS = 2000;
const Uint32 FADE_STEP_MSECS = 7;
const Uint32 SPLASH_HOLD_MSECS = 4000;
const Uint32 WAIT_STEP_MSECS = 50;
const Uint32 END_SCREEN_MIN_MSECS = 2000;
} // namespace

const char* const SDLUserInterface::IMAGE_FILES[IMAGE_COUNT] = {
    "data/map_black.png",    "data/zuno-help.png",   "data/map-mask.png",       "data/nuke_small.png",
    "data/cloud.png",        "data/nuke_neon.png",   "data/human.png",          "data/plane.png",
    "data/fullscreen.png",   "data/computer.png",    "data/help.png",           "data/messagebox.png",
    "data/newsbox.png",      "data/plane_small.png", "data/computer_small.png", "data/infobox.png",
    "data/countrypanel.png", "data/zuno_small.png",
};

SDLUserInterface::SDLUserInterface(SDL_Surface* screenp) : screen(screenp)
{
    world = Zuno::instance()->getWorld();
    msgbox = new SDLMessageBox();
    newsbox = new SDLMessageBox();
    calendar = new SDLCalendar();
    itlabel = new SDLLabel();
    weaponlabel = new SDLLabel();
    nukelabel = new SDLLabel();
    populationlabel = new SDLLabel();
    helplabel = new SDLLabel();
    infobox = new SDLCountryInfo();
    fpscount = new SDLFpsCounter();
    countrypanel = new SDLCountryPanel();
    speedbox = new SDLSpeedBox();
    selectlabel = new SDLLabel();
    fullscreenbutton = new SDLLabel();
    splash();
}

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
    SDL_Surface* owned[] = {background, help_screen, worldmask,        icon_zuno_small,
                            icon_nuke,  icon_cloud,  icon_plane_small, icon_computer_small};
    for (SDL_Surface* surface : owned)
        if (surface)
            SDL_FreeSurface(surface);
    if (font_small)
        TTF_CloseFont(font_small);
    if (font_large)
        TTF_CloseFont(font_large);
    delete infobox;
    delete fpscount;
    delete countrypanel;
    delete speedbox;
    delete selectlabel;
    delete fullscreenbutton;
}

void SDLUserInterface::initialize()
{
    world = Zuno::instance()->getWorld();
    if (!world)
        return;

    for (int row = 0; SDLData[row][CCODE][0] != '\0'; ++row)
    {
        SDLCountry* country = dynamic_cast<SDLCountry*>(world->getCountry(SDLData[row][CCODE]));
        if (!country)
            continue;
        country->setCenter(std::atoi(SDLData[row][CX]), std::atoi(SDLData[row][CY]));
        country->setColorCode(static_cast<Uint32>(std::strtoul(SDLData[row][CCOLOR], nullptr, 16)));
    }
    countries.clear();
    for (const auto& entry : world->getCountryList())
    {
        SDLCountry* country = dynamic_cast<SDLCountry*>(entry.second);
        if (!country)
            continue;
        countries[country->getColorCode()] = country;
        country->loadImage();
    }
    // No pick is pending at the start.
    userselect = countries.empty() ? nullptr : countries.begin()->second;

    int sw = screen ? screen->w : 0;
    int sh = screen ? screen->h : 0;
    int itw = itlabel->getBackgroundWidth();
    int ith = itlabel->getBackgroundHeight();

    calendar->initialize(sw - 10, 10, font_small);
    calendar->setAlign(SDLLabel::RIGHT, SDLLabel::TOP);
    msgbox->initialize(10, sh - BOTTOM_STRIP, font_small);
    newsbox->initialize(sw - 10 - newsbox->getBackgroundWidth(), sh - BOTTOM_STRIP, font_small);
    itlabel->initialize(itw / 5, ith / 5, font_large);
    itlabel->setOffset(itw * 12 / 10, 5);
    weaponlabel->initialize(itw / 5, ith * 14 / 10, font_large);
    weaponlabel->setOffset(weaponlabel->getBackgroundWidth() * 12 / 10, 5);
    nukelabel->initialize(nukelabel->getBackgroundWidth() / 5, ith * 26 / 10, font_large);
    nukelabel->setOffset(nukelabel->getBackgroundWidth() * 12 / 10, 8);
    populationlabel->initialize(populationlabel->getBackgroundWidth() / 5 + 10, ith * 42 / 10, font_large);
    populationlabel->setOffset(populationlabel->getBackgroundWidth() * 12 / 10, 8);
    selectlabel->initialize(sw / 2, 0, font_large);
    selectlabel->setAlign(SDLLabel::CENTER, SDLLabel::TOP);
    infobox->initialize(10, sh - 120 - infobox->getBackgroundHeight(), font_small);
    countrypanel->initialize(sw / 2 - countrypanel->getBackgroundWidth() / 2,
                             sh / 2 - countrypanel->getBackgroundHeight() / 2, font_small);
    speedbox->initialize(sw * 85 / 100, 40);
    fullscreenbutton->initialize(sw - fullscreenbutton->getBackgroundWidth(), 100, font_small);
    helplabel->initialize(sw - helplabel->getBackgroundWidth(), 160, font_small);
    // These texts lie straight on the map.
    for (SDLLabel* label :
         {static_cast<SDLLabel*>(calendar), itlabel, weaponlabel, nukelabel, populationlabel, selectlabel})
        label->setShadow(true);
}

void SDLUserInterface::startUpdate()
{
    SDL_Delay(1);
    if (screen)
    {
        SDL_FillRect(screen, nullptr, 0);
        if (background)
        {
            SDL_Rect at = {static_cast<Sint16>((screen->w - background->w) / 2),
                           static_cast<Sint16>((screen->h - background->h) / 2), 0, 0};
            SDL_BlitSurface(background, nullptr, screen, &at);
        }
    }
    for (const auto& entry : countries)
        entry.second->preupdate();
}

void SDLUserInterface::endUpdate()
{
#ifdef PROFILING
    Profiler profiler("SDLUserInterface::endUpdate()", false);
#endif
    if (!audiofetched)
    {
        audio = Zuno::instance()->getAudioManager();
        audiofetched = true;
    }
    // The mixer's notes (finished sounds, the end of a track) are acted on here, on the game thread.
    if (audio)
        audio->update();
    drawWars();
    drawTransits();
    if (lastselectedcountry)
        lastselectedcountry->drawMask();

    {
#ifdef PROFILING
        Profiler events("SDLUserInterface::endUpdate -> Event handlers", false);
#endif
        SDL_Event ev;
        while (SDL_PollEvent(&ev))
            handleEvent(ev);
    }
    {
#ifdef PROFILING
        Profiler fps("SDLUserInterface::endUpdate -> FPS counter", false);
#endif
        char s[9];
        std::snprintf(s, sizeof(s), "%d", fpscount->update());
        writeText(0, 0, s, SDLColors::white, font_small, screen);
    }
    {
#ifdef PROFILING
        Profiler elements("SDLUserInterface::endUpdate -> updating screen elements", false);
#endif
        if (lastselectedcountry)
            infobox->update(lastselectedcountry);
        msgbox->update();
        newsbox->update();
        calendar->update();
        updateStatusLabels();
        if (!userselect)
            selectlabel->update(selectmessage.c_str());
        if (countrypanel->isActive())
            countrypanel->update();
        speedbox->update();
    }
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
    if (!world || world->getCountryList().empty())
        return nullptr;
    const auto& list = world->getCountryList();
    int index = std::rand() % static_cast<int>(list.size());
    auto it = list.begin();
    std::advance(it, index);
    return it->second;
}

void SDLUserInterface::help()
{
    // H pressed while the help opens reaches the frame below: one help at a time. Without a screen
    // (no video mode could be restored) the game is ending: nothing to show.
    if (inhelp || !screen)
        return;
    inhelp = true;
    startUpdate();
    endUpdate();
    if (!storyshown)
    {
        showDescription();
        storyshown = true;
    }
    // A player who had paused finds the game still paused after reading the help.
    const bool wasrunning = !world->isPaused();
    if (wasrunning)
        Zuno::instance()->parseCommand(Config::COMMAND_PAUSE);
    if (help_screen)
    {
        SDL_Rect at = {0, 0, 0, 0};
        SDL_BlitSurface(help_screen, nullptr, screen, &at);
    }
    SDL_Flip(screen);
    discardEvents();
    waitForInput();
    world->update();
    if (wasrunning)
        Zuno::instance()->parseCommand(Config::COMMAND_RESUME);
    inhelp = false;
}

void SDLUserInterface::armageddon()
{
    showScreen("", "ARMAGEDDON!");
    commands.push(Config::COMMAND_QUIT);
}

void SDLUserInterface::gameOver()
{
    showScreen("", "You have been destroyed, GAME OVER!");
}

void SDLUserInterface::win()
{
    showScreen("", "All humans are dead, YOU WIN!");
}

void SDLUserInterface::showDescription()
{
    if (!screen)
        return;
    const bool wasrunning = !world->isPaused();
    if (wasrunning)
        Zuno::instance()->parseCommand(Config::COMMAND_PAUSE);
    discardEvents();
    const std::vector<const char*>& lines = SDLStory::lines();

    const int left = screen->w / 6;
    const int top = screen->h / 6;
    SDL_Rect veilrect = {static_cast<Sint16>(left), static_cast<Sint16>(top), 0, 0};
    const SDL_PixelFormat* f = screen->format;
    SDL_Surface* veil = SDL_CreateRGBSurface(SDL_SWSURFACE, screen->w * 4 / 6, screen->h * 4 / 6,
                                             f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (veil)
    {
        SDL_FillRect(veil, nullptr, SDL_MapRGB(veil->format, 0, 0, 0));
        SDL_SetAlpha(veil, SDL_SRCALPHA, 192);
        SDL_BlitSurface(veil, nullptr, screen, &veilrect);
        veilrect.w = static_cast<Uint16>(veil->w);
        veilrect.h = static_cast<Uint16>(veil->h);
    }

    // One line per pass until the player presses something; an early press leaves the rest unwritten.
    size_t next = 0;
    int row = 1;
    bool ended = false;
    while (!ended)
    {
        ended = inputEndsWait();
        SDL_UpdateRect(screen, 0, 0, 0, 0);
        if (next < lines.size())
        {
            writeText(left + 20, top + row * 20, lines[next++], SDLColors::yellow, font_small, screen);
            ++row;
            SDL_UpdateRect(screen, veilrect.x, veilrect.y, veilrect.w, veilrect.h);
        }
        if (!ended)
        {
            SDLTicks::delay(WAIT_STEP_MSECS);
            if (IAudioManager* sound = Zuno::instance()->getAudioManager())
                sound->update();
        }
    }

    if (veil)
        SDL_FreeSurface(veil);
    world->update();
    startUpdate();
    endUpdate();
    if (wasrunning)
        Zuno::instance()->parseCommand(Config::COMMAND_RESUME);
}

void SDLUserInterface::showScreen(const std::string& imagefile, const std::string& msg)
{
    // Nothing to draw on and nobody to wait for.
    if (!screen)
        return;
    SDL_FillRect(screen, nullptr, 0);
    if (!imagefile.empty())
    {
        if (SDL_Surface* picture = IMG_Load(imagefile.c_str()))
        {
            SDL_Rect at = {0, 0, 0, 0};
            SDL_BlitSurface(picture, nullptr, screen, &at);
            SDL_FreeSurface(picture);
        }
    }
    if (IAudioManager* sound = Zuno::instance()->getAudioManager())
        sound->stopSounds();
    writeText(100, 80, msg.c_str(), SDLColors::yellow, font_large, screen);
    const std::vector<std::string> lines = endStatistics(world);
    for (size_t row = 1; row <= lines.size(); ++row)
        writeText(100, static_cast<int>(120 + 30 * row), lines[row - 1].c_str(), SDLColors::green, font_small,
                  screen);
    SDL_Flip(screen);
    // Only what was pending before the screen showed is dropped: a key pressed during the first
    // two seconds ends the screen as soon as they are over.
    discardEvents();
    SDLTicks::delay(END_SCREEN_MIN_MSECS);
    waitForInput();
}

std::vector<std::string> SDLUserInterface::endStatistics(const World* w)
{
    char s[1024];
    std::vector<std::string> lines;
    lines.push_back(w->getDate());
    // From the calendar: the clock's ticks per hour change with every change of speed.
    const long long elapsed = w->getWorldTime() - Config::START_DATE;
    std::snprintf(s, sizeof(s), "Elapsed time: %lld days, %lld hours", elapsed / 86400,
                  elapsed % 86400 / 3600);
    lines.push_back(s);
    const long long p = w->totalPopulation();
    std::snprintf(s, sizeof(s), "Total population: %lld M (%lld)", p / 1000000, p);
    lines.push_back(s);
    std::snprintf(s, sizeof(s), "Extinction: %d %%", w->calcExtinctionRate());
    lines.push_back(s);
    return lines;
}

void SDLUserInterface::selectCountry(const std::string& msg)
{
    selectmessage = msg;
    userselect = nullptr;
}

Country* SDLUserInterface::selectedCountry() const
{
    return userselect;
}

void SDLUserInterface::switchFullscreen()
{
    if (!screen)
        return;
    const int width = screen->w;
    const int height = screen->h;
    const int bpp = screen->format->BitsPerPixel;
    const Uint32 flags = screen->flags;
    const Uint32 wanted = flags ^ SDL_FULLSCREEN;

    SDL_Surface* next = setVideoMode(width, height, bpp, wanted);
    if (!next)
    {
        // The old surface is gone once SDL has tried: go back to the mode that worked.
        ZUNO_LOG(ERROR) << "ERROR: Can't switch to " << ((wanted & SDL_FULLSCREEN) ? "full screen" : "window")
                        << " mode " << width << "x" << height << "/" << bpp << ": " << SDL_GetError()
                        << std::endl;
        next = setVideoMode(width, height, bpp, flags);
        if (!next)
        {
            ZUNO_LOG(ERROR) << "ERROR: Can't restore video mode " << width << "x" << height << "/" << bpp
                            << ": " << SDL_GetError() << std::endl;
            // Nothing left to draw on: end the game the ordinary way.
            commands.push(Config::COMMAND_QUIT);
        }
    }
    screen = next;
    repointScreen();
}

SDL_Surface* SDLUserInterface::getScreen() const
{
    return screen;
}

SDL_Surface* SDLUserInterface::getIcon(IconType type) const
{
    switch (type)
    {
    case ZUNO:
        return icon_zuno_small;
    case PLANE:
        return icon_plane_small;
    case COMPUTER:
        return icon_computer_small;
    case NUKE:
        return icon_nuke;
    case CLOUD:
        return icon_cloud;
    }
    return nullptr;
}

TTF_Font* SDLUserInterface::getFont(FontType type) const
{
    switch (type)
    {
    case FONTSMALL:
        return font_small;
    case FONTLARGE:
        return font_large;
    }
    return nullptr;
}

void SDLUserInterface::writeText(int x, int y, const char* text, SDL_Color color, TTF_Font* font,
                                 SDL_Surface* target)
{
    if (!text || text[0] == '\0')
        return;
    TTF_Font* use = font ? font : font_small;
    SDL_Surface* onto = target ? target : screen;
    // No font or no surface: nothing can be drawn, and SDL_ttf must not see a null font.
    if (!use || !onto)
        return;
    SDL_Surface* rendered = TTF_RenderText_Solid(use, text, color);
    if (!rendered)
        return;
    if (y + rendered->h < onto->h)
    {
        SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
        SDL_BlitSurface(rendered, nullptr, onto, &at);
    }
    else
    {
        ZUNO_LOG(WARNING) << "Warning: text doesn't fit into target area: " << text << std::endl;
    }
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
    SDLUserInterface* ui = dynamic_cast<SDLUserInterface*>(Zuno::instance()->getUserInterface());
    return ui ? ui->getScreen() : nullptr;
}

std::string SDLUserInterface::formatITLabel(int itlevel, int instances)
{
    char s[128];
    std::snprintf(s, sizeof(s), "%d (%d instance%s", itlevel, instances, instances == 1 ? ")" : "s)");
    return s;
}

std::string SDLUserInterface::formatPopulation(long long population)
{
    char s[128];
    if (population > 1000000)
        std::snprintf(s, sizeof(s), "%lld M", population / 1000000);
    else
        std::snprintf(s, sizeof(s), "%lld", population);
    return s;
}

SDLCountry* SDLUserInterface::getCountryByColor(Uint32 color) const
{
    auto it = countries.find(color);
    return it == countries.end() ? nullptr : it->second;
}

long SDLUserInterface::maskColorAt(int px, int py) const
{
    if (!screen || !background || !worldmask)
        return -1;
    int mx = px - (screen->w - background->w) / 2;
    int my = py - (screen->h - background->h) / 2;
    if (!(0 < mx && mx < worldmask->w && 0 < my && my < worldmask->h))
        return -1;
    return maskColor(worldmask, mx, my);
}

Uint32 SDLUserInterface::maskColor(SDL_Surface* mask, int x, int y)
{
    if (!mask)
        return 0;
    // Through the mask's own format: the raw bytes read as 0xRRGGBB only for one byte order.
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(SDLPixels::getPixel(mask, x, y), mask->format, &r, &g, &b);
    return static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 | b;
}

SDL_Surface* SDLUserInterface::setVideoMode(int width, int height, int bpp, Uint32 flags)
{
    return SDL_SetVideoMode(width, height, bpp, flags);
}

void SDLUserInterface::splash()
{
    const Uint32 started = SDLTicks::now();
    int line = 0;
    openFonts();

    SDL_Surface* logo = nullptr;
    if (SDL_Surface* loaded = IMG_Load(LOGO_FILE))
    {
        logo = SDL_DisplayFormat(loaded);
        SDL_FreeSurface(loaded);
    }
    if (!logo)
        ZUNO_LOG(ERROR) << "ERROR: Can't load logo image: " << LOGO_FILE << std::endl;
    SDL_Rect at = {0, 0, 0, 0};
    if (logo)
    {
        at.x = static_cast<Sint16>((screen->w - logo->w) / 2);
        at.y = static_cast<Sint16>((screen->h - logo->h) / 2);
        fadeLogo(logo, at, true);
    }

    // One green line per resource as it loads, on the logo (on the screen without one).
    auto progress = [&](const std::string& text)
    { writeText(10, 21 * line++, text.c_str(), SDLColors::green, font_small, logo ? logo : screen); };
    auto show = [&]()
    {
        if (logo)
        {
            SDL_Rect where = at;
            SDL_BlitSurface(logo, nullptr, screen, &where);
        }
        SDL_Flip(screen);
    };
    progress(logo ? LOGO_FILE : std::string("ERROR: Can't load ") + LOGO_FILE);
    const std::string fonts[2] = {std::string(FONT_FILE) + " small", std::string(FONT_FILE) + " large"};
    progress(font_small ? fonts[0] : "ERROR: Can't load " + fonts[0]);
    progress(font_large ? fonts[1] : "ERROR: Can't load " + fonts[1]);
    for (int slot = 0; slot < IMAGE_COUNT; ++slot)
    {
        ignoreOneEvent();
        const bool loaded = loadImageSlot(slot);
        progress(loaded ? IMAGE_FILES[slot] : std::string("ERROR: Can't load ") + IMAGE_FILES[slot]);
        show();
    }
    handOverImages();
    progress("resources loaded");

    // The maker's mark in the logo's top-right corner; silently left out when missing.
    if (SDL_Surface* mark = IMG_Load(MARK_FILE))
    {
        if (logo)
        {
            SDL_Rect corner = {static_cast<Sint16>(logo->w - mark->w), 0, 0, 0};
            SDL_BlitSurface(mark, nullptr, logo, &corner);
        }
        SDL_FreeSurface(mark);
    }
    show();

    // Whatever the player presses, the logo stays until 4 seconds after the start.
    while (SDLTicks::now() - started < SPLASH_HOLD_MSECS)
        SDLTicks::delay(100);
    if (logo)
    {
        fadeLogo(logo, at, false);
        SDL_FreeSurface(logo);
    }
    // Keys pressed at the splash are not meant for the game (an H would open a second help).
    discardEvents();
}

void SDLUserInterface::fadeLogo(SDL_Surface* logo, const SDL_Rect& at, bool in)
{
    const Uint32 started = SDLTicks::now();
    for (Uint32 elapsed = 0; elapsed < FADE_MSECS; elapsed = SDLTicks::now() - started)
    {
        ignoreOneEvent();
        SDL_FillRect(screen, nullptr, 0);
        const Uint32 alpha = elapsed * 255 / FADE_MSECS;
        SDL_SetAlpha(logo, SDL_SRCALPHA, static_cast<Uint8>(in ? alpha % 256 : 255 - alpha));
        SDL_Rect where = at;
        SDL_BlitSurface(logo, nullptr, screen, &where);
        SDL_Flip(screen);
        SDLTicks::delay(FADE_STEP_MSECS);
    }
    // The last step stops just short of full strength; the held logo shows at full strength.
    if (in)
        SDL_SetAlpha(logo, 0, SDL_ALPHA_OPAQUE);
}

void SDLUserInterface::openFonts()
{
    const std::string smalldesc = std::string(FONT_FILE) + " small";
    const std::string largedesc = std::string(FONT_FILE) + " large";
    font_small = TTF_OpenFont(FONT_FILE, FONT_SMALL_SIZE);
    if (font_small)
        ZUNO_LOG(VERBOSE) << "Font loaded from " << smalldesc << std::endl;
    else
        ZUNO_LOG(ERROR) << "ERROR: Can't load font from " << smalldesc << std::endl;
    font_large = TTF_OpenFont(FONT_FILE, FONT_LARGE_SIZE);
    if (font_large)
        ZUNO_LOG(VERBOSE) << "Font loaded from " << largedesc << std::endl;
    else
        ZUNO_LOG(ERROR) << "ERROR: Can't load font from " << largedesc << std::endl;
}

bool SDLUserInterface::loadImageSlot(int slot)
{
    images[slot] = SDLPixels::loadImage(IMAGE_FILES[slot]);
    if (images[slot])
        ZUNO_LOG(VERBOSE) << IMAGE_FILES[slot] << " loaded" << std::endl;
    return images[slot] != nullptr;
}

void SDLUserInterface::handOverImages()
{
    background = images[IMAGE_MAP];
    help_screen = images[IMAGE_HELP];
    worldmask = images[IMAGE_MASK];
    icon_nuke = images[IMAGE_NUKE];
    icon_cloud = images[IMAGE_CLOUD];
    icon_plane_small = images[IMAGE_PLANE_SMALL];
    icon_computer_small = images[IMAGE_COMPUTER_SMALL];
    icon_zuno_small = images[IMAGE_ZUNO_SMALL];
    msgbox->setBackground(images[IMAGE_MESSAGEBOX]);
    newsbox->setBackground(images[IMAGE_NEWSBOX]);
    itlabel->setBackground(images[IMAGE_COMPUTER_LABEL], false);
    weaponlabel->setBackground(images[IMAGE_PLANE_LABEL], false);
    nukelabel->setBackground(images[IMAGE_NUKE_LABEL], false);
    fullscreenbutton->setBackground(images[IMAGE_FULLSCREEN], false);
    populationlabel->setBackground(images[IMAGE_HUMAN_LABEL], false);
    helplabel->setBackground(images[IMAGE_HELP_BUTTON], false);
    infobox->setBackground(images[IMAGE_INFOBOX]);
    countrypanel->setBackground(images[IMAGE_PANEL]);
    // Every picture now has its owner.
    for (SDL_Surface*& image : images)
        image = nullptr;
}

void SDLUserInterface::handleEvent(const SDL_Event& ev)
{
    switch (ev.type)
    {
    case SDL_MOUSEMOTION:
        trackPointer(ev.motion.x, ev.motion.y);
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

void SDLUserInterface::trackPointer(int px, int py)
{
    long color = maskColorAt(px, py);
    if (color < 0)
        return;
    SDLCountry* hovered = getCountryByColor(static_cast<Uint32>(color));
    bool pending = userselect == nullptr;
    if ((!countrypanel->isActive() || pending) && hovered != lastselectedcountry)
    {
        if (pending && !preselect)
            preselect = lastselectedcountry;
        lastselectedcountry = hovered;
    }
}

void SDLUserInterface::routeClick(int px, int py)
{
    ZUNO_LOG(DEBUG) << "Country selected: " << (lastselectedcountry ? lastselectedcountry->getName() : "---")
                    << " at " << px << ":" << py << std::endl;
    // The controls act only for themselves: a press on them must not answer a pending
    // pick or open the panel on whatever country was highlighted last.
    if (clickControls(px, py))
        return;

    if (!userselect)
    {
        if (lastselectedcountry)
            userselect = lastselectedcountry;
        lastselectedcountry = preselect;
        preselect = nullptr;
    }
    else if (!countrypanel->isActive())
    {
        if (lastselectedcountry)
        {
            if (audio)
                audio->playSound(IAudioManager::SoundClick, 1);
            countrypanel->show(lastselectedcountry);
        }
    }
    else if (countrypanel->isInside(px, py))
    {
        countrypanel->click(px, py);
    }
    else
    {
        countrypanel->hide();
    }
}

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
            if (audio->isMusicEnabled())
                audio->play();
        }
        break;
    case SDLK_h:
    case SDLK_F1:
        help();
        break;
    case SDLK_l:
        if (Zuno::instance()->parseCommand(Config::COMMAND_LOAD))
        {
            msgbox->clear();
            newsbox->clear();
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
    fullscreenbutton->update(nullptr);
    helplabel->update(nullptr);
    populationlabel->update(formatPopulation(world->totalPopulation()).c_str());
}

void SDLUserInterface::repointScreen()
{
    for (const auto& entry : countries)
        entry.second->setScreen(screen);
    msgbox->setScreen(screen);
    newsbox->setScreen(screen);
    calendar->setScreen(screen);
    itlabel->setScreen(screen);
    weaponlabel->setScreen(screen);
    nukelabel->setScreen(screen);
    fullscreenbutton->setScreen(screen);
    populationlabel->setScreen(screen);
    helplabel->setScreen(screen);
    selectlabel->setScreen(screen);
    infobox->setScreen(screen);
    countrypanel->setScreen(screen);
    speedbox->setScreen(screen);
}

void SDLUserInterface::drawWars()
{
    // In step with the blinking gauges: shown for half a second, hidden for the next.
    if (!screen || SDLTicks::isBlinkHidden())
        return;
    const Uint32 red = SDLColors::Color2Uint(SDLColors::red);
    for (const auto& entry : countries)
    {
        SDLCountry* country = entry.second;
        if (!country->isOnMap())
            continue;
        // A war known to both sides is drawn from both ends.
        for (Country* other : country->getWars())
        {
            // A save may name a country that has no place on the map (or none at all): nothing to join.
            SDLCountry* enemy = dynamic_cast<SDLCountry*>(other);
            if (!enemy || !enemy->isOnMap())
                continue;
            SDLPixels::drawLine(screen, country->getCenterX(), country->getCenterY(), enemy->getCenterX(),
                                enemy->getCenterY(), red);
        }
    }
}

void SDLUserInterface::drawTransits()
{
    if (!screen || !world)
        return;
    const long long now = world->getTime();
    for (Transit* transit : world->getTransits())
    {
        int x = 0;
        int y = 0;
        if (!transitPosition(*transit, now, x, y))
            continue;
        const SDL_Color color = transit->owner == Transit::ZUNO ? SDLColors::white : SDLColors::red;
        SDLPixels::drawBox(screen, x, y, SDLColors::Color2Uint(color), transit->amount, 4);
    }
    for (Missile* missile : world->getMissiles())
    {
        int x = 0;
        int y = 0;
        if (!transitPosition(*missile, now, x, y))
            continue;
        const SDL_Color color = missile->owner == Transit::ZUNO ? SDLColors::yellow : SDLColors::green;
        SDLPixels::drawBox(screen, x, y, SDLColors::Color2Uint(color), missile->amount, 4);
        // The warhead sits with its bottom-right corner on the box.
        if (icon_nuke)
        {
            SDL_Rect at = {static_cast<Sint16>(x - icon_nuke->w), static_cast<Sint16>(y - icon_nuke->h), 0,
                           0};
            SDL_BlitSurface(icon_nuke, nullptr, screen, &at);
        }
    }
}

bool SDLUserInterface::transitPosition(const Transit& transit, long long now, int& x, int& y)
{
    // A save may name countries that do not exist or have no place on the map.
    const SDLCountry* from = dynamic_cast<const SDLCountry*>(transit.from);
    const SDLCountry* to = dynamic_cast<const SDLCountry*>(transit.to);
    if (!from || !to || !from->isOnMap() || !to->isOnMap())
        return false;
    const long long x1 = from->getCenterX();
    const long long y1 = from->getCenterY();
    const long long x2 = to->getCenterX();
    const long long y2 = to->getCenterY();
    const long long duration = transit.endtimestamp - transit.starttimestamp;
    // A loaded transit may take no time at all (it is then already there) or be read before its start
    // or after its end: keep it on its way between the two countries.
    if (duration <= 0)
    {
        x = static_cast<int>(x2);
        y = static_cast<int>(y2);
        return true;
    }
    const long long elapsed = std::min(std::max(now - transit.starttimestamp, 0LL), duration);
    x = static_cast<int>(x1 + (x2 - x1) * elapsed / duration);
    y = static_cast<int>(y1 + (y2 - y1) * elapsed / duration);
    return true;
}

void SDLUserInterface::discardEvents()
{
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
    {
    }
}

void SDLUserInterface::ignoreOneEvent()
{
    SDL_Event ev;
    SDL_PollEvent(&ev);
}

bool SDLUserInterface::inputEndsWait()
{
    bool ended = false;
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
        if (ev.type == SDL_KEYDOWN || ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_QUIT)
            ended = true;
    return ended;
}

void SDLUserInterface::waitForInput()
{
    do
    {
        SDLTicks::delay(WAIT_STEP_MSECS);
        // The music goes on while the player reads.
        if (IAudioManager* sound = Zuno::instance()->getAudioManager())
            sound->update();
    } while (!inputEndsWait());
}

} // namespace ZUNO
