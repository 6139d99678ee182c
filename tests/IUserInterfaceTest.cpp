#include "IUserInterface.h"

#include "support/RecordingUserInterface.h"

#include <gtest/gtest.h>

namespace ZUNO
{
namespace
{

TEST(IUserInterfaceTest, NextCommandTakesCommandsOldestFirstThenGivesEmpty)
{
    RecordingUserInterface ui;
    EXPECT_EQ(ui.nextCommand(), "");
    ui.queueCommand("hack EUR");
    ui.queueCommand("quit");
    EXPECT_EQ(ui.nextCommand(), "hack EUR");
    EXPECT_EQ(ui.nextCommand(), "quit");
    EXPECT_EQ(ui.nextCommand(), "");
}

// The empty string means "no command left"; an empty entry must not strand the commands behind it.
TEST(IUserInterfaceTest, EmptyEntriesAreSkipped)
{
    RecordingUserInterface ui;
    ui.queueCommand("");
    ui.queueCommand("pause");
    ui.queueCommand("");
    EXPECT_EQ(ui.nextCommand(), "pause");
    EXPECT_EQ(ui.nextCommand(), "");
}

} // namespace
} // namespace ZUNO
