#include "hosts/desktop/code_points.h"
#include "hosts/desktop/sprite_name.h"

#include <gtest/gtest.h>

using namespace sidethink::desktop;

namespace {

TEST(SpriteName, ReadsEveryKindOfName)
{
    struct Case {
        const char* name;
        SpriteKind kind;
        const char* emoji;
    };
    const Case cases[] = {
        { "", SpriteKind::Plain, "" },
        { "shape:rect", SpriteKind::Plain, "" },
        { "shape:rounded", SpriteKind::Rounded, "" },
        { "shape:circle", SpriteKind::Circle, "" },
        { "shape:line", SpriteKind::Line, "" },
        { "emoji:🍎", SpriteKind::Emoji, "🍎" },
        { "emoji:👩‍👩‍👧", SpriteKind::Emoji, "👩‍👩‍👧" },
        { "emoji:", SpriteKind::Unknown, "" },
        { "shape:star", SpriteKind::Unknown, "" },
        { "apple.png", SpriteKind::Unknown, "" },
        { "Shape:rect", SpriteKind::Unknown, "" },
    };
    for (const Case& c : cases) {
        const SpriteName parsed = parseSpriteName(c.name);
        EXPECT_EQ(parsed.kind, c.kind) << c.name;
        EXPECT_EQ(parsed.emoji, c.emoji) << c.name;
    }
}

TEST(SpriteName, DecodesUtf8AndRefusesBrokenText)
{
    EXPECT_EQ(decodeUtf8("A\xC3\xA9\xE2\x9D\xA4\xF0\x9F\x8D\x8E"), (std::vector<char32_t> { 0x41, 0xE9, 0x2764, 0x1F34E }));
    for (const char* broken : { "\x80", "\xC3", "\xE2\x9D", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF0\x9F\x8D" })
        EXPECT_FALSE(decodeUtf8(broken).has_value()) << "bytes should be refused";
}

TEST(SpriteName, KeepsOnlyTheCodePointsThatNeedGlyphs)
{
    // Heart with the emoji presentation selector; a family joined by joiners; a keycap.
    EXPECT_EQ(emojiGlyphCodePoints({ 0x2764, 0xFE0F }), (std::vector<char32_t> { 0x2764 }));
    EXPECT_EQ(emojiGlyphCodePoints({ 0x1F469, 0x200D, 0x1F467 }), (std::vector<char32_t> { 0x1F469, 0x1F467 }));
    EXPECT_EQ(emojiGlyphCodePoints({ 0x31, 0xFE0F, 0x20E3 }), (std::vector<char32_t> { 0x31, 0x20E3 }));
    EXPECT_EQ(codePointName(0x1F34E), "U+1F34E");
    EXPECT_EQ(codePointName(0x41), "U+0041");
}

}
