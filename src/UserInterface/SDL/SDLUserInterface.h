#pragma once

#include "IUserInterface.h"
#include "UserInterface/SDL/SDLMapView.h"
#include "UserInterface/SDL/SDLResources.h"
#include "UserInterface/SDL/SDLScreens.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <vector>

namespace ZUNO
{

class Country;
class IAudioManager;
class SDLCalendar;
class SDLCountry;
class SDLCountryInfo;
class SDLCountryPanel;
class SDLFpsCounter;
class SDLLabel;
class SDLMessageBox;
class SDLSpeedBox;

// The graphical shell: owns the window surface and every widget, with the fonts and pictures
// (SDLResources), the map view (SDLMapView) and the full-screen moments (SDLScreens). It draws a frame
// around each world update and routes mouse and keys: what they ask for runs at once through the
// driver's interpreter; only the end of the game is queued.
class SDLUserInterface : public IUserInterface
{
public:
    // The icons and fonts of SDLResources, by the names the widgets use.
    using IconType = SDLResources::IconType;
    using FontType = SDLResources::FontType;
    static constexpr IconType ZUNO = SDLResources::ZUNO;
    static constexpr IconType PLANE = SDLResources::PLANE;
    static constexpr IconType COMPUTER = SDLResources::COMPUTER;
    static constexpr IconType NUKE = SDLResources::NUKE;
    static constexpr IconType CLOUD = SDLResources::CLOUD;
    static constexpr FontType FONTSMALL = SDLResources::FONTSMALL;
    static constexpr FontType FONTLARGE = SDLResources::FONTLARGE;

    explicit SDLUserInterface(SDL_Surface* screen);
    ~SDLUserInterface() override;
    SDLUserInterface(const SDLUserInterface&) = delete;
    SDLUserInterface& operator=(const SDLUserInterface&) = delete;

    // The two halves of a frame, around the world update.
    void startUpdate() override;
    void endUpdate() override;
    // Binds the map to the world and lays the window out.
    void initialize() override;
    // "NEWS:" after a country code goes to the news box, everything else to the message box.
    void message(const std::string& msg) override;
    Country* getStartingCountry() override;
    // The full-screen moments (see SDLScreens): the help over a paused game, the first time after the
    // story; the end screens, a headline and the final figures shown at least 2 seconds.
    void help() override;
    // The story of the game in graphs (key G, the history button), over a paused game like the help.
    void showHistory();
    void armageddon() override;
    void gameOver() override;
    void win() override;

    // Map picks for the action panel (see SDLMapView): the next click on a country answers the pick;
    // the answer is null while the pick is pending.
    void selectCountry(const std::string& message);
    Country* selectedCountry() const;

    void switchFullscreen();

    SDL_Surface* getScreen() const;
    SDL_Surface* getIcon(IconType type) const;
    TTF_Font* getFont(FontType type) const;
    // Draws text with its top-left corner at (x, y); null font means the small one, null
    // target the screen. Text that does not fit above the target's bottom is dropped.
    void writeText(int x, int y, const char* text, SDL_Color color, TTF_Font* font, SDL_Surface* target);

    // Picture loading and the pixel reader, for the widgets and the countries (see SDLPixels).
    static SDL_Surface* loadImage(const char* filename);
    static Uint32 getPixel(SDL_Surface* surface, int x, int y);
    // The screen of the driver's graphical user interface, or null: where widgets draw.
    static SDL_Surface* driverScreen();

    // Status texts of the top-left labels.
    static std::string formatITLabel(int itlevel, int instances);
    static std::string formatPopulation(long long population);

protected:
    friend class SDLUserInterfaceTestPeer;

    // The one call that changes the video mode (tests stand in a refusing one).
    virtual SDL_Surface* setVideoMode(int width, int height, int bpp, Uint32 flags);

private:
    // Gives the widget backgrounds to their widgets; the shared pictures stay in the resources.
    void handOverImages();

    void handleEvent(const SDL_Event& ev);
    void routeClick(int px, int py);
    // True when the point hit the speed box, the full-screen or the help button.
    bool clickControls(int px, int py);
    void handleKey(const SDL_keysym& key);
    void updateStatusLabels();
    void repointScreen();

    SDLResources resources;
    SDLMapView map;
    SDLScreens screens;
    SDL_Surface* screen = nullptr;
    SDLMessageBox* msgbox = nullptr;
    SDLMessageBox* newsbox = nullptr;
    SDLCalendar* calendar = nullptr;
    SDLLabel* itlabel = nullptr;
    SDLLabel* weaponlabel = nullptr;
    SDLLabel* nukelabel = nullptr;
    SDLLabel* populationlabel = nullptr;
    SDLLabel* helplabel = nullptr;
    SDLLabel* historylabel = nullptr;
    SDLCountryInfo* infobox = nullptr;
    SDLFpsCounter* fpscount = nullptr;
    SDLCountryPanel* countrypanel = nullptr;
    SDLSpeedBox* speedbox = nullptr;
    SDLLabel* selectlabel = nullptr;
    SDLLabel* fullscreenbutton = nullptr;

    // Frame-to-frame input state.
    IAudioManager* audio = nullptr;
    bool audiofetched = false;
    // Whether a signal's request to end has been queued as a quit.
    bool stopqueued = false;
};

} // namespace ZUNO
