#include "UserInterface/SDL/SDLCountry.h"

#include "Config.h"
#include "Logger.h"
#include "SaveLoad.h"
#include "UserInterface/SDL/SDLLabel.h"
#include "UserInterface/SDL/SDLPixels.h"
#include "World.h"
#include "support/CountryTestPeer.h"
#include "support/SDLFixture.h"
#include "support/StreamCapture.h"

#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace ZUNO
{
namespace
{

using P = CountryTestPeer;

// The display values of the named colours, as 0xRRGGBB.
const Uint32 BLUE = 0x0014ff;
const Uint32 RED = 0xc80000;
const Uint32 YELLOW = 0xc8c800;
const Uint32 WHITE = 0xc8c8c8;
const Uint32 GREEN = 0x00c800;
const Uint32 GRAY = 0x505050;

// Map-sized test pictures: the map picture of the fixture is 1000 x 500 at (MAPX, MAPY).
const int PICTURE_W = 1000;
const int PICTURE_H = 500;
// A block inside the pictures, and where it lands on the screen.
const SDL_Rect BLOCK = {400, 200, 100, 50};
const int BLOCKX = MAPX + BLOCK.x + 10;
const int BLOCKY = MAPY + BLOCK.y + 10;

// A data directory of its own for one country's pictures, entered only while the country loads them.
class CountryPictures final
{
public:
    CountryPictures()
    {
        std::string pattern = (fs::temp_directory_path() / "zuno-country-pictures-XXXXXX").string();
        base = mkdtemp(pattern.data());
        fs::create_directories(base / "data");
    }
    ~CountryPictures()
    {
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }
    CountryPictures(const CountryPictures&) = delete;
    CountryPictures& operator=(const CountryPictures&) = delete;

    // A map-sized opaque picture in one colour with the block in another (written as BMP under its
    // .png name: the image loader goes by the content).
    void save(const std::string& file, Uint32 back, Uint32 block)
    {
        SDL_Surface* s =
            SDL_CreateRGBSurface(SDL_SWSURFACE, PICTURE_W, PICTURE_H, 24, 0xff0000, 0x00ff00, 0x0000ff, 0);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, back >> 16, (back >> 8) & 0xff, back & 0xff));
        SDL_Rect at = BLOCK;
        SDL_FillRect(s, &at, SDL_MapRGB(s->format, block >> 16, (block >> 8) & 0xff, block & 0xff));
        SDL_SaveBMP(s, (base / "data" / file).c_str());
        SDL_FreeSurface(s);
    }

    // The country's loadImage, run in this directory; what it returned, and its log lines.
    int load(SDLCountry* country, std::string* log = nullptr)
    {
        const fs::path saved = fs::current_path();
        fs::current_path(base);
        const LogDebugLevel verbosity = Logger::getVerbosity();
        Logger::setVerbosity(VERBOSE);
        StreamCapture out(std::cout);
        StreamCapture err(std::cerr);
        const int result = country->loadImage();
        Logger::setVerbosity(verbosity);
        fs::current_path(saved);
        if (log)
            *log = out.str() + err.str();
        return result;
    }

private:
    fs::path base;
};

// Each channel of a source colour laid over a destination colour with the given alpha.
Uint32 blend(Uint32 src, Uint32 dst, int alpha)
{
    Uint32 out = 0;
    for (int shift = 16; shift >= 0; shift -= 8)
    {
        const int s = (src >> shift) & 0xff;
        const int d = (dst >> shift) & 0xff;
        out |= static_cast<Uint32>(d + (s - d) * alpha / 255) << shift;
    }
    return out;
}

bool near(Uint32 a, Uint32 b, int tolerance)
{
    for (int shift = 16; shift >= 0; shift -= 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) >
            tolerance)
            return false;
    return true;
}

class SDLCountryTest : public SDLFixture
{
protected:
    // EUR's centre on the screen, from the map table.
    const int cx = 630;
    const int cy = 160;

