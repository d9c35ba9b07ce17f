#include "support/game_play.h"

#include "hosts/headless/target_lookup.h"
#include "platform/ui/layout_frame.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <string>

namespace sidethink {
namespace {

const Text& entryOf(Engine& engine)
{
    const headless::TargetLookup found = headless::lookUpTarget(engine.world(), "Entry");
    const Text* label = found.object ? found.object->component<Text>() : nullptr;
    if (!label)
        throw std::runtime_error("the level has no entry label");
    return *label;
}

std::string taps(const std::string& target, int count)
{
    std::string script;
    for (int i = 0; i < count; ++i)
        script += "tap \"" + target + "\"\n";
    return script;
}

// The answer has no length limit, but its box has: a long entry is drawn smaller so
// it stays on one line inside the box, and a short one is drawn at the scene's size.
// The text itself, which the level reads, is every key typed.
TEST(AnswerEntry, ALongEntryIsDrawnSmallerToStayInItsBox)
{
    struct Case {
        int level;
        const char* key;
        const char* erase;
    };
    for (const Case& c : { Case { 15, "Key 9", "Delete" }, Case { 17, "Key 8", "Clear" }, Case { 24, "Key 3", "Delete" } }) {
        test::GamePlay game;
        game.play(test::openLevel(c.level));
        const Text& entry = entryOf(game.engine());
        const float fullSize = entry.fontSize;
        game.play(taps(c.key, 3) + "frames 1\n");
        EXPECT_EQ(entry.fontSize, fullSize) << "level " << c.level << ": three digits fit at the scene's size";
        game.play(taps(c.key, 17) + "frames 1\n");
        EXPECT_EQ(entry.text.size(), 20u) << "level " << c.level;
        const float boxWidth = frameOf(entry.owner()).size.x;
        EXPECT_LT(entry.fontSize, fullSize) << "level " << c.level;
        EXPECT_LE(entry.fontSize * 0.7f * 20, boxWidth) << "level " << c.level << ": twenty digits are drawn inside the box";
        game.play(taps(c.erase, c.erase == std::string("Clear") ? 1 : 20) + "frames 1\n");
        EXPECT_EQ(entry.text, "") << "level " << c.level;
        EXPECT_EQ(entry.fontSize, fullSize) << "level " << c.level << ": an emptied entry is drawn at the scene's size again";
    }
}

}
}
