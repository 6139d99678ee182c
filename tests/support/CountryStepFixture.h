#pragma once

#include "Config.h"
#include "Country.h"
#include "Logger.h"
#include "NewsFeed.h"
#include "World.h"
#include "support/CountryTestPeer.h"
#include "support/StepCountry.h"
#include "support/SeedSearch.h"
#include "support/StreamCapture.h"
#include "support/WorldTestPeer.h"
#include "support/ZunoFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace ZUNO
{

// A fresh world of StepCountry objects whose running time the test sets without an update, so that only
// the step under test runs; with helpers to read the log, the news and to pick the random draws.
class CountryStepFixture : public ZunoFixture
{
protected:
    void SetUp() override
    {
        init.countryfactory = [](const std::string& code) -> Country* { return new StepCountry(code); };
        ZunoFixture::SetUp();
        setNow(1000 * Config::TICKS_PER_HOUR);
    }

    StepCountry* at(const std::string& code) { return static_cast<StepCountry*>(country(code)); }

    void setNow(long long t) { WorldTestPeer::lasttime(*world()) = t + WorldTestPeer::pausedtime(*world()); }
    long long now() { return world()->getTime(); }

    // The headlines queued in a country's feed, taken off it.
    std::vector<std::string> takeNews(Country* c)
    {
        std::vector<std::string> lines;
        NewsFeed* feed = CountryTestPeer::news(*c);
        for (std::string line = feed->nextNews(); !line.empty(); line = feed->nextNews())
            lines.push_back(line);
        return lines;
    }

    // What f writes to the log up to DEBUG (standard output), and at ERROR (standard error).
    std::string debugLog(const std::function<void()>& f)
    {
        Logger::setVerbosity(DEBUG);
        StreamCapture out(std::cout);
        f();
        Logger::setVerbosity(WARNING);
        return out.str();
    }
    std::string errorLog(const std::function<void()>& f)
    {
        StreamCapture err(std::cerr);
        f();
        return err.str();
    }

    static void seedWhere(const std::function<bool()>& draws) { ZUNO::seedWhere(draws); }

    // Nothing of ZUNO's in the country.
    static void makeQuiet(Country* c)
    {
        CountryTestPeer::zunoit(*c) = 0;
        CountryTestPeer::zunoweaponlevel(*c) = 0;
        CountryTestPeer::zunonuclearlevel(*c) = 0;
        CountryTestPeer::instance(*c) = false;
        CountryTestPeer::starting(*c) = false;
    }

    const long long HOUR = Config::TICKS_PER_HOUR;
    const long long DAY = 24 * Config::TICKS_PER_HOUR;
};

} // namespace ZUNO