    SDLCountry* eur() const { return country("EUR"); }
    Uint32 mapColor() const { return pictureColor("map_black.png"); }
};

TEST_F(SDLCountryTest, GaugesCodeAndIconSitAroundTheCentre)
{
    ASSERT_EQ(eur()->getCenterX(), cx);
    ASSERT_EQ(eur()->getCenterY(), cy);
    ASSERT_EQ(eur()->getColorCode(), EUR_COLOR);
    // EUR's own levels are 50, 50 and 30 and its people 700 million; ZUNO gets 12, 7 and 3 there.
    P::zunoit(*eur()) = 12;
    P::zunoweaponlevel(*eur()) = 7;
    P::zunonuclearlevel(*eur()) = 3;
    P::instance(*eur()) = true;
    frame();

    // Each gauge from its first to its last pixel, with the grey frame just past its far end.
    const struct
    {
        const char* what;
        int x0, y0, x1, y1;
        Uint32 color;
        int framex, framey;
    } gauges[] = {
        {"IT", cx + 5, cy, cx + 54, cy + 5, BLUE, cx + 55, cy},
        {"weapons", cx + 5, cy + 10, cx + 54, cy + 15, RED, cx + 55, cy + 10},
        {"nukes", cx + 5, cy + 20, cx + 34, cy + 25, YELLOW, cx + 35, cy + 20},
        {"ZUNO IT", cx - 17, cy, cx - 6, cy + 5, WHITE, cx - 18, cy},
        {"ZUNO weapons", cx - 12, cy + 10, cx - 6, cy + 15, WHITE, cx - 13, cy + 10},
        {"ZUNO nukes", cx - 8, cy + 20, cx - 6, cy + 25, WHITE, cx - 9, cy + 20},
        {"population", cx - 2, cy, cx + 1, cy + 69, GREEN, cx - 2, cy + 70},
    };
    for (const auto& g : gauges)
    {
        EXPECT_EQ(rgbAt(g.x0, g.y0), g.color) << g.what << " starts at " << g.x0 << ":" << g.y0;
        EXPECT_EQ(rgbAt(g.x1, g.y1), g.color) << g.what << " ends at " << g.x1 << ":" << g.y1;
        EXPECT_EQ(rgbAt(g.framex, g.framey), GRAY)
            << g.what << " is framed at " << g.framex << ":" << g.framey;
    }

    // The ZUNO icon (20 x 20) up and left of the centre, 2 pixels away from it.
    const Uint32 icon = pictureColor("zuno_small.png");
    EXPECT_EQ(rgbAt(cx - 22, cy - 22), icon);
    EXPECT_EQ(rgbAt(cx - 3, cy - 3), icon);
    EXPECT_NE(rgbAt(cx - 2, cy - 2), icon);
    EXPECT_NE(rgbAt(cx - 23, cy - 23), icon);

    // The code stands on the centre line, 2 pixels right of the centre.
    const SDL_Rect code = eur()->getNameLabel()->getTextRect();
    EXPECT_EQ(eur()->getNameLabel()->getText(), "EUR");
    EXPECT_EQ(code.x, cx + 2);
    EXPECT_EQ(code.y + code.h, cy);
}

TEST_F(SDLCountryTest, PopulationBarIsTenPixelsPerHundredMillion)
{
    const struct
    {
        long long population;
        int height;
    } cases[] = {{500000000, 50}, {5000000, 1}, {1000000000, 100}, {0, 0}};
    for (const auto& c : cases)
    {
        P::population(*eur()) = c.population;
        frame();
        int height = 0;
        while (rgbAt(cx - 1, cy + height) == GREEN)
            ++height;
        EXPECT_EQ(height, c.height) << c.population << " people";
    }
}

