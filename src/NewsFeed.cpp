#include "NewsFeed.h"

#include "Country.h"
#include "Logger.h"
#include "World.h"
#include "Zuno.h"

#include <algorithm>
#include <cstddef>
#include <ostream>

namespace ZUNO
{

namespace
{

// The ring starts with room for this many headlines of this many bytes, more than an update brings: the
// first events of a game then allocate nothing either.
constexpr size_t RING_START = 4;
constexpr size_t HEADLINE_BYTES = 128;

} // namespace

NewsFeed::NewsFeed(Country* parent) : parent(parent), news(RING_START)
{
    for (std::string& text : news)
        text.reserve(HEADLINE_BYTES);
    ZUNO_LOG(DEBUG) << "Newsfeed created for " << (parent ? parent->getName() : std::string(" worldwide"))
                    << std::endl;
}

void NewsFeed::queue(EventType type, const std::string& arg)
{
    // The ring grows only when it is full: the oldest headline moves to the front first.
    if (count == news.size())
    {
        std::rotate(news.begin(), news.begin() + static_cast<std::ptrdiff_t>(head), news.end());
        head = 0;
        news.emplace_back();
    }
    std::string& text = news[(head + count) % news.size()];
    text.assign("NEWS: ");
    appendHeadline(text, type, arg);
    if (text.size() > 6)
        ++count;
}

void NewsFeed::update() {}

std::string NewsFeed::nextNews()
{
    std::string text;
    takeNews(text);
    return text;
}

bool NewsFeed::takeNews(std::string& text)
{
    if (count == 0)
        return false;
    text.swap(news[head]);
    head = (head + 1) % news.size();
    --count;
    return true;
}

// The world counts read here are the totals of the current world update (the unveil count before the
// unveiling that is being reported raises it).
void NewsFeed::appendHeadline(std::string& text, EventType type, const std::string& arg)
{
    World* w = getWorld();
    switch (type)
    {
    case UNVEILED:
        if (!w || w->getUnveilCount() == 0)
            text += "Amazing: an Artificial Intelligence has been found";
        else
            text += "Another instance of the AI calling itself 'ZUNO' has been found";
        return;
    case ZUNO_ATTACKED:
        // A worldwide feed has no country name to put in front.
        if (parent)
            text.append(parent->getName()).append(" attacked ZUNO forces");
        return;
    case INSTANCE_DESTROYED:
        if (!w || w->getTotalInstances() == 0)
            text += "Mankind wins! ZUNO, the common enemy is defeated!";
        else
            text += "Important battle won against ZUNO";
        return;
    case ATTACKED_BY_ZUNO:
        text += "We are under attack!";
        return;
    case MILITARY_SUPPORT:
        text.append("Military support arrives from ").append(arg);
        return;
    case ATTACKED:
        text.append(arg).append(" attacked our land!");
        return;
    case PEACE:
        text.append("War finally ends with ").append(arg);
        return;
    case FRAUD:
        text.append("Schocking informations unveiled about ").append(arg);
        return;
    case ADVANCE:
        text += "Increased budget for home defence";
        return;
    case NUCLEAR_IMPACT:
        text += "Nuclear strike! Increasing radiaton!";
        return;
    case UNHACKED:
    case DIPLOMACY:
    default:
        return;
    }
}

World* NewsFeed::getWorld()
{
    if (!world)
        world = Zuno::instance()->getWorld();
    return world;
}

} // namespace ZUNO
