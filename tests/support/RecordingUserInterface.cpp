/*
 * Implements the recording test front end: each callback bumps its counter and appends its name to
 * calls, and endUpdate feeds the driver's command queue. The world pointer is taken from the Zuno
 * singleton on first need and then kept. Each endUpdate runs the hook, then queues one scripted
 * frame, or "quit" once the script is empty and quitwhenidle is set.
 */
#include "support/RecordingUserInterface.h"

#include "Config.h"
#include "World.h"
#include "Zuno.h"

#include <algorithm>

namespace ZUNO
{

void RecordingUserInterface::startUpdate()
{
    ++startupdates;
    calls.push_back("startUpdate");
    if (!world)
        world = Zuno::instance()->getWorld();
}

void RecordingUserInterface::endUpdate()
{
    ++endupdates;
    calls.push_back("endUpdate");
    // The hook runs before this frame's commands are queued, so a clock it advances is already
    // moved when they run.
    if (onendupdate)
        onendupdate(*this);
    // One frame per call: with two frames scripted, the first and second endUpdate queue them and
    // the third queues quit.
    if (!script.empty())
    {
        for (const std::string& cmd : script.front())
            commands.push(cmd);
        script.pop_front();
    }
    else if (quitwhenidle)
        commands.push(Config::COMMAND_QUIT);
}

void RecordingUserInterface::initialize()
{
    ++initializes;
    calls.push_back("initialize");
}

void RecordingUserInterface::message(const std::string& text)
{
    // Turned off, a message leaves no trace in either calls or messages.
    if (!recordmessages)
        return;
    calls.push_back("message");
    messages.push_back(text);
}

Country* RecordingUserInterface::getStartingCountry()
{
    calls.push_back("getStartingCountry");
    if (!world)
        world = Zuno::instance()->getWorld();
    return world->getCountry(startingcode);
}

void RecordingUserInterface::help()
{
    ++helps;
    calls.push_back("help");
}

void RecordingUserInterface::armageddon()
{
    ++armageddons;
    calls.push_back("armageddon");
}

void RecordingUserInterface::gameOver()
{
    ++gameovers;
    calls.push_back("gameOver");
}

void RecordingUserInterface::win()
{
    ++wins;
    calls.push_back("win");
}

void RecordingUserInterface::queueCommand(const std::string& cmd)
{
    commands.push(cmd);
}

void RecordingUserInterface::scriptFrame(const std::vector<std::string>& frameCommands)
{
    script.push_back(frameCommands);
}

bool RecordingUserInterface::hasMessage(const std::string& text) const
{
    return countMessage(text) > 0;
}

int RecordingUserInterface::countMessage(const std::string& text) const
{
    return static_cast<int>(std::count(messages.begin(), messages.end(), text));
}

} // namespace ZUNO