TEST_F(SDLCountryTest, ZunoIconShowsWhileCloningBlinkingAndSteadyOnceTheInstanceLives)
{
    // A cloning takes CLONING_TIME_SECS game seconds: 108000 ticks at the default speed.
    const long long cloning = static_cast<long long>(Config::CLONING_TIME_SECS * Config::TICKS_PER_SECOND);
    const Uint32 icon = pictureColor("zuno_small.png");
    const struct
    {
        int progress; // percent of a running cloning; -1 for none
        bool instance;
        Uint32 phase; // ms into the blink second
        bool shown;
    } cases[] = {
        {50, false, 100, true}, {50, false, 600, false}, {1, false, 600, false},  {1, false, 100, true},
        {-1, true, 600, true},  {-1, true, 100, true},   {-1, false, 100, false},
    };
    Uint32 base = 10000;
    for (const auto& c : cases)
    {
        base += 1000;
        setTicks(base + c.phase);
        // The clock stands still from this frame to the next.
        frame();
        P::zunoit(*eur()) = 5;
        P::instance(*eur()) = c.instance;
        // Half a percent more, so that the truncated progress is the one wanted.
        P::clonestarted(*eur()) =
            c.progress < 0 ? 0 : world()->getTime() - cloning * (2 * c.progress + 1) / 200;
        frame();
        ASSERT_EQ(eur()->getCloningProgress(), c.progress < 0 ? 0 : c.progress);
        EXPECT_EQ(rgbAt(cx - 12, cy - 12) == icon, c.shown)
            << "progress " << c.progress << ", instance " << c.instance << ", " << c.phase << " ms";
    }
}

TEST_F(SDLCountryTest, GaugesOfARunningProcessBlink)
{
    // In a hidden half-second only the gauges of the running process are missing. The world is paused so
    // that the processes stay as set.
    world()->pause();
    const struct
    {
        const char* process;
        void (*start)(Country&);
        int x, y;
    } cases[] = {
        {"hacking", [](Country& c) { P::hackcounter(c) = 1000000; }, cx + 6, cy + 1},
        {"making", [](Country& c) { P::makecounter(c) = 1000000; }, cx + 6, cy + 11},
        {"nuke making", [](Country& c) { P::makenukecounter(c) = 1000000; }, cx + 6, cy + 21},
        {"hunting",
         [](Country& c)
         {
             P::ishunting(c) = true;
             P::zunoweaponlevel(c) = 1;
         },
         cx - 1, cy + 1},
    };
    const int gauges[][2] = {{cx + 6, cy + 1}, {cx + 6, cy + 11}, {cx + 6, cy + 21}, {cx - 1, cy + 1}};
    Uint32 base = 10000;
    for (const auto& c : cases)
    {
        P::hackcounter(*eur()) = 0;
        P::makecounter(*eur()) = 0;
        P::makenukecounter(*eur()) = 0;
        P::ishunting(*eur()) = false;
        P::zunoweaponlevel(*eur()) = 0;
        c.start(*eur());
        base += 1000;
        setTicks(base);
        frame();
        setTicks(base + 500);
        frame();
        for (const auto& g : gauges)
        {
            const bool blinking = g[0] == c.x && g[1] == c.y;
            EXPECT_EQ(rgbAt(g[0], g[1]) == mapColor(), blinking)
                << c.process << ": gauge at " << g[0] << ":" << g[1];
        }
    }
}

