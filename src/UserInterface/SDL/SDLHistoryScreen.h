#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace ZUNO
{

class History;

// Line graphs of the world's history over game time: population, ZUNO's instances (total and
// discovered), IT power, weapons and nukes, wars and forces in flight; a sixth panel reads out one day.
// The history screen (key G, the history button) fills the window with it; the end screens put it below
// their figures.
class SDLHistoryScreen final
{
public:
    static constexpr int GRAPH_COUNT = 5;

    // Fonts may be null: the texts are then left out.
    SDLHistoryScreen(TTF_Font* small, TTF_Font* large);
    ~SDLHistoryScreen();
    SDLHistoryScreen(const SDLHistoryScreen&) = delete;
    SDLHistoryScreen& operator=(const SDLHistoryScreen&) = delete;

    // Lays the graphs and the read-out out in area, in a grid of three by two; titled puts a headline
    // and a hint above them.
    void layout(const SDL_Rect& area, bool titled);
    // Draws everything into target, the read-out showing the last day, and keeps the picture for point.
    void draw(SDL_Surface* target, const History& history);
    // The pointer moved to (px, py): over a graph, a cursor marks that day in every graph and the read-out
    // shows it; elsewhere the read-out shows the last day again. Draws on the picture kept by draw.
    void point(SDL_Surface* target, const History& history, int px, int py);

    // The full-screen moment: draws onto screen, follows the pointer, and returns on a key press, a mouse
    // press or a close request (consumed, so a close request only closes the screen).
    void run(SDL_Surface* screen, const History& history);

    // The sample under a window point inside a graph, -1 when there is none.
    int sampleAt(const History& history, int px, int py) const;
    // The read-out of one day: its date, then one line per figure.
    static std::vector<std::string> readout(const History& history, size_t index);
    // Where graph g plots, and where a day and a value land in it (top is its value axis's top).
    SDL_Rect plotRect(int graph) const;
    int xOfDay(const History& history, long long day, int graph) const;
    int yOfValue(double value, double top, int graph) const;
    // The top of graph g's value axis for this history: a round number at or above every value.
    static double axisTop(const History& history, int graph);
    // The colour of series s of graph g as 0xRRGGBB.
    static Uint32 seriesColor(int graph, int series);
    // The read-out panel.
    SDL_Rect readoutRect() const;

private:
    void drawGraph(SDL_Surface* target, const History& history, int graph);
    void drawReadout(SDL_Surface* target, const History& history, int index);
    void drawCursor(SDL_Surface* target, const History& history, int index);
    // Text with its top-left corner at (x, y); returns its width.
    int text(SDL_Surface* target, int x, int y, const std::string& s, SDL_Color color, TTF_Font* font);
    void keepPicture(SDL_Surface* target);

private:
    TTF_Font* small = nullptr;
    TTF_Font* large = nullptr;
    SDL_Rect area = {0, 0, 0, 0};
    bool titled = false;
    SDL_Rect cells[GRAPH_COUNT + 1] = {};
    // The picture drawn last, without cursor, for redrawing under a moving pointer.
    SDL_Surface* kept = nullptr;
};

} // namespace ZUNO
