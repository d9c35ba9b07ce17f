#include "platform/loop/engine.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/text.h"
#include "platform/ui/text_fit.h"
#include "support/game_play.h"

#include <gtest/gtest.h>

#include <string>

using namespace sidethink;

// A short word in a roomy box takes the whole factor asked for, never more than
// twice its size; words that fill their box already stay as the content set them;
// between, a label grows as far as its lines still fit.
TEST(TextFit, GrowsAsFarAsTheBoxAllows)
{
    struct Case {
        std::string text;
        float scale;
        Vec2 box;
        bool wrap;
        float expected; // from a size of 40; 0 for "between 40 and 80"
    };
    const Case cases[] = {
        { "ant", 2, { 600, 200 }, true, 80 },
        { "ant", 1.5f, { 600, 200 }, true, 60 },
        { "ant", 3, { 600, 200 }, true, 80 },
        { "ant", 0.5f, { 600, 200 }, true, 40 },
        { "Tap the smallest animal of them all.", 2, { 300, 48 }, true, 40 },
        { "Tap the smallest animal.", 2, { 900, 170 }, true, 0 },
        { "Follow on Instagram", 2, { 700, 400 }, false, 0 },
    };
    for (const Case& c : cases) {
        const float size = fittedFontSize(c.text, 40, c.scale, c.box, false, c.wrap);
        if (c.expected > 0) {
            EXPECT_FLOAT_EQ(size, c.expected) << c.text << " at " << c.scale;
            continue;
        }
        EXPECT_GT(size, 40.0f) << c.text;
        EXPECT_LT(size, 80.0f) << c.text;
        const Vec2 extent = estimatedTextExtent(c.text, size, c.box.x, false, c.wrap);
        EXPECT_LE(extent.x, c.box.x) << c.text;
        EXPECT_LE(extent.y, c.box.y) << c.text;
    }
}

// At 200 % every label of every scene is set at least at its own size and, wrapped,
// stays inside its box, so what the overlap checks hold of the boxes holds of the
// text; and labels with room do grow.
TEST(TextFit, EveryLabelOfEverySceneStaysInItsBoxAtTwiceTheSize)
{
    test::GamePlay game;
    game.engine().setTextScale(kLargestTextScale);
    int grown = 0;
    for (const std::string& scene : test::gameContent().sceneNames()) {
        game.engine().scenes().load(scene);
        game.play("frames 2");
        DrawList list;
        list.setTextScale(kLargestTextScale);
        for (const DrawCommand& label : list.build(game.engine().world())) {
            if (label.kind != DrawCommand::Kind::Label || !label.object)
                continue;
            const Text& text = *label.object->component<Text>();
            const float own = text.fontSize * label.scale;
            EXPECT_GE(label.fontSize, own - 0.01f) << scene << ": " << label.object->name();
            if (label.fontSize > own + 0.5f) {
                ++grown;
                const Vec2 extent = estimatedTextExtent(label.text, label.fontSize, label.rect.size().x, label.bold, label.wrap);
                EXPECT_LE(extent.y, label.rect.size().y + 0.01f) << scene << ": " << label.object->name();
                EXPECT_LE(extent.x, label.rect.size().x + 0.01f) << scene << ": " << label.object->name();
            }
        }
    }
    EXPECT_GT(grown, 0);
}
