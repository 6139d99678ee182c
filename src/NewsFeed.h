#pragma once

#include <string>
#include <vector>

namespace ZUNO
{

class Country;
class World;

// A country's queue of headlines: the game's rules report events, the feed turns them into "NEWS: " lines
// and keeps them in order until the country's next update passes them on to the player.
class NewsFeed final
{
public:
    // The events that may make the news; some of them make none.
    enum EventType : int
    {
        UNHACKED = 0,
        UNVEILED = 1,
        DIPLOMACY = 2,
        ZUNO_ATTACKED = 3,
        INSTANCE_DESTROYED = 4,
        ATTACKED_BY_ZUNO = 5,
        MILITARY_SUPPORT = 6,
        ATTACKED = 7,
        PEACE = 8,
        FRAUD = 9,
        ADVANCE = 10,
        NUCLEAR_IMPACT = 11
    };

    // A feed for the country parent, or a worldwide one when parent is null.
    explicit NewsFeed(Country* parent);
    NewsFeed(const NewsFeed&) = delete;
    NewsFeed& operator=(const NewsFeed&) = delete;

    // Builds the headline of one event (arg is a country code or a list of them) and queues it; an event
    // without a headline (UNHACKED, DIPLOMACY) leaves the feed as it is, tested inline (a backdoor found
    // comes about 200,000 times a game).
    void event(EventType type, const std::string& arg)
    {
        if (type != UNHACKED && type != DIPLOMACY)
            queue(type, arg);
    }
    // Called once per country update; nothing to do for now.
    void update();
    // Takes the oldest headline off the queue; empty when none is left.
    std::string nextNews();
    // The same into text, whose buffer the queue keeps in exchange: no allocation once the queue has
    // held as many headlines at once before. False, text unchanged, when none is left.
    bool takeNews(std::string& text);
    // Whether nextNews has anything to give.
    bool hasNews() const { return count != 0; }

private:
    // event for the events that make a headline.
    void queue(EventType type, const std::string& arg);
    // Appends the headline text after "NEWS: " to text; nothing for events that make no news.
    void appendHeadline(std::string& text, EventType type, const std::string& arg);
    // The driver's world, looked up on first use and kept.
    World* getWorld();

private:
    Country* parent = nullptr;
    // A ring of headlines, count of them from head on; the strings keep their buffers when reused.
    std::vector<std::string> news;
    size_t head = 0;
    size_t count = 0;
    World* world = nullptr;
};

} // namespace ZUNO
