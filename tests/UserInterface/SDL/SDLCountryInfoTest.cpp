#include "UserInterface/SDL/SDLCountryInfo.h"

#include "Country.h"
#include "UserInterface/SDL/SDLCountry.h"
#include "UserInterface/SDL/SDLPixels.h"
#include "support/CountryTestPeer.h"
#include "support/SDLFixture.h"
#include "support/StreamCapture.h"

#include <iostream>
#include <vector>

namespace ZUNO
{
namespace
{

using Peer = CountryTestPeer;

// The 220 x 264 info box sits at (10, 336); its rows start at (20, 10) inside it, 19 pixels apart.
const int BOXX = 10;
const int BOXY = 336;
const int EURX = MAPX + EUR_BLOCK.x + 30;
const int EURY = MAPY + EUR_BLOCK.y + 25;
const Uint32 WHITE = 0xc8c8c8;

class SDLCountryInfoTest : public SDLFixture
{
protected:
    SDLCountryInfo* info() const { return Shell::infoBox(*ui()); }

    // White pixels of one row of the box as it is on the screen.
    int whiteInRow(int row) const
    {
        int n = 0;
        for (int y = BOXY + 10 + row * 19; y < BOXY + 10 + row * 19 + 17; ++y)
            for (int x = BOXX + 20; x < BOXX + 220; ++x)
                n += rgbAt(x, y) == WHITE;
        return n;
    }
    // The pixels of one row, to tell whether its text changed.
    std::vector<Uint32> rowPixels(int row) const
    {
        std::vector<Uint32> out;
        for (int y = BOXY + 10 + row * 19; y < BOXY + 10 + row * 19 + 17; ++y)
            for (int x = BOXX + 20; x < BOXX + 220; ++x)
                out.push_back(rgbAt(x, y));
        return out;
    }
};

TEST_F(SDLCountryInfoTest, ThirteenRowsOfTheCountrysFigures)
{
    Country& eur = *country("EUR");
    Peer::population(eur) = 7000000000LL;
    Peer::zunoit(eur) = 12;
    Peer::zunoweaponlevel(eur) = 7;
    Peer::zunonuclearlevel(eur) = 3;
    Peer::makecounter(eur) = 5;
    const char* rows[] = {
        "EUR",
        "European Union",
        "",
        "population: 7000000000",
        "IT: 50",
        "Weapons: 50",
        "Nuclear: 30",
        "ZUNO IT: 12",
        "ZUNO Weapon: 7",
        "ZUNO Nuclear: 3",
        "Making: YES",
        "Making nukes: no",
        "Building: no",
    };
    static_assert(sizeof(rows) / sizeof(rows[0]) == SDLCountryInfo::ROWS, "one text per row");
    for (int row = 0; row < SDLCountryInfo::ROWS; ++row)
        EXPECT_EQ(SDLCountryInfo::rowText(eur, row), rows[row]) << "row " << row;

    Peer::makecounter(eur) = 0;
    Peer::makenukecounter(eur) = -4;
    Peer::buildcounter(eur) = 1;
    EXPECT_EQ(SDLCountryInfo::rowText(eur, 10), "Making: no");
    EXPECT_EQ(SDLCountryInfo::rowText(eur, 11), "Making nukes: YES");
    EXPECT_EQ(SDLCountryInfo::rowText(eur, 12), "Building: YES");
}

TEST_F(SDLCountryInfoTest, TheFiguresAreRewrittenEveryThirdFrame)
{
    pushMotion(EURX, EURY);
    frame();
    frame();
    // The box shows from the first frame, its text from the third.
    EXPECT_EQ(rgbAt(BOXX, BOXY), pictureColor("infobox.png"));
    EXPECT_EQ(info()->getData(), nullptr);
    EXPECT_EQ(whiteInRow(0), 0);
    frame();
    ASSERT_NE(info()->getData(), nullptr);
    for (int row : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})
        EXPECT_GT(whiteInRow(row), 10) << "row " << row;
    EXPECT_EQ(whiteInRow(2), 0);
    // Clear around the text: the box's own colour.
    EXPECT_EQ(rgbAt(BOXX + 200, BOXY + 30), pictureColor("infobox.png"));

    // A change shows at the latest two frames later.
    const std::vector<Uint32> before = rowPixels(3);
    Peer::population(*country("EUR")) = 123;
    frame();
    EXPECT_EQ(rowPixels(3), before);
    frame();
    EXPECT_EQ(rowPixels(3), before);
    frame();
    EXPECT_NE(rowPixels(3), before);
}

TEST_F(SDLCountryInfoTest, UnchangedFiguresKeepTheirWrittenRowsAndRewritingThemGivesTheSameBytes)
{
    auto bytesOf = [](const SDL_Surface* s)
    {
        const Uint8* p = static_cast<const Uint8*>(s->pixels);
        return std::vector<Uint8>(p, p + static_cast<size_t>(s->h) * s->pitch);
    };
    pushMotion(EURX, EURY);
    for (int i = 0; i < 3; ++i)
        frame();
    ASSERT_NE(info()->getData(), nullptr);
    const std::vector<Uint8> first = bytesOf(info()->getData());
    // A mark in the written rows stays while the figures stay the same: nothing is rewritten.
    SDLPixels::putPixel(info()->getData(), 0, 0, 0xff123456, false);
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(SDLPixels::getPixel(info()->getData(), 0, 0), 0xff123456u);
    // A change rewrites them; changed back, they are written byte for byte as at first.
    const long long population = Peer::population(*country("EUR"));
    Peer::population(*country("EUR")) = 123;
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_NE(bytesOf(info()->getData()), first);
    Peer::population(*country("EUR")) = population;
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(bytesOf(info()->getData()), first);
}

TEST_F(SDLCountryInfoTest, RowsThatDoNotFitAreDroppedWithAWarning)
{
    SDL_Surface* small = SDL_CreateRGBSurface(SDL_SWSURFACE, 220, 60, 32, 0xff0000, 0xff00, 0xff, 0);
    info()->setBackground(small);
    StreamCapture out(std::cout);
    for (int i = 0; i < 3; ++i)
        info()->update(country("EUR"));
    ASSERT_NE(info()->getData(), nullptr);
    EXPECT_EQ(info()->getData()->h, 60);
    EXPECT_GT(whiteInRow(0), 10);
    EXPECT_GT(whiteInRow(1), 10);
    EXPECT_EQ(whiteInRow(3), 0);
    EXPECT_NE(out.str().find("Warning: text doesn't fit into target area: population: 700000000"),
              std::string::npos);
    EXPECT_NE(out.str().find("Warning: text doesn't fit into target area: Building: no"), std::string::npos);
}

TEST_F(SDLCountryInfoTest, WithoutItsPictureTheTextTakesTheRestOfTheScreen)
{
    info()->setBackground(nullptr);
    for (int i = 0; i < 3; ++i)
        info()->update(country("EUR"));
    ASSERT_NE(info()->getData(), nullptr);
    EXPECT_EQ(info()->getData()->w, 1280 - BOXX);
    EXPECT_EQ(info()->getData()->h, 720 - BOXY);
    EXPECT_GT(whiteInRow(12), 10);
    // A frame without a country clears the text at its next rewrite.
    for (int i = 0; i < 3; ++i)
        info()->update(nullptr);
    EXPECT_EQ(info()->getData(), nullptr);
}

} // namespace
} // namespace ZUNO
