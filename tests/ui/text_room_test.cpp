#include "platform/loop/engine.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/placed_objects.h"
#include "platform/ui/text.h"
#include "platform/ui/text_fit.h"
#include "support/game_play.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace sidethink;

namespace {

// What a scene's draw list shows at a text size, after the scene has set its texts.
struct Drawn {
    std::map<std::string, DrawCommand> labels;   // by the object's path
    std::map<std::string, DrawCommand> pictures; // the same
    std::vector<DrawCommand> all;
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
        drawn.all.push_back(command);
        auto& into = command.kind == DrawCommand::Kind::Label ? drawn.labels : drawn.pictures;
        into[pathOf(*command.object)] = command;
    }
    return drawn;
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
