#include "desktop_fixture.h"

#include "hosts/desktop/emoji_textures.h"
#include "hosts/desktop/software_picture.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

using namespace sidethink;
using namespace sidethink::desktop;
using namespace sidethink::desktoptest;

namespace {

class EmojiTexturesTest : public DesktopTest {
protected:
    SoftwarePicture m_picture { 64, 64 };
    EmojiTextures m_emoji { m_picture.renderer(), m_fonts->emoji() };
};

TEST_F(EmojiTexturesTest, EmojiRenderedAheadAreDrawnFromWhatWasRendered)
{
    const std::vector<std::string_view> frame { "🍎", "🐜", "🍎" };
    EXPECT_TRUE(m_emoji.renderAhead(frame));
    // Being rendered or rendered already: nothing new to start.
    EXPECT_FALSE(m_emoji.renderAhead(frame));

    EXPECT_NE(m_emoji.get("🍎", 40).texture, nullptr);
    EXPECT_NE(m_emoji.get("🐜", 40).texture, nullptr);
    EXPECT_EQ(m_emoji.size(), 2u);
    EXPECT_FALSE(m_emoji.renderAhead(frame));
    EXPECT_TRUE(m_emoji.renderAhead(std::vector<std::string_view> { "🍎", "🌙" }));
}

TEST_F(EmojiTexturesTest, WhatIsRenderedAheadIsTakenInEvenWhenNotDrawn)
{
    EXPECT_TRUE(m_emoji.renderAhead(std::vector<std::string_view> { "🍎" }));
    m_emoji.finishRenderingAhead();
    EXPECT_EQ(m_emoji.size(), 1u);
    m_emoji.finishRenderingAhead();
    EXPECT_TRUE(m_emoji.renderAhead(std::vector<std::string_view> { "🐜" }));
    // Leaving with a batch still rendering waits for it rather than leave its thread behind.
}

// The font measures a space (it has an advance) but has no picture to paint for it,
// so a sequence holding one is measured as drawable and fails as it is rendered.
// Once it has failed it is not rendered again, ahead or when drawn, frame after frame.
TEST_F(EmojiTexturesTest, AnEmojiTheFontFailsToRenderIsNotRenderedAgain)
{
    const std::string_view spaced = "🍎 🍎";
    ASSERT_GT(m_emoji.shape(spaced).width, 0) << "measured as drawable";
    const std::vector<std::string_view> frame { spaced };
    for (int drawn = 0; drawn < 3; ++drawn) {
        EXPECT_EQ(m_emoji.renderAhead(frame), drawn == 0) << "frame " << drawn;
        EXPECT_EQ(m_emoji.get(spaced, 40).texture, nullptr) << "frame " << drawn;
        m_emoji.endFrame();
    }
    // Failing when drawn, not ahead, it is as final.
    const std::string_view other = "🐜 🐜";
    EXPECT_EQ(m_emoji.get(other, 40).texture, nullptr);
    EXPECT_FALSE(m_emoji.renderAhead(std::vector<std::string_view> { other }));
}

}