TEST_F(SDLCountryTest, RadioactivityGlowFadesInAndIsKeyedByItsTopLeftColour)
{
    // The overlay's top-left colour (green) marks what lies outside the country.
    CountryPictures pictures;
    pictures.save("EUR.png", 0x000000, 0x000000);
    pictures.save("EUR_lava.png", 0x00ff00, 0xff0000);
    ASSERT_EQ(pictures.load(eur()), 1);

    const struct
    {
        int radioactivity;
        int alpha; // -1: not drawn
    } cases[] = {{0, -1}, {1, 2}, {50, 127}, {99, 252}, {100, 255}, {150, 255}, {100000000, 255}};
    for (const auto& c : cases)
    {
        P::radioactivity(*eur()) = c.radioactivity;
        ui()->startUpdate();
        if (c.alpha < 0)
        {
            EXPECT_EQ(rgbAt(BLOCKX, BLOCKY), mapColor()) << c.radioactivity;
            continue;
        }
        EXPECT_EQ(eur()->getNukeMask()->format->alpha, c.alpha) << c.radioactivity;
        const Uint32 seen = rgbAt(BLOCKX, BLOCKY);
        EXPECT_TRUE(near(seen, blend(0xff0000, mapColor(), c.alpha), 2))
            << "radioactivity " << c.radioactivity << " shows " << std::hex << seen;
        if (c.alpha == 255)
        {
            EXPECT_EQ(seen, 0xff0000u) << c.radioactivity;
        }
        // The keyed colour leaves the map as it is.
        EXPECT_EQ(rgbAt(MAPX + 10, MAPY + 10), mapColor()) << c.radioactivity;
    }
}

TEST_F(SDLCountryTest, WarOverlayBlinksWhileTheAlarmAgainstZunoRuns)
{
    CountryPictures pictures;
    pictures.save("EUR.png", 0x000000, 0x000000);
    pictures.save("EUR_lava.png", 0x00ff00, 0xff0000);
    ASSERT_EQ(pictures.load(eur()), 1);

    const struct
    {
        long long warstarted;
        Uint32 ticks;
        bool shown;
    } cases[] = {{1, 600, true}, {1, 1100, false}, {5000, 1999, true}, {0, 600, false}};
    for (const auto& c : cases)
    {
        P::zunowarstarted(*eur()) = c.warstarted;
        setTicks(c.ticks);
        ui()->startUpdate();
        EXPECT_EQ(rgbAt(BLOCKX, BLOCKY), c.shown ? 0xff0000u : mapColor())
            << "alarm since " << c.warstarted << " at " << c.ticks << " ms";
    }
}

TEST_F(SDLCountryTest, HighlightIsDrawnOnlyForTheCountryUnderThePointer)
{
    CountryPictures pictures;
    pictures.save("EUR.png", 0x000000, 0x4080ff);
    pictures.save("EUR_lava.png", 0x000000, 0xff0000);
    ASSERT_EQ(pictures.load(eur()), 1);

    frame();
    EXPECT_EQ(rgbAt(BLOCKX, BLOCKY), mapColor());
    pushMotion(MAPX + EUR_BLOCK.x + 30, MAPY + EUR_BLOCK.y + 25);
    frame();
    frame();
    EXPECT_EQ(rgbAt(BLOCKX, BLOCKY), 0x4080ffu);
    pushMotion(MAPX + 300, MAPY + 300);
    frame();
    frame();
    EXPECT_EQ(rgbAt(BLOCKX, BLOCKY), mapColor());
}

