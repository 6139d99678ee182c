#pragma once

#include "Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace ZUNO
{

// Seeds Random with the first seed from 1 on whose following draws satisfy the test's wish; the search is
// bounded, and a wish that no seed fulfils fails the test instead of spinning.
inline void seedWhere(const std::function<bool()>& draws)
{
    for (unsigned seed = 1; seed < 100000; ++seed)
    {
        Random::seed(seed);
        if (draws())
        {
            Random::seed(seed);
            return;
        }
    }
    ADD_FAILURE() << "no seed gives the wanted draws";
}

} // namespace ZUNO
