#include "UserInterface/SDL/SDLHistoryScreen.h"

#include "History.h"
#include "HistoryReport.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace ZUNO
{
namespace
{

const long long START_DAY = 19016; // 2022-01-24

// A history of days days: population falls by a million a day, instances climb one every 10 days and
// twice as many were discovered by the end, IT power grows by 3 a day.
History knownHistory(long long days)
{
    History h({"AUS", "BRA"});
    h.daysCrossed(START_DAY * History::SECONDS_PER_DAY);
    for (long long d = 1; d <= days; ++d)
    {
        h.daysCrossed((START_DAY + d) * History::SECONDS_PER_DAY);
        History::Sample s;
        s.population = 7000000000LL - d * 1000000;
        s.instances = History::saturate16(1 + d / 10);
        s.discovered = History::saturate16(d / 20);
        s.itpower = static_cast<int>(3 * d);
        s.weapons = static_cast<int>(d / 2);
        s.nukes = static_cast<int>(d / 4);
        s.wars = History::saturate16(d % 3);
        s.missiles = History::saturate16(d % 2);
        s.extinction = History::saturate16(d / 50);
        // ZUNO lives in the first country from day 10 on, found there from day 100 on.
        s.countries[0].flags = static_cast<std::uint8_t>((d >= 10 ? History::HAS_INSTANCE : 0) |
                                                         (d >= 100 ? History::HAS_DISCOVERED_ZUNO : 0));
        h.record(s, 1);
    }
    return h;
}

class SDLHistoryScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        screen = SDL_SetVideoMode(1280, 720, 32, SDL_SWSURFACE);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(TTF_Init(), 0);
        small = TTF_OpenFont(ZUNO_SOURCE_DIR "/data/FreeSans.ttf", 14);
        large = TTF_OpenFont(ZUNO_SOURCE_DIR "/data/FreeSans.ttf", 24);
        ASSERT_NE(small, nullptr);
        ASSERT_NE(large, nullptr);
    }
    void TearDown() override
    {
        TTF_CloseFont(small);
        TTF_CloseFont(large);
        TTF_Quit();
        SDL_Quit();
    }

    Uint32 rgbAt(int x, int y) const
    {
        Uint8 r = 0, g = 0, b = 0;
        const Uint32 pixel = static_cast<Uint32*>(screen->pixels)[y * screen->pitch / 4 + x];
        SDL_GetRGB(pixel, screen->format, &r, &g, &b);
        return (Uint32(r) << 16) | (Uint32(g) << 8) | b;
    }
    // Whether colour rgb shows within d pixels of (x, y).
    bool near(Uint32 rgb, int x, int y, int d = 2) const
    {
        for (int j = y - d; j <= y + d; ++j)
            for (int i = x - d; i <= x + d; ++i)
                if (rgbAt(i, j) == rgb)
                    return true;
        return false;
    }

    SDL_Surface* screen = nullptr;
    TTF_Font* small = nullptr;
    TTF_Font* large = nullptr;
};

// Every day of every series lands at its day's x and its value's y, within the line's thickness.
TEST_F(SDLHistoryScreenTest, KnownSeriesIsDrawnWhereItShouldBe)
{
    for (const long long days : {2LL, 90LL, 5830LL})
    {
        SCOPED_TRACE(days);
        const History h = knownHistory(days);
        SDLHistoryScreen view(small, large);
        view.layout({0, 0, 1280, 720}, true);
        view.draw(screen, h);
        for (int g = 0; g < SDLHistoryScreen::GRAPH_COUNT; ++g)
        {
            const double top = SDLHistoryScreen::axisTop(h, g);
            const SDL_Rect r = view.plotRect(g);
            EXPECT_GE(r.x, 0);
            EXPECT_LE(r.x + r.w, 1280);
            EXPECT_LE(r.y + r.h, 720);
            for (size_t i = 0; i < h.size(); i += std::max<size_t>(1, h.size() / 37))
            {
                const History::Sample& s = h.at(i);
                const int x = view.xOfDay(h, s.day, g);
                EXPECT_GE(x, r.x);
                EXPECT_LT(x, r.x + r.w);
                // The first series of each graph is drawn last of all, on top.
                const double values[] = {double(s.population), double(s.instances), double(s.itpower),
                                         double(s.weapons), double(s.wars)};
                EXPECT_LE(values[g], top);
                const int y = view.yOfValue(values[g], top, g);
                EXPECT_TRUE(near(SDLHistoryScreen::seriesColor(g, 0), x, y)) << "graph " << g << " day " << i;
            }
        }
        // The population axis starts at 0 and its top is round: 7 billion fits under 8.
        EXPECT_EQ(SDLHistoryScreen::axisTop(h, 0), 8e9);
    }
}

TEST_F(SDLHistoryScreenTest, PointerReadsOutThatDay)
{
    const History h = knownHistory(300);
    SDLHistoryScreen view(small, large);
    view.layout({0, 0, 1280, 720}, true);
    view.draw(screen, h);
    for (int g = 0; g < SDLHistoryScreen::GRAPH_COUNT; ++g)
    {
        const SDL_Rect r = view.plotRect(g);
        for (const size_t i : {size_t(0), size_t(149), size_t(299)})
        {
            const int x = view.xOfDay(h, h.at(i).day, g);
            EXPECT_EQ(view.sampleAt(h, x, r.y + r.h / 2), static_cast<int>(i)) << "graph " << g;
        }
        EXPECT_EQ(view.sampleAt(h, r.x - 1, r.y + 5), -1);
        EXPECT_EQ(view.sampleAt(h, r.x + 5, r.y + r.h), -1);
    }
    const std::vector<std::string> lines = SDLHistoryScreen::readout(h, 149);
    EXPECT_EQ(lines[0], HistoryReport::dayText(START_DAY + 150));
    EXPECT_EQ(lines[1], "World population: 6850 M");
    EXPECT_EQ(lines[3], "ZUNO's instances: 16, 1 discovered (7 finds)");
    EXPECT_EQ(SDLHistoryScreen::readout(h, 50)[3], "ZUNO's instances: 6, 0 discovered (2 finds)");
    EXPECT_EQ(lines[4], "IT power: 450");

    // The cursor marks the day in every graph; moving off the graphs takes it away again.
    const SDL_Rect r = view.plotRect(2);
    const int x = view.xOfDay(h, h.at(149).day, 2);
    const Uint32 before = rgbAt(x, r.y + 2);
    view.point(screen, h, x, r.y + r.h / 2);
    EXPECT_EQ(rgbAt(x, r.y + 2), 0xebebebu);
    EXPECT_EQ(rgbAt(view.xOfDay(h, h.at(149).day, 0), view.plotRect(0).y + 2), 0xebebebu);
    view.point(screen, h, 5, 5);
    EXPECT_EQ(rgbAt(x, r.y + 2), before);
}

TEST_F(SDLHistoryScreenTest, EmptyHistoryAndMissingFontsDrawWithoutFailing)
{
    const History empty({"AUS"});
    SDLHistoryScreen view(nullptr, nullptr);
    view.layout({0, 280, 1280, 440}, false);
    view.draw(screen, empty);
    view.point(screen, empty, 300, 400);
    EXPECT_EQ(view.sampleAt(empty, 300, 400), -1);
    EXPECT_GE(view.plotRect(0).y, 280);
    EXPECT_LE(view.readoutRect().y + view.readoutRect().h, 720);
}

} // namespace
} // namespace ZUNO