TEST_F(SDLCountryTest, MissingPicturesAreLoggedAndWhatLoadedStillDraws)
{
    const struct
    {
        const char* what;
        bool highlight;
        bool overlay;
        int errorlines;
    } cases[] = {
        {"all pictures", true, true, 0},
        {"only the overlay", false, true, 2},
        {"only the highlight", true, false, 2},
        {"no picture", false, false, 2},
    };
    for (const auto& c : cases)
    {
        CountryPictures pictures;
        if (c.highlight)
            pictures.save("EUR.png", 0x000000, 0x4080ff);
        if (c.overlay)
            pictures.save("EUR_lava.png", 0x000000, 0xff0000);
        std::string log;
        EXPECT_EQ(pictures.load(eur(), &log), c.highlight && c.overlay ? 1 : 0) << c.what;
        size_t errors = 0;
        for (size_t at = log.find("ERROR: Can't load image for EUR\n"); at != std::string::npos;
             at = log.find("ERROR: Can't load image for EUR\n", at + 1))
            ++errors;
        EXPECT_EQ(errors, static_cast<size_t>(c.errorlines)) << c.what << ": " << log;
        if (!c.errorlines)
        {
            EXPECT_EQ(log, "EUR image loaded\nEUR image loaded\n");
        }

        // Glowing and at war: the overlay shows where it belongs even without the highlight picture.
        P::radioactivity(*eur()) = 150;
        P::zunowarstarted(*eur()) = 1;
        setTicks(600);
        ui()->startUpdate();
        EXPECT_EQ(rgbAt(BLOCKX, BLOCKY), c.overlay ? 0xff0000u : mapColor()) << c.what;
        // The highlight, and the gauges, which need no picture.
        SDL_FillRect(screen(), nullptr, 0);
        eur()->drawMask();
        EXPECT_EQ(rgbAt(BLOCKX, BLOCKY), c.highlight ? 0x4080ffu : 0u) << c.what;
        eur()->update(0);
        EXPECT_EQ(rgbAt(cx + 5, cy), BLUE) << c.what;
    }
}

