#include "hosts/desktop/emoji/emoji_art.h"
#include "packaging/emoji_sheet.h"

#include <gtest/gtest.h>

using namespace sidethink::desktop;

TEST(EmojiArtKey, NamesTheCodePointsButNotThePresentationSelectors)
{
    struct Case {
        const char* emoji;
        std::optional<std::string> key;
    };
    const Case cases[] = {
        { "⭐", "2b50" },
        { "🖐️", "1f590" },         // with the emoji presentation selector
        { "🖐", "1f590" },          // and without: the same drawing
        { "#️⃣", "23-20e3" },        // a keycap
        { "🧑‍🍳", "1f9d1-200d-1f373" }, // a joined sequence keeps its joiner
        { "\xff", std::nullopt },
        { "", std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(emojiArtKey(c.emoji), c.key) << c.emoji;
}

TEST(EmojiArtKey, SheetIdsMeetTheContentsEmojiWhicheverWayTheyAreWritten)
{
    struct Case {
        const char* id;
        const char* emoji;
    };
    const Case cases[] = {
        { "2B50", "⭐" },
        { "1F590-FE0F", "🖐" },
        { "1F590", "🖐️" },
        { "0023-FE0F-20E3", "#️⃣" },
        { "1F473-1F3FD-200D-2642-FE0F", "👳🏽‍♂️" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(sheetIdKey(c.id), emojiArtKey(c.emoji)) << c.id;
}

namespace {

// Three drawings the way the package's sheet holds them: a star with its own
// gradient, a hand with a drawing nested in it that uses xlink, and an apple that
// borrows the star's gradient.
constexpr const char* kSheet = R"svg(<?xml version="1.0" encoding="utf-8"?><svg viewBox="0 0 2000 2000" xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"><style>:root>svg{display:none}</style>)svg"
                               R"svg(<svg viewBox="0 0 128 128" id="2B50" xmlns="http://www.w3.org/2000/svg"><linearGradient id="a"/><path fill="url(#a)" d="M0 0h1"/></svg>)svg"
                               R"svg(<svg style="enable-background:new 0 0 128 128" viewBox="0 0 128 128" id="1F590-FE0F" xmlns="http://www.w3.org/2000/svg"><svg viewBox="0 0 1 1"><use xlink:href="#b"/></svg><path id="b" d="M0 0"/></svg>)svg"
                               R"svg(<svg viewBox="0 0 128 128" id="1F34E" xmlns="http://www.w3.org/2000/svg"><path fill="url(#a)" d="M0 0h1"/></svg>)svg"
                               R"svg(</svg>)svg";

}

TEST(EmojiSheet, GivesEachDrawingAsADocumentOfItsOwn)
{
    const EmojiSheet sheet(kSheet);
    EXPECT_EQ(sheet.size(), 3u);

    const auto star = sheet.drawing("2b50");
    ASSERT_TRUE(star) << star.error().describe();
    EXPECT_TRUE(star.value().starts_with("<?xml")) << star.value();
    EXPECT_NE(star.value().find(R"(id="2B50")"), std::string::npos);
    EXPECT_TRUE(star.value().ends_with("</svg>"));
    EXPECT_EQ(star.value().find("1F590"), std::string::npos) << "the next drawing is not part of it";
    // Its size comes with it, for browsers that draw a sizeless SVG at no size.
    EXPECT_NE(star.value().find(R"(width="128" height="128")"), std::string::npos) << star.value();

    // The nested drawing does not end the hand early, and its xlink gets declared.
    const auto hand = sheet.drawing("1f590");
    ASSERT_TRUE(hand) << hand.error().describe();
    EXPECT_NE(hand.value().find(R"(<path id="b")"), std::string::npos) << hand.value();
    EXPECT_NE(hand.value().find(R"(xmlns:xlink="http://www.w3.org/1999/xlink")"), std::string::npos) << hand.value();
    EXPECT_EQ(hand.value().find("1F34E"), std::string::npos);
}

TEST(EmojiSheet, RefusesDrawingsItDoesNotHoldWhole)
{
    const EmojiSheet sheet(kSheet);
    const auto apple = sheet.drawing("1f34e");
    ASSERT_FALSE(apple);
    EXPECT_NE(apple.error().message.find("#a"), std::string::npos) << apple.error().describe();

    const auto missing = sheet.drawing("1f600");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, sidethink::Error::Kind::Missing);
}
