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

}
