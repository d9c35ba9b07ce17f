/*
 * Runs a table of names through parseSpriteName and checks the kind and the emoji text that come
 * out, with the name printed on failure.
 */
#include "platform/ui/sprite_name.h"

#include <gtest/gtest.h>

using namespace sidethink;

namespace {

TEST(SpriteName, ReadsEveryKindOfName)
{
    struct Case {
        const char* name;
        SpriteKind kind;
        const char* emoji;
    };
    // An empty name means the same as shape:rect. Prefixes are case-sensitive, an emoji prefix
    // needs text after it, and a joined emoji stays whole.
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

}
