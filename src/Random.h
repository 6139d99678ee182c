#pragma once

#include "Untraced.h"

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace ZUNO
{

// The game's one source of draws. It gives exactly the sequence of the C library's srand()/rand() (glibc's
// additive feedback generator: r[i] = r[i-3] + r[i-31] modulo 2^32, each draw r >> 1, seeded as srand()
// seeds it), so every seed plays the same game as before, without rand()'s lock and its call through
// random_r: the draws were a sixth of a whole game's instructions. The draws are made a batch at a time.
// Every draw of the game, its tests and its tools comes from here: a rand() beside it would not move this
// sequence on.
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
        // The words a refill makes: three of the C library's rounds, a whole number of steps of SEPARATION.
        static constexpr int BATCH = 3 * DEGREE;

        // The sequence r[i] = r[i-3] + r[i-31] (modulo 2^32) laid out straight: the DEGREE words before the
        // batch, oldest first, then the batch's; and one word more, which the last step of four words
        // spills into.
        std::uint32_t words[DEGREE + BATCH + 1] = {};
        // The batch's draws (each word >> 1), with the same word more; and how many were given.
        int round[BATCH + 1] = {};
        int used = BATCH;

        constexpr explicit Source(unsigned value) { seed(value); }

        constexpr void seed(unsigned value)
        {
            if (value == 0)
                value = 1;
            // The C library's table: its front pointer walks it from SEPARATION on, its rear pointer
            // SEPARATION entries behind, each step adding the rear entry to the front one.
            std::uint32_t table[DEGREE] = {};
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
            {
                for (int front = SEPARATION; front < DEGREE; ++front)
                    table[front] += table[front - SEPARATION];
                for (int front = 0; front < SEPARATION; ++front)
                    table[front] += table[front + DEGREE - SEPARATION];
            }
            // Every round ends with the front pointer back at SEPARATION, the entry it changes next the
            // oldest word of the sequence.
            for (int k = 0; k < DEGREE; ++k)
                words[k] = table[(SEPARATION + k) % DEGREE];
            used = BATCH;
        }

        // The next BATCH words, SEPARATION at a time: each needs the words SEPARATION and DEGREE before it,
        // none of its own step. A step of four words adds the three that the previous step made (still in
        // a register) to the three DEGREE back; its fourth word is wrong and is written over by the next
        // step. Out of line: the draws inline only their load and count.
        [[gnu::noinline]] ZUNO_UNTRACED void refill()
        {
#ifdef __SSE2__
            __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + (DEGREE - SEPARATION)));
#pragma GCC unroll 31
            for (int i = DEGREE; i < DEGREE + BATCH; i += SEPARATION)
            {
                last = _mm_add_epi32(last,
                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + (i - DEGREE))));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(words + i), last);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(round + (i - DEGREE)), _mm_srli_epi32(last, 1));
            }
#else
            for (int i = DEGREE; i < DEGREE + BATCH; ++i)
            {
                words[i] = words[i - SEPARATION] + words[i - DEGREE];
                round[i - DEGREE] = static_cast<int>(words[i] >> 1);
            }
#endif
            // The batch's last DEGREE words come before the next one.
            std::memcpy(words, words + BATCH, DEGREE * sizeof(words[0]));
            used = 0;
        }

        ZUNO_UNTRACED int next()
        {
            if (used == BATCH)
                refill();
            return round[used++];
        }
    };

    static Source source;
};

inline Random::Source Random::source{1u};

} // namespace ZUNO
