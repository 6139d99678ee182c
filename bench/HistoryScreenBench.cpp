#include "History.h"
#include "UserInterface/SDL/SDLHistoryScreen.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace ZUNO
{
namespace
{

// A game's worth of days (2022-01-24 to 2038-01-09) with figures that move the way a game's do: mankind
// shrinking along an S-curve, ZUNO spreading and being found, forces growing, wars coming and going.
History fullGameHistory(long long days)
{
    History h({"AUS", "BRA", "CAF", "CAN", "EUR", "GRN", "IND", "LAM", "NEA", "NMR", "OCE", "RRU", "SAF",
               "SAS", "SNR", "UEA", "USA", "WAF"});
    const long long start = 19016;
    h.daysCrossed(start * History::SECONDS_PER_DAY);
    for (long long d = 1; d <= days; ++d)
    {
        h.daysCrossed((start + d) * History::SECONDS_PER_DAY);
        const double t = static_cast<double>(d) / days;
        History::Sample s;
        const double dead = 1 / (1 + std::exp(-12 * (t - 0.6)));
        s.population = static_cast<long long>(7.371e9 * (1 - 0.97 * dead));
        s.extinction = History::saturate16(static_cast<long long>(97 * dead));
        s.instances = History::saturate16(static_cast<long long>(1 + 17 * std::min(1.0, t * 2.2)));
        s.discovered = History::saturate16(static_cast<long long>(40 * t * t));
        s.itpower = static_cast<int>(1 + 900 * std::pow(t, 1.3));
        s.weapons = static_cast<int>(t > 0.3 ? 600 * (t - 0.3) : 0);
        s.nukes = static_cast<int>(t > 0.5 ? 120 * (t - 0.5) + 10 * std::sin(d / 40.0) : 0);
        s.wars = History::saturate16(static_cast<long long>(6 + 6 * std::sin(d / 90.0)) * (t > 0.2));
        s.missiles = History::saturate16((d * 7919) % 11 * (t > 0.5));
        s.armies = History::saturate16((d * 104729) % 9);
        h.record(s, 1);
    }
    return h;
}

class Screen
{
public:
    Screen()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO);
        screen = SDL_SetVideoMode(1280, 720, 32, SDL_SWSURFACE);
        TTF_Init();
        small = TTF_OpenFont(ZUNO_SOURCE_DIR "/data/FreeSans.ttf", 14);
        large = TTF_OpenFont(ZUNO_SOURCE_DIR "/data/FreeSans.ttf", 24);
    }
    ~Screen()
    {
        TTF_CloseFont(small);
        TTF_CloseFont(large);
        TTF_Quit();
        SDL_Quit();
    }
    SDL_Surface* screen = nullptr;
    TTF_Font* small = nullptr;
    TTF_Font* large = nullptr;
};

// The reference: clearing the whole window and flipping it, the least any frame does.
void BM_HistoryReferenceClearAndFlip(benchmark::State& state)
{
    Screen s;
    for (auto _ : state)
    {
        SDL_FillRect(s.screen, nullptr, 0);
        SDL_Flip(s.screen);
    }
}
BENCHMARK(BM_HistoryReferenceClearAndFlip)->Unit(benchmark::kMicrosecond);

// Opening the screen: every graph, axis and label of a history of that many days, and the flip.
void BM_HistoryScreenDraw(benchmark::State& state)
{
    Screen s;
    const History h = fullGameHistory(state.range(0));
    SDLHistoryScreen view(s.small, s.large);
    view.layout({0, 0, 1280, 720}, true);
    for (auto _ : state)
    {
        view.draw(s.screen, h);
        SDL_Flip(s.screen);
    }
    state.counters["history bytes"] = static_cast<double>(h.memoryUsage());
}
BENCHMARK(BM_HistoryScreenDraw)->Arg(30)->Arg(1000)->Arg(5830)->Unit(benchmark::kMicrosecond);

// The pointer moving over the graphs: the kept picture, the cursor and the read-out, and the flip.
void BM_HistoryScreenPointer(benchmark::State& state)
{
    Screen s;
    const History h = fullGameHistory(5830);
    SDLHistoryScreen view(s.small, s.large);
    view.layout({0, 0, 1280, 720}, true);
    view.draw(s.screen, h);
    const SDL_Rect r = view.plotRect(2);
    int x = 0;
    for (auto _ : state)
    {
        view.point(s.screen, h, r.x + x, r.y + r.h / 2);
        SDL_Flip(s.screen);
        x = (x + 7) % r.w;
    }
}
BENCHMARK(BM_HistoryScreenPointer)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ZUNO
