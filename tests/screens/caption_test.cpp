#include "screens/between_levels_caption.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace sidethink;
using namespace sidethink::enginetest;

namespace {

// Next Level
//   Canvas
//     Caption   (Text)
//   Flow        (textchangeReal: texts, text -> Canvas/Caption)
GameContent betweenLevels(const Json& captions)
{
    return { "Next Level",
        { scene("Next Level",
            JsonList({ object("Canvas", JsonList({ { { "type", "Canvas" } } }),
                              JsonList({ uiObject("Caption", {}, { 800, 200 }, JsonList({ { { "type", "Text" } } })) })),
                object("Flow", JsonList({ { { "type", "textchangeReal" }, { "texts", captions }, { "text", "Canvas/Caption" } } })) })) } };
}

void addCaption(ComponentRegistry& registry) { registry.add<textchangeReal>(); }

std::string shownCaption(const Json& captions, std::uint64_t seed)
{
    TestGame game(betweenLevels(captions), addCaption, { .seed = seed });
    game.frame();
    return game.object("Caption").component<Text>()->text;
}

TEST(BetweenLevelsCaption, OneEntryIsShownEveryTime)
{
    for (std::uint64_t seed = 0; seed < 20; ++seed)
        EXPECT_EQ(shownCaption(Json::array({ "Only this" }), seed), "Only this");
}

TEST(BetweenLevelsCaption, EveryEntryCanComeUp)
{
    const Json captions = Json::array({ "one", "two", "three" });
    std::set<std::string> seen;
    for (std::uint64_t seed = 0; seed < 60; ++seed)
        seen.insert(shownCaption(captions, seed));
    EXPECT_EQ(seen, (std::set<std::string> { "one", "two", "three" }));
}

// Over a run the screen comes back again and again; no caption shows while it is one
// of the last few shown, however long the list, and every caption still comes up.
TEST(BetweenLevelsCaption, NoneComesBackWhileItIsAmongTheLastFew)
{
    for (const int count : { 2, 3, 7, 40 }) {
        Json captions = Json::array();
        for (int i = 0; i < count; ++i)
            captions.push_back("caption " + std::to_string(i));
        TestGame game(betweenLevels(captions), addCaption, { .seed = 5 });
        const std::size_t leftOut = std::min<std::size_t>(textchangeReal::kRecentLeftOut, std::size_t(count - 1));
        std::vector<std::string> shown;
        for (int visit = 0; visit < 300; ++visit) {
            game.engine().scenes().load("Next Level");
            game.frame();
            const std::string caption = game.object("Caption").component<Text>()->text;
            const auto recent = shown.end() - std::ptrdiff_t(std::min(leftOut, shown.size()));
            EXPECT_EQ(std::find(recent, shown.end(), caption), shown.end()) << caption << " came back within " << leftOut << " of " << count;
            shown.push_back(caption);
        }
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), std::size_t(count));
    }
}

// With no caption to draw, or no label to draw it on, the screen would show a
// stale text; the content check refuses both before the game starts.
TEST(BetweenLevelsCaption, TheContentCheckRefusesAnEmptyListOrNoLabel)
{
    const GameContent noLabel { "Next Level", { scene("Next Level", { object("Flow", { { { "type", "textchangeReal" }, { "texts", { "one" } } } }) }) } };
    const std::vector<std::pair<GameContent, ContentError>> cases {
        { betweenLevels(Json::array()), { sceneFileName(0), "Flow", "textchangeReal.texts", "required, but empty" } },
        { noLabel, { sceneFileName(0), "Flow", "textchangeReal.text", "required, but missing" } },
    };
    for (const auto& [content, expected] : cases) {
        const ContentErrors errors = contentErrors(content, addCaption);
        ASSERT_EQ(errors.size(), 1u) << expected.describe();
        EXPECT_EQ(errors.front().describe(), expected.describe());
    }
}

}