// The graphical countries inherit the save records, so one save file serves both programs: a game saved
// by either one goes on in the other.
class SDLCountrySaveTest : public SDLFixture
{
protected:
    void SetUp() override
    {
        SDLFixture::SetUp();
        std::string pattern = (fs::temp_directory_path() / "zuno-sdlsave-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }

    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
        SDLFixture::TearDown();
    }

    // Runs zuno-console in the scratch directory with input on its standard input; returns what it printed.
    std::string runConsole(const std::string& input)
    {
        std::ofstream(dir / "input", std::ios::binary) << input;
        const std::string command = "cd '" + dir.string() +
                                    "' && TZ=UTC timeout 60 '" ZUNO_CONSOLE_BINARY
                                    "' < input > output 2> errors";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        std::ifstream in(dir / "output", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The status table's line of a country, after the given marker text.
    static std::string statusLine(const std::string& out, const std::string& after, const std::string& code)
    {
        std::istringstream lines(out.substr(out.find(after)));
        for (std::string line; std::getline(lines, line);)
        {
            if (line.compare(0, 4, code + " ") == 0)
                return line;
        }
        return std::string();
    }

    fs::path dir;
};

TEST_F(SDLCountrySaveTest, GameSavedByTheGraphicalProgramGoesOnInTheConsoleProgram)
{
    // ZUNO moves out of EUR, where the fixture started it, into GRN and WAF.
    CountryTestPeer::instance(*country("EUR")) = false;
    CountryTestPeer::starting(*country("EUR")) = false;
    CountryTestPeer::zunoit(*country("EUR")) = 0;
    SDLCountry* grn = country("GRN");
    grn->setStarting();
    grn->zunoBirth();
    CountryTestPeer::instance(*country("WAF")) = true;
    CountryTestPeer::zunoit(*country("WAF")) = 3;
    CountryTestPeer::population(*country("EUR")) = 123456789;
    frame();
    setTicks(2000);
    frame();
    ASSERT_TRUE(SaveLoad().save((dir / "savegame.dat").c_str(), true));

    // An empty line asks the console for its status table.
    const std::string out = runConsole("load\n\nquit\n");
    ASSERT_NE(out.find("INFO: Game loaded"), std::string::npos) << out;
    const std::regex instance(".* I +[0-9]+");
    EXPECT_NE(statusLine(out, "INFO: Game loaded", "EUR").find(" 123456789 "), std::string::npos) << out;
    EXPECT_TRUE(std::regex_match(statusLine(out, "INFO: Game loaded", "GRN"), instance)) << out;
    EXPECT_TRUE(std::regex_match(statusLine(out, "INFO: Game loaded", "WAF"), instance)) << out;
    EXPECT_FALSE(std::regex_match(statusLine(out, "INFO: Game loaded", "EUR"), instance)) << out;
    EXPECT_NE(out.find("Total ZUNO instances: 2"), std::string::npos) << out;
}

TEST_F(SDLCountrySaveTest, GameSavedByTheConsoleProgramGoesOnInTheGraphicalProgram)
{
    const std::string out = runConsole("save\nquit\n");
    ASSERT_NE(out.find("INFO: Game saved"), std::string::npos) << out;
    std::smatch alive;
    ASSERT_TRUE(std::regex_search(out, alive, std::regex("([A-Z]{3}) You are alive in ")));

    ASSERT_TRUE(SaveLoad().load((dir / "savegame.dat").c_str()));
    for (const auto& entry : world()->getCountryList())
        EXPECT_EQ(entry.second->hasInstance(), entry.first == alive[1].str()) << entry.first;
    EXPECT_EQ(country(alive[1].str())->zunoITLevel(), 1);
    EXPECT_EQ(country("EUR")->getPopulation(), 700000000);

    // And back: the graphical program's save of that game reads as the same records.
    std::vector<std::string> records(1, world()->getSaveString());
    for (const auto& entry : world()->getCountryList())
        records.push_back(entry.second->getSaveString());
    ASSERT_TRUE(SaveLoad().save((dir / "again.dat").c_str(), false));
    std::ifstream in(dir / "again.dat", std::ios::binary);
    std::string line;
    std::getline(in, line);
    for (const std::string& record : records)
    {
        ASSERT_TRUE(std::getline(in, line));
        EXPECT_EQ(line, record);
    }
}

// The shipped pictures are as large as the map; each country keeps them cut down to the pixels they draw.
// The screen must show exactly what the whole pictures, drawn centred as they come, would show.
TEST_F(SDLCountryTest, CutDownPicturesShowTheSamePixelsAsTheWholeMapSizedOnes)
{
    // A busy background, so that every blended pixel is tried over its own colour.
    SDL_Surface* back =
        SDL_CreateRGBSurface(SDL_SWSURFACE, screen()->w, screen()->h, 32, screen()->format->Rmask,
                             screen()->format->Gmask, screen()->format->Bmask, 0);
    for (int y = 0; y < back->h; ++y)
        for (int x = 0; x < back->w; ++x)
            SDLPixels::putPixel(back, x, y,
                                SDL_MapRGB(back->format, (x * 7 + y * 3) & 0xff, (x * 5 + y * 11) & 0xff,
                                           (x + y * 13) & 0xff),
                                false);
    auto frame = [&](const std::function<void()>& draw)
    {
        SDL_BlitSurface(back, nullptr, screen(), nullptr);
        draw();
        SDL_LockSurface(screen());
        const Uint8* pixels = static_cast<const Uint8*>(screen()->pixels);
        std::vector<Uint8> out(pixels, pixels + screen()->pitch * screen()->h);
        SDL_UnlockSurface(screen());
        return out;
    };
    auto centred = [&](SDL_Surface* whole)
    {
        SDL_Rect at = {static_cast<Sint16>((screen()->w - whole->w) / 2),
                       static_cast<Sint16>((screen()->h - whole->h) / 2), 0, 0};
        SDL_BlitSurface(whole, nullptr, screen(), &at);
    };

    const fs::path saved = fs::current_path();
    for (const auto& entry : world()->getCountryList())
    {
        SDLCountry* c = country(entry.first);
        // The shipped pictures, once cut down by the country and once whole, as the map-sized pictures are
        // drawn: the highlight and war overlay as loaded, the glow in the display format keyed by its corner.
        fs::current_path(ZUNO_SOURCE_DIR);
        ASSERT_EQ(c->loadImage(), 1) << entry.first;
        SDL_Surface* image = IMG_Load(("data/" + entry.first + ".png").c_str());
        SDL_Surface* war = IMG_Load(("data/" + entry.first + "_lava.png").c_str());
        SDL_Surface* lava = IMG_Load(("data/" + entry.first + "_lava.png").c_str());
        fs::current_path(saved);
        ASSERT_TRUE(image && war && lava) << entry.first;
        SDL_Surface* glow = SDL_DisplayFormat(lava);
        SDL_FreeSurface(lava);
        SDL_SetColorKey(glow, SDL_SRCCOLORKEY | SDL_RLEACCEL, SDLPixels::getPixel(glow, 0, 0));
        EXPECT_LT(c->getImage()->w * c->getImage()->h, image->w * image->h / 4) << entry.first;
        EXPECT_LT(c->getWarMask()->w * c->getWarMask()->h, war->w * war->h / 4) << entry.first;
        EXPECT_LT(c->getNukeMask()->w * c->getNukeMask()->h, glow->w * glow->h / 4) << entry.first;

        const struct
        {
            int radioactivity;
            bool atwar;
            bool highlighted;
        } scenes[] = {{40, true, true}, {100, false, false}, {0, true, false}, {3, false, true}};
        for (const auto& scene : scenes)
        {
            P::radioactivity(*c) = scene.radioactivity;
            P::zunowarstarted(*c) = scene.atwar ? 1 : 0;
            // In the half-second in which the war overlay shows.
            setTicks(600);
            const std::vector<Uint8> shown = frame(
                [&]
                {
                    c->preupdate();
                    if (scene.highlighted)
                        c->drawMask();
                });
            const std::vector<Uint8> whole = frame(
                [&]
                {
                    if (scene.radioactivity > 0)
                    {
                        SDL_SetAlpha(glow, SDL_SRCALPHA | SDL_RLEACCEL,
                                     static_cast<Uint8>(std::min(scene.radioactivity * 255 / 100, 255)));
                        centred(glow);
                    }
                    if (scene.atwar)
                        centred(war);
                    if (scene.highlighted)
                        centred(image);
                });
            ASSERT_EQ(shown.size(), whole.size());
            size_t differ = 0;
            for (size_t i = 0; i < shown.size(); ++i)
                differ += shown[i] != whole[i];
            EXPECT_EQ(differ, 0u) << entry.first << " radioactivity " << scene.radioactivity << ", at war "
                                  << scene.atwar << ", highlighted " << scene.highlighted;
            // And the scene drew something.
            EXPECT_NE(whole, frame([] {})) << entry.first;
        }
        P::radioactivity(*c) = 0;
        P::zunowarstarted(*c) = 0;
        SDL_FreeSurface(image);
        SDL_FreeSurface(war);
        SDL_FreeSurface(glow);
    }
    SDL_FreeSurface(back);
}

TEST(SDLCountryCropTest, APictureIsCutDownToThePixelsItDrawsWithItsKeyAndAlpha)
{
    // A 40 x 30 picture that draws only at (5, 7) and (20, 12): kept as 16 x 6 from (5, 7).
    const struct
    {
        const char* what;
        int bpp;
        Uint32 r, g, b, a;
        bool keyed;
        Uint32 clear; // the key, or a pixel of alpha 0
        Uint32 drawn1, drawn2;
    } formats[] = {
        {"8 bits with a palette, keyed", 8, 0, 0, 0, 0, true, 0, 3, 7},
        {"16 bits, keyed", 16, 0xf800, 0x07e0, 0x001f, 0, true, 0x07e0, 0xf800, 0x001f},
        {"24 bits, keyed", 24, 0xff0000, 0x00ff00, 0x0000ff, 0, true, 0x00ff00, 0xff0000, 0x123456},
        {"32 bits, keyed", 32, 0xff0000, 0x00ff00, 0x0000ff, 0, true, 0, 0x00ff0000, 0x00000001},
        {"32 bits with alpha", 32, 0x000000ff, 0x0000ff00, 0x00ff0000, 0xff000000, false, 0x00ffffff,
         0x01000000, 0xff102030},
    };
    for (const auto& f : formats)
    {
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 30, f.bpp, f.r, f.g, f.b, f.a);
        ASSERT_NE(s, nullptr) << f.what;
        SDL_FillRect(s, nullptr, f.clear);
        SDLPixels::putPixel(s, 5, 7, f.drawn1, false);
        if (f.bpp == 24)
        {
            // Pixels of 3 bytes are not written by putPixel.
            SDL_Rect one = {5, 7, 1, 1};
            SDL_FillRect(s, &one, f.drawn1);
            SDL_Rect two = {20, 12, 1, 1};
            SDL_FillRect(s, &two, f.drawn2);
        }
        SDLPixels::putPixel(s, 20, 12, f.drawn2, false);
        if (f.keyed)
            SDL_SetColorKey(s, SDL_SRCCOLORKEY | SDL_RLEACCEL, f.clear);
        SDL_Color seventh = {1, 2, 3, 0};
        if (f.bpp == 8)
            SDL_SetColors(s, &seventh, 7, 1);

        SDLCountry::Placement at;
        SDL_Surface* cut = SDLCountry::cropToDrawn(s, at);
        ASSERT_NE(cut, nullptr) << f.what;
        EXPECT_EQ(cut->w, 16) << f.what;
        EXPECT_EQ(cut->h, 6) << f.what;
        EXPECT_EQ(at.x, 5) << f.what;
        EXPECT_EQ(at.y, 7) << f.what;
        EXPECT_EQ(at.fullw, 40) << f.what;
        EXPECT_EQ(at.fullh, 30) << f.what;
        EXPECT_EQ(SDLPixels::getPixel(cut, 0, 0), f.drawn1) << f.what;
        EXPECT_EQ(SDLPixels::getPixel(cut, 15, 5), f.drawn2) << f.what;
        EXPECT_EQ(SDLPixels::getPixel(cut, 1, 0), f.clear) << f.what;
        EXPECT_EQ(cut->format->BitsPerPixel, f.bpp) << f.what;
        EXPECT_EQ(cut->format->Amask, f.a) << f.what;
        EXPECT_EQ((cut->flags & SDL_SRCCOLORKEY) != 0, f.keyed) << f.what;
        EXPECT_EQ((cut->flags & SDL_SRCALPHA) != 0, !f.keyed) << f.what;
        if (f.keyed)
        {
            EXPECT_EQ(cut->format->colorkey, f.clear) << f.what;
            EXPECT_TRUE(cut->flags & SDL_RLEACCELOK) << f.what;
        }
        if (f.bpp == 8)
        {
            EXPECT_EQ(cut->format->palette->colors[7].r, 1) << f.what;
            EXPECT_EQ(cut->format->palette->colors[7].b, 3) << f.what;
        }
        SDL_FreeSurface(cut);
    }

    // Without alpha or key every pixel draws: the picture stays as it is.
    SDL_Surface* opaque = SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 30, 32, 0xff0000, 0x00ff00, 0x0000ff, 0);
    SDLCountry::Placement at;
    EXPECT_EQ(SDLCountry::cropToDrawn(opaque, at), opaque);
    EXPECT_EQ(at.x + at.y, 0);
    EXPECT_EQ(at.fullw, 40);
    SDL_FreeSurface(opaque);
    // A picture that draws nothing keeps one pixel; none stays none.
    SDL_Surface* empty = SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 30, 32, 0xff, 0xff00, 0xff0000, 0xff000000);
    SDL_FillRect(empty, nullptr, 0x00ffffff);
    SDL_Surface* cut = SDLCountry::cropToDrawn(empty, at);
    EXPECT_EQ(cut->w * cut->h, 1);
    EXPECT_EQ(at.x + at.y, 0);
    SDL_FreeSurface(cut);
    EXPECT_EQ(SDLCountry::cropToDrawn(nullptr, at), nullptr);
    EXPECT_EQ(at.fullw, 0);
}

} // namespace
} // namespace ZUNO
