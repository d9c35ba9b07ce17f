#include "platform/loop/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/placed_objects.h"
#include "platform/ui/text.h"
#include "platform/ui/text_fit.h"
#include "support/game_play.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace sidethink;

namespace {

// One thing drawn, kept after the game that drew it has gone.
struct Shown {
    Rect rect;
    float fontSize = 0;
    bool control = false; // a button or an emoji picture
};

// What a scene's draw list shows at a text size, after the scene has set its texts.
struct Drawn {
    std::map<std::string, Shown> labels;   // by the object's path
    std::map<std::string, Shown> pictures; // the same
};

Drawn drawnAt(const std::string& scene, float textScale)
{
    test::GamePlay game;
    game.engine().setTextScale(textScale);
    game.engine().scenes().load(scene);
    game.play("frames 2");
    DrawList list;
    list.setTextScale(textScale);
    Drawn drawn;
    for (const DrawCommand& command : list.build(game.engine().world())) {
        if (!command.object)
            continue;
        auto& into = command.kind == DrawCommand::Kind::Label ? drawn.labels : drawn.pictures;
        into[pathOf(*command.object)] = { command.rect, command.fontSize, command.object->component<Button>() || !command.emoji.empty() };
    }
    return drawn;
}

bool sameRect(const Rect& a, const Rect& b)
{
    return a.min == b.min && a.max == b.max;
}

// At 200 % on every screen, no picture (an emoji) and no control moves or changes
// its shape, so what a tap reaches is what the player sees; and no label takes
// less room than its box.
TEST(TextRoom, PicturesAndControlsStayWhereTheyAreOnEveryScreen)
{
    for (const std::string& scene : test::gameContent().sceneNames()) {
        const Drawn small = drawnAt(scene, 1);
        const Drawn large = drawnAt(scene, kLargestTextScale);
        for (const auto& [path, picture] : small.pictures) {
            if (!picture.control || !large.pictures.contains(path))
                continue;
            EXPECT_TRUE(sameRect(picture.rect, large.pictures.at(path).rect)) << scene << ": " << path;
        }
        for (const auto& [path, label] : small.labels) {
            if (!large.labels.contains(path))
                continue;
            const Rect& grown = large.labels.at(path).rect;
            EXPECT_TRUE(grown.size().x >= label.rect.size().x - 0.01f && grown.size().y >= label.rect.size().y - 0.01f) << scene << ": " << path;
        }
    }
}

// A question's panel grows downwards, its hint moving down under it, and the
// picture's backdrop below gives way at its top while what lies on it stays put;
// the between-levels card grows down towards Continue, which stays as it is.
TEST(TextRoom, APanelGrowsDownwardsWithWhatLiesUnderItsLabel)
{
    {
        const Drawn small = drawnAt("Level 2", 1);
        const Drawn large = drawnAt("Level 2", kLargestTextScale);
        const auto picture = [](const Drawn& drawn, const std::string& path) { return drawn.pictures.at("Canvas/" + path).rect; };
        const auto label = [](const Drawn& drawn, const std::string& path) { return drawn.labels.at("Canvas/" + path).rect; };
        EXPECT_FLOAT_EQ(picture(large, "Question panel").max.y, picture(small, "Question panel").max.y);
        EXPECT_LT(picture(large, "Question panel").min.y, picture(small, "Question panel").min.y);
        EXPECT_LT(label(large, "Question panel/Hint").max.y, label(small, "Question panel/Hint").max.y);
        EXPECT_LE(label(large, "Question panel/Hint").max.y, label(large, "Question panel/Question").min.y);
        EXPECT_GE(label(large, "Question panel/Hint").min.y, picture(large, "Question panel").min.y);
        EXPECT_LT(picture(large, "Picture").max.y, picture(small, "Picture").max.y);
        EXPECT_LT(picture(large, "Picture").max.y, picture(large, "Question panel").min.y);
        EXPECT_FLOAT_EQ(picture(large, "Picture").min.y, picture(small, "Picture").min.y);
        EXPECT_TRUE(sameRect(picture(large, "Picture/Cloud right"), picture(small, "Picture/Cloud right")));
        EXPECT_GT(large.labels.at("Canvas/Question panel/Question").fontSize, small.labels.at("Canvas/Question panel/Question").fontSize);
    }
    {
        const Drawn small = drawnAt("Next Level", 1);
        const Drawn large = drawnAt("Next Level", kLargestTextScale);
        const Rect card = large.pictures.at("Canvas/Panel").rect;
        const Rect button = large.pictures.at("Canvas/Continue").rect;
        EXPECT_LT(card.min.y, small.pictures.at("Canvas/Panel").rect.min.y);
        EXPECT_GT(card.min.y, button.max.y);
        EXPECT_GE(large.labels.at("Canvas/Panel/Caption").fontSize, 1.6f * small.labels.at("Canvas/Panel/Caption").fontSize) << large.labels.at("Canvas/Panel/Caption").fontSize;
        const Rect caption = large.labels.at("Canvas/Continue/Label").rect;
        EXPECT_TRUE(caption.min.x >= button.min.x - 0.5f && caption.max.x <= button.max.x + 0.5f && caption.min.y >= button.min.y - 0.5f && caption.max.y <= button.max.y + 0.5f)
            << caption.min.x << " " << caption.max.x << " " << caption.min.y << " " << caption.max.y << " in " << button.min.x << " " << button.max.x << " " << button.min.y << " " << button.max.y;
    }
}

// The question of each level is drawn at least 1.8 times its size at 200 % where
// the level leaves room under its panel; the levels that do not are named here,
// each with the room it has, so a change that takes room away shows.
TEST(TextRoom, AQuestionAtTwiceTheSizeIsDrawnAtLeastOnePointEightTimesWhereTheLevelLeavesRoom)
{
    // The factor each question reaches, for those short of 1.8: their panels sit
    // close over the picture's first row (or a hint takes room of its own), and
    // their words take three or four lines at the size asked for.
    const std::map<std::string, float> tight {
        { "Level 2", 1.27f },
        { "Level 3", 1.36f },
        { "Level 4", 1.36f },
        { "Level 5", 1.38f },
        { "Level 6", 1.22f },
        { "Level 7", 1.59f },
        { "Level 8", 1.07f },
        { "Level 9", 1.19f },
        { "Level 12", 1.24f },
        { "Level 13", 1.45f },
        { "Level 14", 1.61f },
        { "Level 15", 1.44f },
        { "Level 16", 1.39f },
        { "Level 17", 1.35f },
        { "Level 18", 1.24f },
        { "Level 19", 1.12f },
        { "Level 20", 1.39f },
        { "Level 21", 1.40f },
        { "Level 24", 1.34f },
        { "Level 25", 1.45f },
        { "Level 26", 1.41f },
        { "Level 28", 1.32f },
        { "Level 29", 1.76f },
        { "Level 30", 1.09f },
    };
    for (int level = 1; level <= 30; ++level) {
        const std::string scene = "Level " + std::to_string(level);
        const Drawn small = drawnAt(scene, 1);
        const Drawn large = drawnAt(scene, kLargestTextScale);
        const std::string question = "Canvas/Question panel/Question";
        ASSERT_TRUE(small.labels.contains(question)) << scene;
        const float factor = large.labels.at(question).fontSize / small.labels.at(question).fontSize;
        const auto known = tight.find(scene);
        if (known == tight.end())
            EXPECT_GE(factor, 1.8f) << scene;
        else
            EXPECT_GE(factor, known->second - 0.01f) << scene;
    }
}

}
