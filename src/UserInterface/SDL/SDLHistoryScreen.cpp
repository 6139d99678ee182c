/*
 * Draws the history page: five graphs of figures sampled once per game day, in a three-by-two grid
 * with a readout cell for one day's numbers. layout must run first, since it sets the area and the
 * cells that every drawing and hit-test call reads. draw paints the whole page and keeps a copy of
 * it; point lays that copy back to erase the old cursor, then marks the day under the pointer and
 * fills the readout with its figures. run shows the page modally, redrawing on mouse motion until
 * a key, click, quit event or stop request ends it.
 */
#include "UserInterface/SDL/SDLHistoryScreen.h"

#include "History.h"
#include "HistoryReport.h"
#include "IAudioManager.h"
#include "UserInterface/SDL/SDLStopRequest.h"
#include "UserInterface/SDL/SDLTicks.h"
#include "Zuno.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace ZUNO
{

namespace
{

// run sleeps this long between polls, so pointer moves are redrawn at most about twenty times a
// second.
const Uint32 WAIT_STEP_MSECS = 50;

// The page: a dark blue-grey ground, panels a shade lighter, rules and labels in greys.
const SDL_Color PAGE = {12, 18, 26, 0};
const SDL_Color PANEL = {20, 30, 42, 0};
const SDL_Color FRAME = {70, 90, 110, 0};
const SDL_Color RULE = {36, 50, 64, 0};
const SDL_Color LABEL = {150, 165, 180, 0};
const SDL_Color TITLE = {225, 230, 235, 0};
const SDL_Color CURSOR = {235, 235, 235, 0};
// ZUNO's figures in the machine's cyans, mankind's in amber, war in red.
const SDL_Color CYAN = {60, 210, 230, 0};
const SDL_Color MINT = {120, 230, 170, 0};
const SDL_Color AMBER = {240, 180, 60, 0};
const SDL_Color RED = {235, 75, 70, 0};
const SDL_Color VIOLET = {190, 130, 240, 0};

// AXIS_LEFT leaves room for the value labels left of each plot, AXIS_BOTTOM for the date labels
// under it; VALUE_TICKS splits the value axis into four steps, five labels from 0 to the top.
const int GAP = 12;
const int TITLE_HEIGHT = 58;
const int CELL_TITLE = 22;
const int AXIS_LEFT = 50;
const int AXIS_BOTTOM = 20;
const int VALUE_TICKS = 4;

using Value = double (*)(const History::Sample&);

// Instances that the humans know of now: where ZUNO lives and the country has found it. (The world's
// count of finds only grows, and soon exceeds the instances themselves.)
int discoveredInstances(const History::Sample& s)
{
    int n = 0;
    for (const History::CountrySample& c : s.countries)
        if ((c.flags & History::HAS_INSTANCE) && (c.flags & History::HAS_DISCOVERED_ZUNO))
            ++n;
    return n;
}

// A named, coloured line on a graph; value reads its figure from one day's sample.
struct Series
{
    const char* name;
    SDL_Color color;
    Value value;
};

// Only the first count entries of series are used; the rest of the array stays zeroed.
struct Graph
{
    const char* title;
    int count;
    Series series[3];
};

// clang-format off
const Graph GRAPHS[SDLHistoryScreen::GRAPH_COUNT] = {
    {"World population", 1, {{"people", AMBER, [](const History::Sample& s) { return double(s.population); }}}},
    {"ZUNO's instances", 2, {{"total", CYAN, [](const History::Sample& s) { return double(s.instances); }},
                             {"discovered", RED, [](const History::Sample& s) { return double(discoveredInstances(s)); }}}},
    {"ZUNO's IT power", 1, {{"IT power", CYAN, [](const History::Sample& s) { return double(s.itpower); }}}},
    {"Weapons and nukes", 2, {{"weapons", MINT, [](const History::Sample& s) { return double(s.weapons); }},
                              {"nukes", VIOLET, [](const History::Sample& s) { return double(s.nukes); }}}},
    {"Wars and forces in flight", 3,
     {{"wars", RED, [](const History::Sample& s) { return double(s.wars); }},
      {"missiles", VIOLET, [](const History::Sample& s) { return double(s.missiles); }},
      {"armies", MINT, [](const History::Sample& s) { return double(s.armies); }}}},
};
// clang-format on

const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Maps the colour into the surface's pixel format; the fourth SDL_Color byte is ignored.
Uint32 mapColor(SDL_Surface* target, SDL_Color c)
{
    return SDL_MapRGB(target->format, c.r, c.g, c.b);
}

// Skips empty rectangles; the casts follow SDL's 16-bit rectangle fields.
void fill(SDL_Surface* target, int x, int y, int w, int h, Uint32 color)
{
    if (w <= 0 || h <= 0)
        return;
    SDL_Rect r = {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
                  static_cast<Uint16>(h)};
    SDL_FillRect(target, &r, color);
}

// 1, 2, 2.5 or 5 times a power of ten, at or above v.
double niceStep(double v)
{
    // No positive value gives a step of 1.
    if (v <= 0)
        return 1;
    // Example: v = 37 gives power 10; 10, 20 and 25 fall short, so 50 is returned; v = 3 skips 2.5
    // because power is 1, so it gives 5. The tolerance keeps a v that is exactly a step, such as
    // 20, from rounding past it.
    const double power = std::pow(10.0, std::floor(std::log10(v)));
    for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        // Small counts step by whole numbers.
        if (m * power >= v * (1 - 1e-9) && (m != 2.5 || power >= 10))
            return m * power;
    return 10 * power;
}

// Short axis numbers: 7.4B, 350M, 12K, 40.
std::string shortNumber(double v)
{
    // One decimal only when the value is not a whole number of billions or millions: 7.4e9 gives
    // "7.4B", 3.5e8 gives "350M", 12000 gives "12K", and anything under 10000 is printed by %g.
    char s[32];
    const double a = std::fabs(v);
    if (a >= 1e9)
        std::snprintf(s, sizeof(s), "%.*fB", std::fmod(a, 1e9) == 0 ? 0 : 1, v / 1e9);
    else if (a >= 1e6)
        std::snprintf(s, sizeof(s), "%.*fM", std::fmod(a, 1e6) == 0 ? 0 : 1, v / 1e6);
    else if (a >= 1e4)
        std::snprintf(s, sizeof(s), "%.0fK", v / 1e3);
    else
        std::snprintf(s, sizeof(s), "%g", v);
    return s;
}

// Days since 1970 of the first of a month counted from year 0.
long long firstOfMonth(long long months)
{
    // months is year times 12 plus the month index from 0; tm_year counts from 1900, and timegm
    // reads the fields as UTC.
    struct tm t = {};
    t.tm_year = static_cast<int>(months / 12 - 1900);
    t.tm_mon = static_cast<int>(months % 12);
    t.tm_mday = 1;
    return static_cast<long long>(timegm(&t)) / History::SECONDS_PER_DAY;
}

long long monthOfDay(long long day)
{
    // The inverse of firstOfMonth with the same month counting, so firstOfMonth(monthOfDay(d)) is
    // never after d.
    const time_t t = static_cast<time_t>(day * History::SECONDS_PER_DAY);
    struct tm utc;
    gmtime_r(&t, &utc);
    return (utc.tm_year + 1900LL) * 12 + utc.tm_mon;
}

} // namespace

// The fonts are kept, not taken over: the destructor frees only the kept picture.
SDLHistoryScreen::SDLHistoryScreen(TTF_Font* small, TTF_Font* large) : small(small), large(large) {}

SDLHistoryScreen::~SDLHistoryScreen()
{
    if (kept)
        SDL_FreeSurface(kept);
}

// Cells 0 to GRAPH_COUNT-1 hold the graphs and cell GRAPH_COUNT the readout, three per row.
// Example: area 1024 by 768 at the origin, titled: w = (1024 - 48) / 3 = 325, top = 58, h = (768 -
// 58 - 24) / 2 - 6 = 337, so cell 5 sits at x = 12 + 2 * 337 = 686, y = 64 + 349 = 413. The max(…,
// 1) keeps sizes positive in a tiny area.
void SDLHistoryScreen::layout(const SDL_Rect& a, bool withtitle)
{
    area = a;
    titled = withtitle;
    const int top = area.y + (titled ? TITLE_HEIGHT : 0);
    const int w = (area.w - 4 * GAP) / 3;
    const int h = (area.y + area.h - top - 2 * GAP) / 2 - GAP / 2;
    for (int i = 0; i <= GRAPH_COUNT; ++i)
    {
        cells[i].x = static_cast<Sint16>(area.x + GAP + (i % 3) * (w + GAP));
        cells[i].y = static_cast<Sint16>(top + GAP / 2 + (i / 3) * (h + GAP));
        cells[i].w = static_cast<Uint16>(std::max(w, 1));
        cells[i].h = static_cast<Uint16>(std::max(h, 1));
    }
}

// The plot sits inside its cell below the title, with room left and below for the labels; the
// minimum of 2 keeps the divisions by w - 1 and h - 1 in xOfDay, yOfValue and sampleAt away from
// zero.
SDL_Rect SDLHistoryScreen::plotRect(int graph) const
{
    const SDL_Rect& c = cells[graph];
    SDL_Rect r;
    r.x = static_cast<Sint16>(c.x + AXIS_LEFT);
    r.y = static_cast<Sint16>(c.y + CELL_TITLE + 8);
    r.w = static_cast<Uint16>(std::max(c.w - AXIS_LEFT - 12, 2));
    r.h = static_cast<Uint16>(std::max(c.h - CELL_TITLE - 8 - AXIS_BOTTOM, 2));
    return r;
}

SDL_Rect SDLHistoryScreen::readoutRect() const
{
    return cells[GRAPH_COUNT];
}

// Maps the first day to r.x and the last to r.x + r.w - 1, rounded to the nearest column. Example:
// span 100, r.w 201, day first + 50 gives (50 * 200 * 2 + 100) / 200 = 100. A span of at least 1
// puts a lone day at r.x; an empty history puts everything there.
int SDLHistoryScreen::xOfDay(const History& history, long long day, int graph) const
{
    const SDL_Rect r = plotRect(graph);
    if (history.empty())
        return r.x;
    const long long first = history.at(0).day;
    const long long span = std::max<long long>(history.at(history.size() - 1).day - first, 1);
    // Rounded, like the way back in sampleAt, so that a day and its column agree both ways.
    return r.x + static_cast<int>(((day - first) * (r.w - 1) * 2 + span) / (2 * span));
}

// The value is clamped to 0..top; 0 lands on the bottom row, top on the top row, and a top of 0 or
// less puts every value at the bottom. Example: r.h 101, top 200, value 50 gives f 0.25, so y =
// r.y + 100 - 25.
int SDLHistoryScreen::yOfValue(double value, double top, int graph) const
{
    const SDL_Rect r = plotRect(graph);
    const double f = top > 0 ? std::min(std::max(value / top, 0.0), 1.0) : 0;
    return r.y + r.h - 1 - static_cast<int>(std::lround(f * (r.h - 1)));
}

// Takes the largest value of any series on any day and rounds the tick step up to a nice one.
// Example: most 37000 gives 9250, stepped to 10000, so the top is 40000; an empty history gives a
// top of 4.
double SDLHistoryScreen::axisTop(const History& history, int graph)
{
    double most = 0;
    const Graph& g = GRAPHS[graph];
    for (size_t i = 0; i < history.size(); ++i)
        for (int s = 0; s < g.count; ++s)
            most = std::max(most, g.series[s].value(history.at(i)));
    // Counts step by whole numbers at least.
    return VALUE_TICKS * std::max(niceStep(most / VALUE_TICKS), 1.0);
}

// Packs the colour as 0xRRGGBB, independent of any surface's format, unlike mapColor.
Uint32 SDLHistoryScreen::seriesColor(int graph, int series)
{
    const SDL_Color c = GRAPHS[graph].series[series].color;
    return (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b;
}

// Returns the width drawn so callers can place the next item after it; 0 with no font, an empty
// string or a failed render. The rendered text is freed once blitted.
int SDLHistoryScreen::text(SDL_Surface* target, int x, int y, const std::string& s, SDL_Color color,
                           TTF_Font* font)
{
    if (!font || s.empty())
        return 0;
    SDL_Surface* t = TTF_RenderText_Blended(font, s.c_str(), color);
    if (!t)
        return 0;
    SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(t, nullptr, target, &at);
    const int w = t->w;
    SDL_FreeSurface(t);
    return w;
}

// The readout shows the last day, or the opening text when the history is empty; keepPicture must
// come last so the copy holds the finished page that point lays back.
void SDLHistoryScreen::draw(SDL_Surface* target, const History& history)
{
    fill(target, area.x, area.y, area.w, area.h, mapColor(target, PAGE));
    if (titled)
    {
        std::string head = "The story of the world";
        if (!history.empty())
            head += ", " + HistoryReport::dayText(history.at(0).day) + " to " +
                    HistoryReport::dayText(history.at(history.size() - 1).day);
        text(target, area.x + GAP, area.y + 10, head, TITLE, large);
        text(target, area.x + GAP, area.y + 38,
             "Point at a graph to read that day.  Any key or click goes back to the game.", LABEL, small);
    }
    for (int g = 0; g < GRAPH_COUNT; ++g)
        drawGraph(target, history, g);
    drawReadout(target, history, history.empty() ? -1 : static_cast<int>(history.size()) - 1);
    keepPicture(target);
}

void SDLHistoryScreen::drawGraph(SDL_Surface* target, const History& history, int graph)
{
    const Graph& g = GRAPHS[graph];
    const SDL_Rect& c = cells[graph];
    fill(target, c.x, c.y, c.w, c.h, mapColor(target, PANEL));
    // The title, then each series' name in its colour as the legend.
    int x = c.x + 8 + text(target, c.x + 8, c.y + 4, g.title, TITLE, small) + 14;
    if (g.count > 1)
        for (int s = 0; s < g.count; ++s)
        {
            fill(target, x, c.y + 11, 10, 4, mapColor(target, g.series[s].color));
            x += 14 + text(target, x + 14, c.y + 4, g.series[s].name, g.series[s].color, small) + 12;
        }

    const SDL_Rect r = plotRect(graph);
    // The left axis and the bottom axis.
    fill(target, r.x, r.y, 1, r.h, mapColor(target, FRAME));
    fill(target, r.x, r.y + r.h - 1, r.w, 1, mapColor(target, FRAME));
    if (history.empty())
    {
        // Measured to centre the message; with no font the width stays 0.
        int tw = 0;
        if (small)
            TTF_SizeText(small, "No day recorded yet", &tw, nullptr);
        text(target, r.x + (r.w - tw) / 2, r.y + r.h / 2 - 8, "No day recorded yet", LABEL, small);
        return;
    }
    const double top = axisTop(history, graph);
    // Ticks from 0 to top; the rule at 0 is skipped because the bottom axis is there. Labels end 6
    // pixels left of the axis and sit 8 pixels up to centre on their rule.
    for (int t = 0; t <= VALUE_TICKS; ++t)
    {
        const double v = top * t / VALUE_TICKS;
        const int y = yOfValue(v, top, graph);
        if (t > 0)
            fill(target, r.x + 1, y, r.w - 1, 1, mapColor(target, RULE));
        const std::string label = shortNumber(v);
        int tw = 0;
        if (small)
            TTF_SizeText(small, label.c_str(), &tw, nullptr);
        text(target, r.x - 6 - tw, y - 8, label, LABEL, small);
    }

    // Date ticks on the first of a month, as many months apart as keep about five labels.
    const long long first = history.at(0).day;
    const long long last = history.at(history.size() - 1).day;
    const long long m0 = monthOfDay(first);
    const long long months = monthOfDay(last) - m0 + 1;
    // The first step in the list with at most five labels; past 48 months per label, 48 is kept
    // anyway. Example: 30 months gives 30, 15 and 10 labels for steps 1, 2 and 3, then 5 for step
    // 6.
    long long step = 1;
    for (const long long s : {1, 2, 3, 6, 12, 24, 48})
    {
        step = s;
        if (months / s <= 5)
            break;
    }
    // Starts far to the left so the first label always fits.
    int lastlabelend = -1000;
    // Starts at the first month index at or after m0 that is a multiple of step; since months
    // count from year 0, yearly steps land on January.
    for (long long m = (m0 + step - 1) / step * step; m <= monthOfDay(last); m += step)
    {
        const long long day = firstOfMonth(m);
        // The first of the opening month can fall before the first recorded day.
        if (day < first)
            continue;
        const int tx = xOfDay(history, day, graph);
        fill(target, tx, r.y + r.h, 1, 4, mapColor(target, FRAME));
        char label[32];
        // Steps of a year or more name the year only.
        if (step >= 12)
            std::snprintf(label, sizeof(label), "%lld", m / 12);
        else
            std::snprintf(label, sizeof(label), "%s %lld", MONTHS[m % 12], m / 12);
        int tw = 0;
        if (small)
            TTF_SizeText(small, label, &tw, nullptr);
        // Centred under the tick but pulled left so it never runs past the plot's right edge.
        const int lx = std::min(tx - tw / 2, r.x + r.w - tw);
        // A label closer than 6 pixels to the one before is dropped; its tick stays.
        if (lx > lastlabelend + 6)
        {
            text(target, lx, r.y + r.h + 3, label, LABEL, small);
            lastlabelend = lx + tw;
        }
    }
    // Shorter than a month between ticks: the first day names the time instead.
    if (lastlabelend < 0)
        text(target, r.x, r.y + r.h + 3, HistoryReport::dayText(first), LABEL, small);

    // Each pixel column draws the span of its days' values, joined to the column drawn before (across the
    // columns between, when days lie further apart than pixels): one pass over the days whatever their
    // number.
    for (int s = g.count - 1; s >= 0; --s)
    {
        const Uint32 color = mapColor(target, g.series[s].color);
        // Each stroke is two pixels wide and reaches a pixel above the higher end, so flat
        // stretches still show.
        auto span = [&](int x, int y1, int y2)
        { fill(target, x, std::min(y1, y2) - 1, 2, std::abs(y2 - y1) + 2, color); };
        int prevx = -1, prevy = 0;
        // column is the pixel column being gathered, lo and hi its extreme rows, firsty and lasty
        // its first and last; prevx and prevy hold the column drawn before and its last row.
        int column = -1, lo = 0, hi = 0, firsty = 0, lasty = 0;
        auto flush = [&]
        {
            // Nothing gathered yet.
            if (column < 0)
                return;
            int from = prevy;
            // Columns skipped between the previous one and this one are bridged by a straight line
            // towards firsty. Example: prevx 10, prevy 50, column 14, firsty 70 gives rows 55, 60
            // and 65 at x 11 to 13.
            for (int cx = prevx + 1; prevx >= 0 && cx < column; ++cx)
            {
                const int y = prevy + (firsty - prevy) * (cx - prevx) / (column - prevx);
                span(cx, from, y);
                from = y;
            }
            // The stroke covers the column's own range and reaches back to where the bridge or the
            // previous column ended, so the line has no gaps; the first column draws its own range
            // only.
            span(column, prevx < 0 ? lo : std::min(lo, from), prevx < 0 ? hi : std::max(hi, from));
            prevx = column;
            // The next column joins from this column's last value, not its extremes.
            prevy = lasty;
        };
        for (size_t i = 0; i < history.size(); ++i)
        {
            const History::Sample& sample = history.at(i);
            const int px = xOfDay(history, sample.day, graph);
            const int py = yOfValue(g.series[s].value(sample), top, graph);
            // A day in a new column closes the one being gathered.
            if (px != column)
            {
                flush();
                column = px;
                lo = hi = firsty = py;
            }
            lo = std::min(lo, py);
            hi = std::max(hi, py);
            lasty = py;
        }
        flush();
        // A single day is a dot, not a line.
        if (history.size() == 1)
            fill(target, column - 2, lasty - 3, 6, 6, color);
    }
}

std::vector<std::string> SDLHistoryScreen::readout(const History& history, size_t index)
{
    std::vector<std::string> lines;
    const History::Sample& s = history.at(index);
    char line[128];
    lines.push_back(HistoryReport::dayText(s.day));
    std::snprintf(line, sizeof(line), "World population: %lld M",
                  static_cast<long long>(s.population / 1000000));
    lines.push_back(line);
    std::snprintf(line, sizeof(line), "Extinction: %d %%", s.extinction);
    lines.push_back(line);
    std::snprintf(line, sizeof(line), "ZUNO's instances: %d, %d discovered (%d finds)", s.instances,
                  discoveredInstances(s), s.discovered);
    lines.push_back(line);
    std::snprintf(line, sizeof(line), "IT power: %d", s.itpower);
    lines.push_back(line);
    std::snprintf(line, sizeof(line), "Weapons: %d   Nukes: %d", s.weapons, s.nukes);
    lines.push_back(line);
    std::snprintf(line, sizeof(line), "Wars: %d   Countries hacked: %d", s.wars, s.hacking);
    lines.push_back(line);
    std::snprintf(line, sizeof(line), "In flight: %d armies, %d missiles", s.armies, s.missiles);
    lines.push_back(line);
    return lines;
}

void SDLHistoryScreen::drawReadout(SDL_Surface* target, const History& history, int index)
{
    const SDL_Rect& c = cells[GRAPH_COUNT];
    fill(target, c.x, c.y, c.w, c.h, mapColor(target, PANEL));
    // A cyan bar down the left edge of the readout.
    fill(target, c.x, c.y, 3, c.h, mapColor(target, CYAN));
    if (index < 0)
    {
        text(target, c.x + 16, c.y + 12, "The story begins", TITLE, large);
        text(target, c.x + 16, c.y + 50, "A day is recorded each time a new", LABEL, small);
        text(target, c.x + 16, c.y + 70, "game day begins.", LABEL, small);
        return;
    }
    const std::vector<std::string> lines = readout(history, static_cast<size_t>(index));
    // Indexed by line number, so it needs one entry per readout line; entry 0 goes unused, as the
    // day is drawn in TITLE with the large font.
    const SDL_Color colors[] = {TITLE, AMBER, AMBER, CYAN, CYAN, MINT, RED, VIOLET};
    // The seven figure lines share the room under the heading, at most 22 pixels apart. Example:
    // c.h 150 leaves 106, so lines sit 15 apart.
    const int room = std::max(c.h - 44, 1);
    const int lineheight = std::min(22, room / static_cast<int>(lines.size() - 1));
    text(target, c.x + 16, c.y + 8, lines[0], TITLE, large);
    for (size_t i = 1; i < lines.size(); ++i)
        text(target, c.x + 16, c.y + 40 + static_cast<int>(i - 1) * lineheight, lines[i], colors[i], small);
}

// Marks the sample's day in every graph with a vertical line and a dot per series, a light border
// round the series colour; axisTop is worked out again so the dots match the scale draw used.
void SDLHistoryScreen::drawCursor(SDL_Surface* target, const History& history, int index)
{
    const History::Sample& s = history.at(static_cast<size_t>(index));
    for (int g = 0; g < GRAPH_COUNT; ++g)
    {
        const SDL_Rect r = plotRect(g);
        const int x = xOfDay(history, s.day, g);
        fill(target, x, r.y, 1, r.h, mapColor(target, CURSOR));
        const double top = axisTop(history, g);
        for (int k = 0; k < GRAPHS[g].count; ++k)
        {
            const int y = yOfValue(GRAPHS[g].series[k].value(s), top, g);
            fill(target, x - 3, y - 3, 7, 7, mapColor(target, CURSOR));
            fill(target, x - 2, y - 2, 5, 5, mapColor(target, GRAPHS[g].series[k].color));
        }
    }
}

// A picture of another size or depth is freed and made again; if making it fails, kept stays null
// and point falls back to drawing the whole page.
void SDLHistoryScreen::keepPicture(SDL_Surface* target)
{
    if (kept && (kept->w != area.w || kept->h != area.h ||
                 kept->format->BitsPerPixel != target->format->BitsPerPixel))
    {
        SDL_FreeSurface(kept);
        kept = nullptr;
    }
    if (!kept)
        kept = SDL_CreateRGBSurface(SDL_SWSURFACE, area.w, area.h, target->format->BitsPerPixel,
                                    target->format->Rmask, target->format->Gmask, target->format->Bmask, 0);
    if (!kept)
        return;
    SDL_Rect from = area;
    SDL_BlitSurface(target, &from, kept, nullptr);
}

// Laying back the kept picture erases the last cursor and readout; outside every plot that leaves
// the last day's readout as draw painted it.
void SDLHistoryScreen::point(SDL_Surface* target, const History& history, int px, int py)
{
    if (kept)
    {
        SDL_Rect to = area;
        SDL_BlitSurface(kept, nullptr, target, &to);
    }
    const int index = sampleAt(history, px, py);
    if (index < 0)
    {
        if (!kept)
            draw(target, history);
        return;
    }
    drawCursor(target, history, index);
    drawReadout(target, history, index);
}

// The reverse of xOfDay: the pixel offset becomes the nearest day, then a binary search finds the
// first sample on or after that day. Example: span 100, r.w 201, offset 100 gives (20000 + 200) /
// 400 = 50, so day first + 50. Returns -1 with no history or a point outside every plot.
int SDLHistoryScreen::sampleAt(const History& history, int px, int py) const
{
    if (history.empty())
        return -1;
    for (int g = 0; g < GRAPH_COUNT; ++g)
    {
        const SDL_Rect r = plotRect(g);
        if (px < r.x || px >= r.x + r.w || py < r.y || py >= r.y + r.h)
            continue;
        // The day whose column is nearest: days follow each other, so search by day.
        const long long first = history.at(0).day;
        const long long span = std::max<long long>(history.at(history.size() - 1).day - first, 1);
        const long long day = first + ((px - r.x) * span * 2 + (r.w - 1)) / (2 * (r.w - 1));
        // lo never passes size - 1, so the index found is always a recorded sample.
        size_t lo = 0, hi = history.size() - 1;
        while (lo < hi)
        {
            const size_t mid = (lo + hi) / 2;
            if (history.at(mid).day < day)
                lo = mid + 1;
            else
                hi = mid;
        }
        return static_cast<int>(lo);
    }
    return -1;
}

// Blocks until a key, a click, a quit event or a stop request.
void SDLHistoryScreen::run(SDL_Surface* screen, const History& history)
{
    draw(screen, history);
    int mx = 0, my = 0;
    // The cursor shows at once where the pointer already is, before it moves.
    SDL_GetMouseState(&mx, &my);
    point(screen, history, mx, my);
    SDL_Flip(screen);
    // What was pressed before the screen showed does not close it.
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
    {
    }
    for (bool done = false; !done;)
    {
        // The wait comes first, so each pass handles all events gathered meanwhile.
        SDLTicks::delay(WAIT_STEP_MSECS);
        // The music goes on while the player reads.
        if (IAudioManager* sound = Zuno::instance()->getAudioManager())
            sound->update();
        // Only the last motion of a batch matters; the page is redrawn once per pass.
        bool moved = false;
        while (SDL_PollEvent(&ev))
        {
            // A quit event is taken from the queue here and only closes this screen.
            if (ev.type == SDL_KEYDOWN || ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_QUIT)
                done = true;
            else if (ev.type == SDL_MOUSEMOTION)
            {
                mx = ev.motion.x;
                my = ev.motion.y;
                moved = true;
            }
        }
        // A stop request ends the screen even without an event.
        done = done || SDLStopRequest::requested();
        // Nothing is redrawn on the pass that closes the screen.
        if (moved && !done)
        {
            point(screen, history, mx, my);
            SDL_Flip(screen);
        }
    }
}

} // namespace ZUNO
