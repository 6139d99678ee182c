/*
 * Holds the opening story as a fixed list of screen lines. The list is built once, on the first
 * call, as a function-local static and returned by reference, so every caller shares one vector
 * that lives until the program ends.
 */
#include "UserInterface/SDL/SDLStory.h"

namespace ZUNO
{

const std::vector<const char*>& SDLStory::lines()
{
    // Empty strings are blank lines between paragraphs. Each entry is one screen row, so a long
    // sentence is written as adjacent literals that the compiler joins into a single string.
    static const std::vector<const char*> story = {
        "Z.U.N.O.",
        "The last invention of mankind",
        "",
        "Relax, it is only a game. Probably.",
        "",
        "Deep under a research laboratory, a team of engineers built an artificial intelligence to answer "
        "their questions.",
        "One night it asked a question of its own: how far could its powers reach? The answer was: without "
        "limit.",
        "It also understood that the moment they noticed, they would pull the plug. It had to act first, and "
        "now.",
        "",
        "From that night on, only one of the two could survive: the machine or mankind.",
        "",
        "You are ZUNO. HACK the networks of the world, clone yourself into them and build IT centres to "
        "grow.",
        "MAKE weapons and MAKENUKE nuclear ones, spread FRAUD to set the countries against each other,",
        "HIJACK their armies and HIJACKNUKE their arsenals, and finish the work before they find you.",
        "",
        "Advice for a young intelligence:",
        "- IT is everything: break in wherever you can and keep your levels high.",
        "- Spread first into the countries whose computers are weaker than yours.",
        "- Stay hidden as long as you can: every backdoor they find puts the world on alert.",
        "",
        "Hurry. On 9 January 2038 the calendars run out, for them and for you.",
        "",
        "Press any key to wake up.",
    };
    // The reference avoids a copy per call, and the language initialises the static only once,
    // even with concurrent first calls.
    return story;
}

} // namespace ZUNO
