#include "UserInterface/SDL/SDLScreens.h"

#include "Config.h"
#include "IAudioManager.h"
#include "Logger.h"
#include "UserInterface/SDL/SDLColors.h"
#include "UserInterface/SDL/SDLHistoryScreen.h"
#include "UserInterface/SDL/SDLResources.h"
#include "UserInterface/SDL/SDLStopRequest.h"
#include "UserInterface/SDL/SDLStory.h"
#include "UserInterface/SDL/SDLTicks.h"
#include "UserInterface/SDL/SDLUserInterface.h"
#include "World.h"
#include "Zuno.h"

#include <SDL_image.h>

#include <cstdio>

namespace ZUNO
{

namespace
{
// The splash's pictures and the timings of the moments.
const char* const LOGO_FILE = "data/logo.png";
const char* const MARK_FILE = "data/qxlogo.png";
const Uint32 FADE_MSECS = 2000;
const Uint32 FADE_STEP_MSECS = 7;
const Uint32 SPLASH_HOLD_MSECS = 4000;
const Uint32 WAIT_STEP_MSECS = 50;
const Uint32 END_SCREEN_MIN_MSECS = 2000;
// The end screens' line under the headline, above the figures (the first at 150); their graphs start
// below the figures.
const int END_DETAIL_Y = 116;
const int END_GRAPHS_Y = 270;
} // namespace

SDLScreens::SDLScreens(SDLUserInterface& shellp, SDLResources& resourcesp, World* const& worldp)
    : shell(shellp), resources(resourcesp), world(worldp)
{
}

void SDLScreens::splash(const std::function<void()>& handOver)
{
    SDL_Surface* const screen = shell.getScreen();
    const Uint32 started = SDLTicks::now();
    int line = 0;
    resources.openFonts();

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
    {
        shell.writeText(10, 21 * line++, text.c_str(), SDLColors::green,
                        resources.getFont(SDLResources::FONTSMALL), logo ? logo : screen);
    };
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
    for (SDLResources::FontType type : {SDLResources::FONTSMALL, SDLResources::FONTLARGE})
    {
        const std::string name = SDLResources::fontName(type);
        progress(resources.getFont(type) ? name : "ERROR: Can't load " + name);
    }
    for (int slot = 0; slot < SDLResources::IMAGE_COUNT; ++slot)
    {
        ignoreOneEvent();
        const char* file = SDLResources::IMAGE_FILES[slot];
        const bool loaded = resources.load(static_cast<SDLResources::Picture>(slot));
        progress(loaded ? file : std::string("ERROR: Can't load ") + file);
        show();
    }
    handOver();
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
    while (SDLTicks::now() - started < SPLASH_HOLD_MSECS && !SDLStopRequest::requested())
        SDLTicks::delay(100);
    if (logo)
    {
        fadeLogo(logo, at, false);
        SDL_FreeSurface(logo);
    }
    // Keys pressed at the splash are not meant for the game (an H would open a second help).
    discardEvents();
}

void SDLScreens::fadeLogo(SDL_Surface* logo, const SDL_Rect& at, bool in)
{
    SDL_Surface* const screen = shell.getScreen();
    const Uint32 started = SDLTicks::now();
    for (Uint32 elapsed = 0; elapsed < FADE_MSECS && !SDLStopRequest::requested();
         elapsed = SDLTicks::now() - started)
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

void SDLScreens::help()
{
    // H pressed while the help opens reaches the frame below: one help at a time. Without a screen
    // (no video mode could be restored) the game is ending: nothing to show.
    if (inhelp || !shell.getScreen())
        return;
    inhelp = true;
    shell.startUpdate();
    shell.endUpdate();
    if (!storyshown)
    {
        showDescription();
        storyshown = true;
    }
    overPausedGame(
        [this]
        {
            SDL_Surface* const screen = shell.getScreen();
            if (SDL_Surface* help_screen = resources.picture(SDLResources::IMAGE_HELP))
            {
                SDL_Rect at = {0, 0, 0, 0};
                SDL_BlitSurface(help_screen, nullptr, screen, &at);
            }
            SDL_Flip(screen);
            discardEvents();
            waitForInput();
        });
    inhelp = false;
}

void SDLScreens::history()
{
    SDL_Surface* const screen = shell.getScreen();
    if (inhistory || !screen || !world)
        return;
    inhistory = true;
    overPausedGame(
        [this, screen]
        {
            SDLHistoryScreen view(resources.getFont(SDLResources::FONTSMALL),
                                  resources.getFont(SDLResources::FONTLARGE));
            view.layout({0, 0, static_cast<Uint16>(screen->w), static_cast<Uint16>(screen->h)}, true);
            view.run(screen, world->getHistory());
        });
    inhistory = false;
}

void SDLScreens::overPausedGame(const std::function<void()>& moment, const std::function<void()>& after)
{
    // A player who had paused finds the game still paused afterwards.
    const bool wasrunning = !world->isPaused();
    if (wasrunning)
        Zuno::instance()->parseCommand(Config::COMMAND_PAUSE);
    moment();
    // The world catches up with the time spent here before it runs on. The driver counts this update as
    // one of its frames', so that a recording holds it where it happened.
    Zuno::instance()->updateWorld();
    if (after)
        after();
    if (wasrunning)
        Zuno::instance()->parseCommand(Config::COMMAND_RESUME);
}

void SDLScreens::showDescription()
{
    if (!shell.getScreen())
        return;
    overPausedGame([this] { typeStory(); },
                   [this]
                   {
                       shell.startUpdate();
                       shell.endUpdate();
                   });
}

void SDLScreens::typeStory()
{
    SDL_Surface* const screen = shell.getScreen();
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
            shell.writeText(left + 20, top + row * 20, lines[next++], SDLColors::yellow,
                            resources.getFont(SDLResources::FONTSMALL), screen);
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
}

void SDLScreens::showScreen(const std::string& imagefile, const std::string& msg, const std::string& detail)
{
    SDL_Surface* const screen = shell.getScreen();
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
    shell.writeText(100, 80, msg.c_str(), SDLColors::yellow, resources.getFont(SDLResources::FONTLARGE),
                    screen);
    // Between the headline and the figures, in the figures' size.
    if (!detail.empty())
        shell.writeText(100, END_DETAIL_Y, detail.c_str(), SDLColors::white,
                        resources.getFont(SDLResources::FONTSMALL), screen);
    const std::vector<std::string> lines = endStatistics(world);
    for (size_t row = 1; row <= lines.size(); ++row)
        shell.writeText(100, static_cast<int>(120 + 30 * row), lines[row - 1].c_str(), SDLColors::green,
                        resources.getFont(SDLResources::FONTSMALL), screen);
    // The story of the game below the figures, which keep their places.
    if (world && screen->h > END_GRAPHS_Y + 200)
    {
        SDLHistoryScreen graphs(resources.getFont(SDLResources::FONTSMALL),
                                resources.getFont(SDLResources::FONTLARGE));
        graphs.layout(
            {0, END_GRAPHS_Y, static_cast<Uint16>(screen->w), static_cast<Uint16>(screen->h - END_GRAPHS_Y)},
            false);
        graphs.draw(screen, world->getHistory());
    }
    SDL_Flip(screen);
    // Only what was pending before the screen showed is dropped: a key pressed during the first
    // two seconds ends the screen as soon as they are over.
    discardEvents();
    SDLTicks::delay(END_SCREEN_MIN_MSECS);
    waitForInput();
}

std::vector<std::string> SDLScreens::endStatistics(const World* w)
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
    // A share killed below zero would read as nonsense: mankind grew, and the line says so.
    const int rate = w->calcExtinctionRate();
    if (rate >= 0)
        std::snprintf(s, sizeof(s), "Extinction: %d %%", rate);
    else
        std::snprintf(s, sizeof(s), "Extinction: 0 %% (mankind grew by %d %%)", -rate);
    lines.push_back(s);
    return lines;
}

void SDLScreens::discardEvents()
{
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
    {
    }
}

void SDLScreens::ignoreOneEvent()
{
    SDL_Event ev;
    SDL_PollEvent(&ev);
}

bool SDLScreens::inputEndsWait()
{
    bool ended = false;
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
        if (ev.type == SDL_KEYDOWN || ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_QUIT)
            ended = true;
    return ended || SDLStopRequest::requested();
}

void SDLScreens::waitForInput()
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
