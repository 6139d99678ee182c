#include "NewsFeed.h"

#include "Country.h"
#include "Logger.h"
#include "World.h"
#include "Zuno.h"

#include <ostream>

namespace ZUNO
{

NewsFeed::NewsFeed(Country* parent) : parent(parent)
{
    ZUNO_LOG(DEBUG) << "Newsfeed created for " << (parent ? parent->getName() : std::string(" worldwide"))
                    << std::endl;
}

void NewsFeed::event(EventType type, const std::string& arg)
{
    const std::string text = "NEWS: " + headline(type, arg);
    if (text.size() > 6)
        news.push(text);
}

void NewsFeed::update() {}

std::string NewsFeed::nextNews()
{
    if (news.empty())
        return std::string();
    std::string text = news.front();
    news.pop();
    return text;
}

// The world counts read here are the totals of the current world update (the unveil count before the
// unveiling that is being reported raises it).
std::string NewsFeed::headline(EventType type, const std::string& arg)
{
    World* w = getWorld();
    switch (type)
    {
    case UNVEILED:
        if (!w || w->getUnveilCount() == 0)
            return "Amazing: an Artificial Intelligence has been found";
        return "Another instance of the AI calling itself 'ZUNO' has been found";
    case ZUNO_ATTACKED:
        // A worldwide feed has no country name to put in front.
        if (!parent)
            return std::string();
        return parent->getName() + " attacked ZUNO forces";
    case INSTANCE_DESTROYED:
        if (!w || w->getTotalInstances() == 0)
            return "Mankind wins! ZUNO, the common enemy is defeated!";
        return "Important battle won against ZUNO";
    case ATTACKED_BY_ZUNO:
        return "We are under attack!";
    case MILITARY_SUPPORT:
        return "Military support arrives from " + arg;
    case ATTACKED:
        return arg + " attacked our land!";
    case PEACE:
        return "War finally ends with " + arg;
    case FRAUD:
        return "Schocking informations unveiled about " + arg;
    case ADVANCE:
        return "Increased budget for home defence";
    case NUCLEAR_IMPACT:
        return "Nuclear strike! Increasing radiaton!";
    case UNHACKED:
    case DIPLOMACY:
    default:
        return std::string();
    }
}

World* NewsFeed::getWorld()
{
    if (!world)
        world = Zuno::instance()->getWorld();
    return world;
}

} // namespace ZUNO
