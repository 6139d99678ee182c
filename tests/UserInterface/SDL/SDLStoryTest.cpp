#include "UserInterface/SDL/SDLStory.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ZUNO
{
namespace
{

// Title, subtitle, a blank line, then seven paragraphs of 1, 3, 1, 3, 4, 1 and 1 lines between
// single blank lines.
TEST(SDLStoryTest, TitleSubtitleAndSevenParagraphs)
{
    const std::vector<const char*>& lines = SDLStory::lines();
    ASSERT_EQ(lines.size(), 23u);
    EXPECT_STREQ(lines[0], "Z.U.N.O.");
    EXPECT_STRNE(lines[1], "");
    std::vector<int> paragraphs;
    int length = 0;
    for (size_t i = 3; i < lines.size(); ++i)
    {
        if (lines[i][0] == '\0')
        {
            ASSERT_GT(length, 0) << "two blank lines in a row at " << i;
            paragraphs.push_back(length);
            length = 0;
        }
        else
            ++length;
    }
    paragraphs.push_back(length);
    EXPECT_STREQ(lines[2], "");
    EXPECT_EQ(paragraphs, (std::vector<int>{1, 3, 1, 3, 4, 1, 1}));
}

TEST(SDLStoryTest, TheRoleParagraphNamesTheCommandsAndTheTipsFollowAHeading)
{
    const std::vector<const char*>& lines = SDLStory::lines();
    const std::string role = std::string(lines[11]) + " " + lines[12] + " " + lines[13];
    for (const char* word : {"HACK", "MAKE", "MAKENUKE", "FRAUD", "HIJACK", "HIJACKNUKE"})
        EXPECT_NE(role.find(word), std::string::npos) << word;
    for (int tip = 16; tip <= 18; ++tip)
        EXPECT_EQ(lines[tip][0], '-') << lines[tip];
}

// Plain ASCII (the renderer takes single bytes), no contact details, and every line fits the veil:
// 1280 * 4 / 6 pixels wide, less the 20-pixel margin, in the small font.
TEST(SDLStoryTest, EveryLineIsPlainTextThatFitsTheVeil)
{
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont(ZUNO_SOURCE_DIR "/data/FreeSans.ttf", 14);
    ASSERT_NE(font, nullptr);
    for (const char* line : SDLStory::lines())
    {
        const std::string text = line;
        for (unsigned char c : text)
            EXPECT_TRUE(c >= 32 && c < 127) << text;
        EXPECT_EQ(text.find('@'), std::string::npos) << text;
        EXPECT_EQ(text.find("http"), std::string::npos) << text;
        int w = 0;
        int h = 0;
        TTF_SizeText(font, line, &w, &h);
        EXPECT_LE(w, 1280 * 4 / 6 - 20) << text;
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

} // namespace
} // namespace ZUNO
