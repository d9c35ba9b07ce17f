#include "hosts/desktop/text/code_points.h"

#include <gtest/gtest.h>

using namespace sidethink::desktop;

namespace {

TEST(CodePoints, DecodesUtf8AndRefusesBrokenText)
{
    EXPECT_EQ(decodeUtf8("A\xC3\xA9\xE2\x9D\xA4\xF0\x9F\x8D\x8E"), (std::vector<char32_t> { 0x41, 0xE9, 0x2764, 0x1F34E }));
    for (const char* broken : { "\x80", "\xC3", "\xE2\x9D", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF0\x9F\x8D" })
        EXPECT_FALSE(decodeUtf8(broken).has_value()) << "bytes should be refused";
}

TEST(CodePoints, KeepsOnlyTheCodePointsThatNeedGlyphs)
{
    // Heart with the emoji presentation selector; a family joined by joiners; a keycap.
    EXPECT_EQ(emojiGlyphCodePoints({ 0x2764, 0xFE0F }), (std::vector<char32_t> { 0x2764 }));
    EXPECT_EQ(emojiGlyphCodePoints({ 0x1F469, 0x200D, 0x1F467 }), (std::vector<char32_t> { 0x1F469, 0x1F467 }));
    EXPECT_EQ(emojiGlyphCodePoints({ 0x31, 0xFE0F, 0x20E3 }), (std::vector<char32_t> { 0x31, 0x20E3 }));
    EXPECT_EQ(codePointName(0x1F34E), "U+1F34E");
    EXPECT_EQ(codePointName(0x41), "U+0041");
}

}
