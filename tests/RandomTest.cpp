#include "Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace ZUNO
{
namespace
{

// Seeds and saves made before Random existed must play the same games: for every seed, Random gives the C
// library's rand() sequence (small seeds, 0, and seeds that do not fit an int), also far past the first
// rounds of its table, and again after a seed in the middle of a sequence.
TEST(Random, DrawsTheCLibrarysRandSequenceForEverySeed)
{
    static_assert(Random::MAX == RAND_MAX, "the draws' range is rand()'s");
    std::vector<unsigned> seeds;
    for (unsigned seed = 0; seed < 300; ++seed)
        seeds.push_back(seed);
    for (unsigned seed : {127773u, 2147483646u, 2147483647u, 2147483648u, 3000000000u, 0x12345678u, UINT_MAX})
        seeds.push_back(seed);
    for (unsigned seed : seeds)
    {
        std::srand(seed);
        Random::seed(seed);
        for (int i = 0; i < 400; ++i)
            ASSERT_EQ(Random::draw(), std::rand()) << "seed " << seed << ", draw " << i;
    }
    std::srand(1);
    Random::seed(1);
    for (int i = 0; i < 200000; ++i)
        ASSERT_EQ(Random::draw(), std::rand()) << "seed 1, draw " << i;
    std::srand(5);
    Random::seed(5);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(Random::draw(), std::rand()) << "seeded again, draw " << i;
}

// Every draw goes through Random: a rand(), srand(), random() or srandom() anywhere else would draw from
// the C library's own state, and the game would no longer follow its seed. Comments may name them.
TEST(Random, NoSourceDrawsFromTheCLibrary)
{
    const std::regex call(R"((^|[^\w.>])(s?rand\s*\(|srandom\s*\(|random\s*\(\s*\)))");
    const std::filesystem::path root(ZUNO_SOURCE_DIR);
    const std::filesystem::path self = root / "tests" / "RandomTest.cpp";
    for (const char* dir : {"src", "tests", "bench", "fuzz"})
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / dir))
        {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h") ||
                std::filesystem::equivalent(entry.path(), self))
                continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number)
            {
                const auto comment = line.find("//");
                if (comment != std::string::npos)
                    line.erase(comment);
                EXPECT_FALSE(std::regex_search(line, call))
                    << entry.path().string() << ":" << number << ": " << line;
            }
        }
    }
}

} // namespace
} // namespace ZUNO
