#include "desktop_fixture.h"

#include "hosts/desktop/emoji/emoji_textures.h"
#include "hosts/desktop/pictures/software_picture.h"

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
    EmojiTextures m_emoji { m_picture.renderer(), *m_fonts };
};

TEST_F(EmojiTexturesTest, EmojiRenderedAheadAreDrawnFromWhatWasRendered)
{
    auto prepareFrame = [&] {
        for (std::string_view emoji : { "🍎", "🐜", "🍎" })
            m_emoji.prepare(emoji, 40);
    };
    prepareFrame();
    EXPECT_TRUE(m_emoji.renderAhead());
    EXPECT_TRUE(m_emoji.renderAhead()) << "still being rendered";

    EXPECT_NE(m_emoji.get("🍎", 40).texture, nullptr);
    EXPECT_NE(m_emoji.get("🐜", 40).texture, nullptr);
    EXPECT_EQ(m_emoji.size(), 2u);
    prepareFrame();
    EXPECT_FALSE(m_emoji.renderAhead()) << "all rendered, nothing running";
    m_emoji.prepare("🌙", 40);
    EXPECT_TRUE(m_emoji.renderAhead());
    m_emoji.finishRenderingAhead();
    EXPECT_EQ(m_emoji.size(), 3u);
}

TEST_F(EmojiTexturesTest, WhatIsRenderedAheadIsTakenInEvenWhenNotDrawn)
{
    m_emoji.prepare("🍎", 40);
    EXPECT_TRUE(m_emoji.renderAhead());
    m_emoji.finishRenderingAhead();
    m_emoji.finishRenderingAhead();
    m_emoji.prepare("🍎", 40);
    EXPECT_FALSE(m_emoji.renderAhead()) << "its picture came in";
    m_emoji.prepare("🐜", 40);
    EXPECT_TRUE(m_emoji.renderAhead());
    // Leaving with a batch still rendering waits for it rather than leave its thread behind.
}

// The font measures a space (it has an advance) but has no picture to paint for it,
// so a sequence holding one is measured as drawable and fails as it is rendered.
// Once it has failed it is not rendered again, ahead or when drawn, frame after frame.
TEST_F(EmojiTexturesTest, AnEmojiTheFontFailsToRenderIsNotRenderedAgain)
{
    const std::string_view spaced = "🍎 🍎";
    ASSERT_GT(m_emoji.shape(spaced).width, 0) << "measured as drawable";
    for (int drawn = 0; drawn < 3; ++drawn) {
        m_emoji.prepare(spaced, 40);
        EXPECT_EQ(m_emoji.renderAhead(), drawn == 0) << "frame " << drawn;
        EXPECT_EQ(m_emoji.get(spaced, 40).texture, nullptr) << "frame " << drawn;
        m_emoji.endFrame();
    }
    // Failing when drawn, not ahead, it is as final.
    const std::string_view other = "🐜 🐜";
    EXPECT_EQ(m_emoji.get(other, 40).texture, nullptr);
    m_emoji.prepare(other, 40);
    EXPECT_FALSE(m_emoji.renderAhead());
}

}
