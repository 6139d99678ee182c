#include "IUserInterface.h"

namespace ZUNO
{

// An empty entry would end the driver's drain early and strand the commands behind it, so it is dropped.
std::string IUserInterface::nextCommand()
{
    while (!commands.empty())
    {
        std::string command = commands.front();
        commands.pop();
        if (!command.empty())
            return command;
    }
    return std::string();
}

} // namespace ZUNO
