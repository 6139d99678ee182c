#include "UserInterface/SDL/SDLMapView.h"

#include "Missile.h"
#include "Transit.h"
#include "UserInterface/SDL/SDLColors.h"
#include "UserInterface/SDL/SDLCountry.h"
#include "UserInterface/SDL/SDLPixels.h"
#include "UserInterface/SDL/SDLResources.h"
#include "World.h"
#include "support/CountryTestPeer.h"
#include "support/SDLFixture.h"
#include "support/WorldTestPeer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace ZUNO
{
namespace
{

// The map view of the fixture's graphical shell, drawn on the shell's screen.
class SDLMapViewTest : public SDLFixture
{
protected:
    SDLMapView& map() const { return Shell::map(*ui()); }
};

TEST_F(SDLMapViewTest, MaskColoursAreReadThroughTheSurfaceFormat)
{
    // The same colour in masks of several byte orders reads as EUR's 0xRRGGBB every time.
    const struct
    {
        int bpp;
        Uint32 r, g, b, a;
    } formats[] = {
        {32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000},
        {32, 0x000000ff, 0x0000ff00, 0x00ff0000, 0xff000000},
        {32, 0xff000000, 0x00ff0000, 0x0000ff00, 0x000000ff},
        {24, 0xff0000, 0x00ff00, 0x0000ff, 0},
        {24, 0x0000ff, 0x00ff00, 0xff0000, 0},
        {16, 0xf800, 0x07e0, 0x001f, 0},
    };
    for (const auto& f : formats)
    {
        SDL_Surface* mask = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, f.bpp, f.r, f.g, f.b, f.a);
        SDL_FillRect(mask, nullptr, SDL_MapRGBA(mask->format, 0x36, 0xa4, 0xf7, 0xff));
        Uint8 r, g, b;
        SDL_GetRGB(SDL_MapRGB(mask->format, 0x36, 0xa4, 0xf7), mask->format, &r, &g, &b);
        const Uint32 expected = static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 | b;
        EXPECT_EQ(SDLMapView::maskColor(mask, 1, 1), expected) << f.bpp << " bits, red mask " << f.r;
        if (f.bpp != 16)
        {
            EXPECT_EQ(SDLMapView::maskColor(mask, 1, 1), EUR_COLOR) << f.bpp << " bits, red mask " << f.r;
        }
        SDL_FreeSurface(mask);
    }
}

// The map is kept with the countries' glow and war overlays drawn on it; whatever they show, and however
// often the same state comes back, the screen gets the bytes that drawing the map and then each country's
// overlays on a black screen gives.
TEST_F(SDLMapViewTest, TheKeptMapShowsWhatDrawingItsOverlaysOneByOneShows)
{
    SDL_Surface* by_hand =
        SDL_CreateRGBSurface(SDL_SWSURFACE, screen()->w, screen()->h, 32, screen()->format->Rmask,
                             screen()->format->Gmask, screen()->format->Bmask, 0);
    ASSERT_NE(by_hand, nullptr);
    SDL_Surface* picture = Shell::resources(*ui()).picture(SDLResources::IMAGE_MAP);
    ASSERT_NE(picture, nullptr);
    SDLCountry* eur = country("EUR");
    SDLCountry* usa = country("USA");
    const struct
    {
        int eurglow;
        int usaglow;
        bool usawar;
        Uint32 ticks;
    } states[] = {
        {0, 0, false, 1250},  {60, 0, false, 1250}, {60, 30, true, 1250},
        {60, 30, true, 1750}, {60, 30, true, 2250}, {100, 30, true, 2750},
        {0, 0, false, 3250},  {60, 30, true, 3750}, {60, 30, true, 3750},
    };
    for (const auto& state : states)
    {
        CountryTestPeer::radioactivity(*eur) = state.eurglow;
        CountryTestPeer::radioactivity(*usa) = state.usaglow;
        CountryTestPeer::zunowarstarted(*usa) = state.usawar ? 1 : 0;
        setTicks(state.ticks);
        map().drawMap();

        SDL_FillRect(by_hand, nullptr, 0);
        SDL_Rect at = {static_cast<Sint16>((by_hand->w - picture->w) / 2),
                       static_cast<Sint16>((by_hand->h - picture->h) / 2), 0, 0};
        SDL_BlitSurface(picture, nullptr, by_hand, &at);
        for (const auto& entry : map().getCountries())
            entry.second->preupdate(by_hand);
        bool same = true;
        for (int y = 0; y < by_hand->h && same; ++y)
            same = std::memcmp(static_cast<const Uint8*>(screen()->pixels) + y * screen()->pitch,
                               static_cast<const Uint8*>(by_hand->pixels) + y * by_hand->pitch,
                               by_hand->w * 4) == 0;
        EXPECT_TRUE(same) << "EUR glow " << state.eurglow << ", USA glow " << state.usaglow << ", USA at war "
                          << state.usawar << ", at " << state.ticks << " ms";
    }
    // The war overlay and the glows did show.
    EXPECT_NE(eur->overlayState(), 0u);
    SDL_FreeSurface(by_hand);
}

TEST_F(SDLMapViewTest, WarLinesJoinTheCentresFromBothEndsAndBlinkTogether)
{
    SDLCountry* eur = country("EUR");
    SDLCountry* usa = country("USA");
    SDLCountry* waf = country("WAF");
    // EUR is at war with two countries, each of which is at war with EUR.
    CountryTestPeer::war(*eur) = {usa, waf};
    CountryTestPeer::war(*usa) = {eur};
    CountryTestPeer::war(*waf) = {eur};

    // The four lines, each of which stops short of its end, drawn on a blank surface of the same kind.
    const Uint32 red = SDLColors::Color2Uint(SDLColors::red);
    SDL_Surface* lines =
        SDL_CreateRGBSurface(SDL_SWSURFACE, screen()->w, screen()->h, 32, screen()->format->Rmask,
                             screen()->format->Gmask, screen()->format->Bmask, 0);
    const SDLCountry* pairs[][2] = {{eur, usa}, {eur, waf}, {usa, eur}, {waf, eur}};
    for (const auto& p : pairs)
        SDLPixels::drawLine(lines, p[0]->getCenterX(), p[0]->getCenterY(), p[1]->getCenterX(),
                            p[1]->getCenterY(), red);
    const Points expected = keysOf(writtenPixels(lines));
    SDL_FreeSurface(lines);

    auto drawn = [&](Uint32 ticks)
    {
        setTicks(ticks);
        SDL_FillRect(screen(), nullptr, 0);
        map().drawWars();
        return writtenPixels(screen());
    };
    auto shown = drawn(100);
    EXPECT_EQ(keysOf(shown), expected);
    for (const auto& p : shown)
        ASSERT_EQ(p.second, red);
    // Both ends of each war are on screen, and a point half-way between EUR and USA.
    EXPECT_TRUE(shown.count({630, 160}) && shown.count({260, 190}) && shown.count({605, 275}));
    EXPECT_TRUE(shown.count({445, 175}));
    // All of them vanish together in the next half-second.
    EXPECT_TRUE(drawn(600).empty());
    EXPECT_EQ(keysOf(drawn(1000)), expected);

    // Nothing is drawn toward a country that is not there or has no place on the map.
    SDLCountry stray("XXX");
    CountryTestPeer::war(*eur).push_back(nullptr);
    CountryTestPeer::war(*eur).push_back(&stray);
    CountryTestPeer::war(stray) = {eur};
    EXPECT_EQ(keysOf(drawn(100)), expected);
    CountryTestPeer::war(*eur) = {usa, waf};
}

TEST_F(SDLMapViewTest, ArmiesAndMissilesMoveAlongTheWayBetweenTheCentres)
{
    WorldTestPeer::lasttime(*world()) = 3000;
    WorldTestPeer::pausedtime(*world()) = 0;
    ASSERT_EQ(world()->getTime(), 3000);
    const Uint32 nuke = pictureColor("nuke_small.png");
    // EUR's centre is (630, 160), USA's (260, 190), WAF's (605, 275).
    const struct
    {
        const char* what;
        bool missile;
        const char* from;
        const char* to;
        Transit::Owner owner;
        long long start, end;
        int amount;
        int x, y; // -1: nothing drawn
        Uint32 color;
    } cases[] = {
        {"ZUNO's army half-way", false, "EUR", "USA", Transit::ZUNO, 1000, 5000, 10, 445, 175, 0xc8c8c8},
        {"a human army a third of the way, truncated toward the start", false, "EUR", "USA", Transit::HUMAN,
         2000, 5000, 3, 507, 170, 0xc80000},
        {"the same the other way", false, "USA", "EUR", Transit::HUMAN, 2000, 5000, 3, 383, 180, 0xc80000},
        {"ZUNO's missile half-way", true, "EUR", "WAF", Transit::ZUNO, 2000, 4000, 2, 618, 217, 0xc8c800},
        {"a human missile just started", true, "WAF", "EUR", Transit::HUMAN, 3000, 4000, 1, 605, 275,
         0x00c800},
        {"start and end at the same time: already there", false, "EUR", "USA", Transit::ZUNO, 3000, 3000, 5,
         260, 190, 0xc8c8c8},
        {"no destination", false, "EUR", "XXX", Transit::ZUNO, 1000, 5000, 10, -1, -1, 0},
        {"no source", true, "XXX", "EUR", Transit::HUMAN, 1000, 5000, 10, -1, -1, 0},
    };
    for (const auto& c : cases)
    {
        Transit* t = c.missile ? new Missile() : new Transit();
        t->from = world()->getCountry(c.from);
        t->to = world()->getCountry(c.to);
        t->owner = c.owner;
        t->starttimestamp = c.start;
        t->endtimestamp = c.end;
        t->amount = c.amount;
        if (c.missile)
            WorldTestPeer::missiles(*world()).push_back(static_cast<Missile*>(t));
        else
            WorldTestPeer::transits(*world()).push_back(t);

        SDL_FillRect(screen(), nullptr, 0);
        map().drawTransits();
        const auto drawn = writtenPixels(screen());
        if (c.x < 0)
        {
            EXPECT_TRUE(drawn.empty()) << c.what;
        }
        else
        {
            // A box 4 pixels high, as wide as the forces; a missile's warhead up and left of it.
            EXPECT_EQ(rgbAt(c.x, c.y), c.color) << c.what;
            EXPECT_EQ(rgbAt(c.x + c.amount - 1, c.y + 3), c.color) << c.what;
            EXPECT_NE(rgbAt(c.x + c.amount, c.y), c.color) << c.what;
            EXPECT_NE(rgbAt(c.x, c.y + 4), c.color) << c.what;
            EXPECT_EQ(drawn.size(), static_cast<size_t>(4 * c.amount + (c.missile ? 16 * 16 : 0))) << c.what;
            if (c.missile)
            {
                EXPECT_EQ(rgbAt(c.x - 16, c.y - 16), nuke) << c.what;
                EXPECT_EQ(rgbAt(c.x - 1, c.y - 1), nuke) << c.what;
            }
        }
        delete t;
        WorldTestPeer::transits(*world()).clear();
        WorldTestPeer::missiles(*world()).clear();
    }
}

} // namespace
} // namespace ZUNO
