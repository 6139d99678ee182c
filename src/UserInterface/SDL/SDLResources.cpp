/*
 * Holds the two fonts and an array of pictures indexed by Picture, loads each picture from
 * IMAGE_FILES by its index, and frees whatever it still holds when destroyed. take hands a picture
 * out and empties its slot, so the destructor frees only what stayed here. getIcon maps icon kinds
 * onto picture slots.
 */
#include "UserInterface/SDL/SDLResources.h"

#include "Logger.h"
#include "UserInterface/SDL/SDLPixels.h"

namespace ZUNO
{

namespace
{
const char* const FONT_FILE = "data/FreeSans.ttf";
// Both arrays are indexed by FontType, so their order must match FONTSMALL = 0 and FONTLARGE = 1.
const int FONT_SIZES[2] = {14, 24};
const char* const FONT_SIZE_NAMES[2] = {"small", "large"};
} // namespace

// Each file sits at its Picture's index, so a new picture needs its enum entry and its file at the
// same position.
const char* const SDLResources::IMAGE_FILES[IMAGE_COUNT] = {
    "data/map_black.png",    "data/zuno-help.png",   "data/map-mask.png",       "data/nuke_small.png",
    "data/cloud.png",        "data/nuke_neon.png",   "data/human.png",          "data/plane.png",
    "data/fullscreen.png",   "data/computer.png",    "data/help.png",           "data/messagebox.png",
    "data/newsbox.png",      "data/plane_small.png", "data/computer_small.png", "data/infobox.png",
    "data/countrypanel.png", "data/zuno_small.png",
};

SDLResources::~SDLResources()
{
    // Slots emptied by take hold null and are skipped, so pictures handed to widgets are not freed
    // here as well.
    for (SDL_Surface* surface : pictures)
        if (surface)
            SDL_FreeSurface(surface);
    for (TTF_Font* font : fonts)
        if (font)
            TTF_CloseFont(font);
}

void SDLResources::openFonts()
{
    for (FontType type : {FONTSMALL, FONTLARGE})
    {
        // A font that fails to open stays null, and getFont returns null for it.
        fonts[type] = TTF_OpenFont(FONT_FILE, FONT_SIZES[type]);
        if (fonts[type])
            ZUNO_LOG(VERBOSE) << "Font loaded from " << fontName(type) << std::endl;
        else
            ZUNO_LOG(ERROR) << "ERROR: Can't load font from " << fontName(type) << std::endl;
    }
}

std::string SDLResources::fontName(FontType type)
{
    return std::string(FONT_FILE) + " " + FONT_SIZE_NAMES[type];
}

bool SDLResources::load(Picture picture)
{
    // The map is blitted whole every frame and has no transparency: its blit is a copy.
    pictures[picture] = picture == IMAGE_MAP ? SDLPixels::loadOpaqueImage(IMAGE_FILES[picture])
                                             : SDLPixels::loadImage(IMAGE_FILES[picture]);
    if (pictures[picture])
        ZUNO_LOG(VERBOSE) << IMAGE_FILES[picture] << " loaded" << std::endl;
    return pictures[picture] != nullptr;
}

SDL_Surface* SDLResources::take(Picture picture)
{
    SDL_Surface* taken = pictures[picture];
    // Emptying the slot passes ownership to the caller: neither picture() nor the destructor sees
    // it again.
    pictures[picture] = nullptr;
    return taken;
}

SDL_Surface* SDLResources::getIcon(IconType type) const
{
    switch (type)
    {
    // ZUNO, PLANE and COMPUTER use the small pictures; NUKE and CLOUD return the full pictures,
    // which stay owned here.
    case ZUNO:
        return pictures[IMAGE_ZUNO_SMALL];
    case PLANE:
        return pictures[IMAGE_PLANE_SMALL];
    case COMPUTER:
        return pictures[IMAGE_COMPUTER_SMALL];
    case NUKE:
        return pictures[IMAGE_NUKE];
    case CLOUD:
        return pictures[IMAGE_CLOUD];
    }
    // Reached only for a value outside the enum.
    return nullptr;
}

TTF_Font* SDLResources::getFont(FontType type) const
{
    switch (type)
    {
    case FONTSMALL:
    case FONTLARGE:
        return fonts[type];
    }
    return nullptr;
}

} // namespace ZUNO
