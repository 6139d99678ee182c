#pragma once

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

private:
    struct Source
    {
        static constexpr int DEGREE = 31;
        static constexpr int SEPARATION = 3;

        std::uint32_t table[DEGREE] = {};
        int front = SEPARATION;
        int rear = 0;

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
            front = SEPARATION;
            rear = 0;
            // The first ten rounds of the table are thrown away.
            for (int i = 0; i < 10 * DEGREE; ++i)
                next();
        }

        constexpr int next()
        {
            const std::uint32_t value = table[front] += table[rear];
            if (++front == DEGREE)
                front = 0;
            if (++rear == DEGREE)
                rear = 0;
            return static_cast<int>(value >> 1);
        }
    };

    static Source source;
};

inline Random::Source Random::source{1u};

} // namespace ZUNO
