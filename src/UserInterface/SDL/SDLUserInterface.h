#pragma once

#include "IUserInterface.h"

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
class Transit;

// The graphical user interface: owns the window surface, the fonts, the shared pictures
// and every widget; draws a frame around each world update and turns mouse and keys into
// game commands.
class SDLUserInterface : public IUserInterface
{
public:
    enum IconType
    {
        ZUNO = 0,
        PLANE = 1,
        COMPUTER = 2,
        NUKE = 3,
        CLOUD = 4
    };
    enum FontType
    {
        FONTSMALL = 0,
        FONTLARGE = 1
    };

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
    // Pauses the game over the help picture until a key or mouse press; the first time the story
    // comes first. A game the player had paused stays paused.
    void help() override;
    // End screens: a headline and the final figures, shown at least 2 seconds.
    void armageddon() override;
    void gameOver() override;
    void win() override;

    // The back-story typed line by line on a veil over the map, until a key or mouse press.
    void showDescription();
    // A full-screen page (picture, may be empty), the headline and the final figures.
    void showScreen(const std::string& imagefile, const std::string& message);
    // The four lines of final figures of the end screens.
    static std::vector<std::string> endStatistics(const World* world);

    // Map picks for the action panel: the next click on a country answers the pick.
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

    // The country painted in that 0xRRGGBB colour of the mask, or null; never adds an entry.
    SDLCountry* getCountryByColor(Uint32 color) const;
    // 0xRRGGBB of the mask at a window point, or -1 when the point is off the map.
    long maskColorAt(int px, int py) const;
    // 0xRRGGBB of a pixel, read through the surface's own format.
    static Uint32 maskColor(SDL_Surface* mask, int x, int y);
    const std::map<Uint32, SDLCountry*>& getCountries() const { return countries; }
    SDLCountry* getHighlight() const { return lastselectedcountry; }

    SDLMessageBox* getMessageBox() const { return msgbox; }
    SDLMessageBox* getNewsBox() const { return newsbox; }
    SDLCalendar* getCalendar() const { return calendar; }
    SDLSpeedBox* getSpeedBox() const { return speedbox; }
    SDLCountryPanel* getCountryPanel() const { return countrypanel; }
    SDLCountryInfo* getInfoBox() const { return infobox; }
    SDLLabel* getITLabel() const { return itlabel; }
    SDLLabel* getWeaponLabel() const { return weaponlabel; }
    SDLLabel* getNukeLabel() const { return nukelabel; }
    SDLLabel* getPopulationLabel() const { return populationlabel; }
    SDLLabel* getHelpButton() const { return helplabel; }
    SDLLabel* getFullscreenButton() const { return fullscreenbutton; }
    SDLLabel* getSelectLabel() const { return selectlabel; }
    SDL_Surface* getMapPicture() const { return background; }
    SDL_Surface* getMaskPicture() const { return worldmask; }

    // Blinking red lines between countries at war, and the armies and missiles on their way.
    void drawWars();
    void drawTransits();

protected:
    // The one call that changes the video mode (tests stand in a refusing one).
    virtual SDL_Surface* setVideoMode(int width, int height, int bpp, Uint32 flags);

private:
    // Pictures loaded at start-up, in loading order.
    enum ImageSlot
    {
        IMAGE_MAP,
        IMAGE_HELP,
        IMAGE_MASK,
        IMAGE_NUKE,
        IMAGE_CLOUD,
        IMAGE_NUKE_LABEL,
        IMAGE_HUMAN_LABEL,
        IMAGE_PLANE_LABEL,
        IMAGE_FULLSCREEN,
        IMAGE_COMPUTER_LABEL,
        IMAGE_HELP_BUTTON,
        IMAGE_MESSAGEBOX,
        IMAGE_NEWSBOX,
        IMAGE_PLANE_SMALL,
        IMAGE_COMPUTER_SMALL,
        IMAGE_INFOBOX,
        IMAGE_PANEL,
        IMAGE_ZUNO_SMALL,
        IMAGE_COUNT
    };
    static const char* const IMAGE_FILES[IMAGE_COUNT];

    // Start-up screen; loads the fonts and pictures while it shows.
    void splash();
    void fadeLogo(SDL_Surface* logo, const SDL_Rect& at, bool in);
    void openFonts();
    // Loads one picture into its slot; true when it loaded.
    bool loadImageSlot(int slot);
    // Gives the widget backgrounds to their widgets and keeps the shared pictures.
    void handOverImages();

    void handleEvent(const SDL_Event& ev);
    void trackPointer(int px, int py);
    void routeClick(int px, int py);
    // True when the point hit the speed box, the full-screen or the help button.
    bool clickControls(int px, int py);
    void handleKey(const SDL_keysym& key);
    void updateStatusLabels();
    void repointScreen();
    // Where a transit is drawn at time now, on the straight way between the two countries' centres;
    // false when either end has no place on the map.
    static bool transitPosition(const Transit& transit, long long now, int& x, int& y);

    // Input of the full-screen moments. Only a key press, a mouse press or a close request ends a
    // wait, and it is consumed: a close request there only closes the screen.
    static void discardEvents();
    static void ignoreOneEvent();
    // Reads every pending event; true when one of them ends the wait.
    static bool inputEndsWait();
    // Polls every 50 ms, keeping the music going, until the wait ends.
    static void waitForInput();

    std::map<Uint32, SDLCountry*> countries;
    SDL_Surface* screen = nullptr;
    SDLMessageBox* msgbox = nullptr;
    SDLMessageBox* newsbox = nullptr;
    SDLCalendar* calendar = nullptr;
    SDL_Surface* background = nullptr;
    SDL_Surface* worldmask = nullptr;
    SDL_Surface* icon_zuno_small = nullptr;
    TTF_Font* font_small = nullptr;
    TTF_Font* font_large = nullptr;
    SDL_Surface* icon_nuke = nullptr;
    SDL_Surface* icon_cloud = nullptr;
    SDL_Surface* icon_plane_small = nullptr;
    SDL_Surface* icon_computer_small = nullptr;
    SDL_Surface* help_screen = nullptr;
    SDLLabel* itlabel = nullptr;
    SDLLabel* weaponlabel = nullptr;
    SDLLabel* nukelabel = nullptr;
    SDLLabel* populationlabel = nullptr;
    SDLLabel* helplabel = nullptr;
    SDLCountryInfo* infobox = nullptr;
    SDLFpsCounter* fpscount = nullptr;
    SDLCountryPanel* countrypanel = nullptr;
    SDLSpeedBox* speedbox = nullptr;
    Country* userselect = nullptr;
    std::string selectmessage;
    SDLLabel* selectlabel = nullptr;
    SDLLabel* fullscreenbutton = nullptr;

    // Frame-to-frame input state.
    IAudioManager* audio = nullptr;
    bool audiofetched = false;
    SDLCountry* lastselectedcountry = nullptr;
    SDLCountry* preselect = nullptr;
    SDL_Surface* images[IMAGE_COUNT] = {};
    // The story comes with the first help only.
    bool storyshown = false;
    bool inhelp = false;
};

} // namespace ZUNO
