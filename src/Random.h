#pragma once

#include "Untraced.h"

#include <cstdint>

namespace ZUNO
{

// The game's one source of draws. It gives exactly the sequence of the C library's srand()/rand() (glibc's
// additive feedback generator: r[i] = r[i-3] + r[i-31] modulo 2^32, each draw r >> 1, seeded as srand()
// seeds it), so every seed plays the same game as before, without rand()'s lock and its call through
// random_r: the draws were a sixth of a whole game's instructions. Every draw of the game, its tests and
// its tools comes from here: a rand() beside it would not move this sequence on.
class Random
{
public:
    // The largest draw, as RAND_MAX.
    static constexpr int MAX = 2147483647;

    // As srand(value); 0 seeds as 1. Before the first call the source is seeded with 1, as rand()'s is.
    static void seed(unsigned value) { source.seed(value); }

    // As rand(): the next draw, 0..MAX.
    static int draw() { return source.next(); }

    // draw() % n for n above 0: the same number (a draw is never negative), the remainder taken unsigned,
    // which costs fewer instructions than the signed one where n is a constant.
    static int below(unsigned n) { return static_cast<int>(static_cast<unsigned>(draw()) % n); }

private:
    struct Source
    {
        static constexpr int DEGREE = 31;
        static constexpr int SEPARATION = 3;

        std::uint32_t table[DEGREE] = {};
        // The draws of the current round of the table, and how many of them were given.
        int round[DEGREE] = {};
        int used = DEGREE;

        constexpr explicit Source(unsigned value) { seed(value); }

        constexpr void seed(unsigned value)
        {
            if (value == 0)
                value = 1;
            table[0] = value;
            // table[i] = 16807 * table[i - 1] % 2147483647, kept within 31 bits as the C library does.
            std::int32_t word = static_cast<std::int32_t>(value);
            for (int i = 1; i < DEGREE; ++i)
            {
                const long hi = word / 127773;
                const long lo = word % 127773;
                word = static_cast<std::int32_t>(16807 * lo - 2836 * hi);
                if (word < 0)
                    word += 2147483647;
                table[i] = static_cast<std::uint32_t>(word);
            }
            // The first ten rounds of the table are thrown away.
            for (int i = 0; i < 10; ++i)
                refill();
            used = DEGREE;
        }

        // One round: the C library's front pointer walks the table once from SEPARATION on, its rear pointer
        // SEPARATION entries behind, each step adding the rear entry to the front one. A seed starts a round,
        // and every round has DEGREE steps, so the rounds never split. Drawing a round at once leaves a draw
        // a load and a count.
        ZUNO_UNTRACED constexpr void refill()
        {
            int k = 0;
            for (int front = SEPARATION; front < DEGREE; ++front, ++k)
                round[k] = static_cast<int>((table[front] += table[front - SEPARATION]) >> 1);
            for (int front = 0; front < SEPARATION; ++front, ++k)
                round[k] = static_cast<int>((table[front] += table[front + DEGREE - SEPARATION]) >> 1);
            used = 0;
        }

        ZUNO_UNTRACED constexpr int next()
        {
            if (used == DEGREE)
                refill();
            return round[used++];
        }
    };

    static Source source;
};

inline Random::Source Random::source{1u};

} // namespace ZUNO
