#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

namespace ZUNO
{

// The fonts and pictures that the graphical shell loads at start-up. The widgets' backgrounds are
// handed over to their widgets; the map, its mask, the help page and the icons stay here and are freed
// with it.
class SDLResources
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
    // Pictures loaded at start-up, in loading order.
    enum Picture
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

    SDLResources() = default;
    ~SDLResources();
    SDLResources(const SDLResources&) = delete;
    SDLResources& operator=(const SDLResources&) = delete;

    // Opens the small and the large font, logging each.
    void openFonts();
    // The font's file and size as the start-up lines name it, for example "data/FreeSans.ttf small".
    static std::string fontName(FontType type);
    // Loads one picture, logging it when it loaded; true when it did.
    bool load(Picture picture);
    // Hands a loaded picture (or null) over to a widget, which owns it from then on.
    SDL_Surface* take(Picture picture);

    // The pictures kept here; null when missing.
    SDL_Surface* picture(Picture picture) const { return pictures[picture]; }
    SDL_Surface* getIcon(IconType type) const;
    TTF_Font* getFont(FontType type) const;

private:
    TTF_Font* fonts[2] = {};
    SDL_Surface* pictures[IMAGE_COUNT] = {};
};

} // namespace ZUNO
