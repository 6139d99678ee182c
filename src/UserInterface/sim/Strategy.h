#pragma once

#include <string>
#include <vector>

namespace ZUNO
{

class Zuno;

// A scripted player for the simulator: one of the built-in players ("quiet", "aggressive") or a strategy
// file, a list of commands at game dates:
//     # comment
//     2022-02-01        hack USA
//     2022-03-15 12:00  clone USA
// Each command goes to the game at the end of the first frame whose date has reached its own. quit ends
// the game there, speed sets the game's pace, save and load use the game's save file.
class Strategy
{
public:
    // A built-in name or a file; false with error set ("file:line: why") when it cannot be used. Every
    // line is checked as the game would take it: a line the game would turn away, or one that would stop
    // the calendar for good (pause), is refused here, as are save and load in a batch's strategy.
    bool load(const std::string& nameorfile, bool batch, std::string& error);
    // The strategy's text read as a file; name only appears in errors.
    bool parse(const std::string& text, const std::string& name, bool batch, std::string& error);
    // Called at the end of every frame; frame counts from 1.
    void play(Zuno& driver, long long frame);

    // Frames between two rounds of a built-in player: about one game day at the default speed and steps.
    static const long long FRAMES_PER_ROUND = 22;

private:
    struct Step
    {
        long long date;
        std::string command;
    };
    enum Kind
    {
        QUIET,
        AGGRESSIVE,
        SCRIPT,
    };
    Kind kind = QUIET;
    std::vector<Step> steps;
    size_t next = 0;
};

} // namespace ZUNO
