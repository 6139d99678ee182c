/*
 * Checks NewsFeed, which turns game events into headlines for one country, or for the whole world
 * when built with nullptr. event queues at most one headline, chosen by the event type and, for
 * some types, by the world's counters. nextNews hands out the oldest queued headline and returns
 * "" once nothing is left.
 */
#include "NewsFeed.h"

#include "Country.h"
#include "World.h"
#include "support/CountryTestPeer.h"
#include "support/StreamCapture.h"
#include "support/WorldTestPeer.h"
#include "support/ZunoFixture.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace ZUNO
{
namespace
{

using NewsFeedTest = ZunoFixture;

// Everything the feed holds, oldest first; the feed is empty afterwards.
std::vector<std::string> drain(NewsFeed& feed)
{
    std::vector<std::string> all;
    // Stops at the first empty result, which nextNews gives once the queue is empty.
    for (std::string text = feed.nextNews(); !text.empty(); text = feed.nextNews())
        all.push_back(text);
    return all;
}

struct HeadlineCase
{
    NewsFeed::EventType type;
    std::string arg;
    // Written into the world's discovered count before the event; UNVEILED reads 0 as the first
    // find and 1 as another instance.
    int unveilcount;
    // Written into the world's instance count; INSTANCE_DESTROYED with 0 left announces mankind's
    // win, and with 1 or 2 an important battle.
    int instances;
    std::string headline; // empty: nothing is queued
};

TEST_F(NewsFeedTest, EachEventMakesItsHeadline)
{
    // UNHACKED and DIPLOMACY queue nothing, and neither do the out-of-range types 12 and -1. The
    // argument goes into the headline verbatim: a leading blank stays, and an empty code leaves
    // two blanks. ZUNO_ATTACKED uses the full name of the feed's own country.
    const HeadlineCase cases[] = {
        {NewsFeed::UNHACKED, "", 0, 1, ""},
        {NewsFeed::UNHACKED, "EUR", 3, 1, ""},
        {NewsFeed::UNVEILED, "", 0, 1, "NEWS: Amazing: an Artificial Intelligence has been found"},
        {NewsFeed::UNVEILED, "", 1, 1,
         "NEWS: Another instance of the AI calling itself 'ZUNO' has been found"},
        {NewsFeed::DIPLOMACY, "", 0, 1, ""},
        {NewsFeed::ZUNO_ATTACKED, "", 0, 1, "NEWS: Brazil attacked ZUNO forces"},
        {NewsFeed::INSTANCE_DESTROYED, "", 0, 0, "NEWS: Mankind wins! ZUNO, the common enemy is defeated!"},
        {NewsFeed::INSTANCE_DESTROYED, "", 0, 2, "NEWS: Important battle won against ZUNO"},
        {NewsFeed::INSTANCE_DESTROYED, "", 0, 1, "NEWS: Important battle won against ZUNO"},
        {NewsFeed::ATTACKED_BY_ZUNO, "", 0, 1, "NEWS: We are under attack!"},
        {NewsFeed::MILITARY_SUPPORT, " EUR", 0, 1, "NEWS: Military support arrives from  EUR"},
        {NewsFeed::MILITARY_SUPPORT, " EUR RRU", 0, 1, "NEWS: Military support arrives from  EUR RRU"},
        {NewsFeed::ATTACKED, "USA", 0, 1, "NEWS: USA attacked our land!"},
        {NewsFeed::ATTACKED, "", 0, 1, "NEWS:  attacked our land!"},
        {NewsFeed::PEACE, "NMR", 0, 1, "NEWS: War finally ends with NMR"},
        {NewsFeed::FRAUD, "CAN", 0, 1, "NEWS: Schocking informations unveiled about CAN"},
        {NewsFeed::ADVANCE, "", 0, 1, "NEWS: Increased budget for home defence"},
        {NewsFeed::NUCLEAR_IMPACT, "", 0, 1, "NEWS: Nuclear strike! Increasing radiaton!"},
        {static_cast<NewsFeed::EventType>(12), "EUR", 0, 1, ""},
        {static_cast<NewsFeed::EventType>(-1), "EUR", 0, 1, ""},
    };
    // One feed serves every case; draining it after each event keeps the cases apart.
    NewsFeed feed(country("BRA"));
    for (const HeadlineCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " arg '" << c.arg << "'");
        // Set anew for each case because these counters belong to the world, not to the feed.
        WorldTestPeer::discovered(*world()) = c.unveilcount;
        WorldTestPeer::instances(*world()) = c.instances;
        feed.event(c.type, c.arg);
        const std::vector<std::string> expected =
            c.headline.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.headline};
        EXPECT_EQ(drain(feed), expected);
    }
}

TEST_F(NewsFeedTest, HeadlinesLeaveInTheOrderTheyCame)
{
    NewsFeed feed(country("USA"));
    EXPECT_EQ(feed.nextNews(), "");
    feed.event(NewsFeed::ATTACKED_BY_ZUNO, "");
    feed.event(NewsFeed::UNHACKED, "");
    feed.event(NewsFeed::ATTACKED, "CAN");
    // An update between events neither drops nor reorders what is queued, and UNHACKED added
    // nothing between the other two.
    feed.update();
    feed.event(NewsFeed::PEACE, "CAN");
    EXPECT_EQ(drain(feed),
              (std::vector<std::string>{"NEWS: We are under attack!", "NEWS: CAN attacked our land!",
                                        "NEWS: War finally ends with CAN"}));
    EXPECT_EQ(feed.nextNews(), "");
}

TEST_F(NewsFeedTest, CreationLogsTheCountryOrWorldwide)
{
    Logger::setVerbosity(DEBUG);
    StreamCapture out(std::cout);
    NewsFeed eur(country("EUR"));
    NewsFeed worldwide(nullptr);
    // The worldwide feed logs " worldwide" after the usual blank, hence the two blanks.
    EXPECT_EQ(out.str(), "Newsfeed created for European Union\nNewsfeed created for  worldwide\n");
    // Verbosity is global, so the test puts it back to WARNING itself.
    Logger::setVerbosity(WARNING);
}

// A worldwide feed has no name to put in front of "attacked ZUNO forces" and queues nothing for it; the
// other headlines work as for a country.
TEST_F(NewsFeedTest, WorldwideFeedSkipsTheHeadlineThatNeedsACountry)
{
    NewsFeed feed(nullptr);
    feed.event(NewsFeed::ZUNO_ATTACKED, "");
    feed.event(NewsFeed::FRAUD, "EUR");
    // ZUNO_ATTACKED queues nothing here, while FRAUD still queues its headline.
    EXPECT_EQ(drain(feed), (std::vector<std::string>{"NEWS: Schocking informations unveiled about EUR"}));
}

// The feed's constructor reads its country's name, so the world's countries get theirs once named.
TEST_F(NewsFeedTest, EveryCountryOfTheWorldHasItsFeed)
{
    // The check covers the started world's whole country list, keyed by code.
    for (const auto& entry : world()->getCountryList())
        EXPECT_NE(CountryTestPeer::news(*entry.second), nullptr) << entry.first;
}

} // namespace
} // namespace ZUNO
