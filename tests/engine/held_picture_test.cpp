#include "platform/ui/animation.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string_view>

using namespace sidethink;
using namespace sidethink::enginetest;

namespace {

// Solved
//   Canvas
//     Mouse    "peeking", 200x200 at the centre, with the "peek" clip
// Other
//   Canvas     nothing in it
class HeldPictureTest : public ::testing::Test {
protected:
    HeldPictureTest()
        : game({ "Solved",
                     { scene("Solved",
                           { object("Canvas", { { { "type", "Canvas" } } },
                               { object("Mouse",
                                   { { { "type", "RectTransform" }, { "size", { 200, 200 } } }, { { "type", "Text" }, { "text", "peeking" } },
                                       { { "type", "Animation" }, { "clip", "peek" } } }) }) }),
                         scene("Other", { object("Canvas", { { { "type", "Canvas" } } }) }) } },
            [](ComponentRegistry&) {})
    {
    }

    // The label as the last frame drew it, in the held picture or in the scene.
    static const DrawCommand* label(const Engine& engine)
    {
        const auto commands = engine.frameOutput().commands;
        const auto found = std::find_if(commands.begin(), commands.end(), [](const DrawCommand& command) { return command.kind == DrawCommand::Kind::Label; });
        return found == commands.end() ? nullptr : &*found;
    }

    static std::uint32_t layerNumber(const Engine& engine)
    {
        const auto commands = engine.frameOutput().commands;
        const auto found = std::find_if(commands.begin(), commands.end(), [](const DrawCommand& command) { return command.kind == DrawCommand::Kind::LayerBegin; });
        return found == commands.end() ? 0 : found->layer;
    }

    TestGame game;
};

// The mouse starts peeking out of its hole in the solving frame: in the held picture
// it goes on rising into place, as it would have in the scene, and then stays there.
TEST_F(HeldPictureTest, AClipPlayingAsTheSceneGoesGoesOnInTheHeldPicture)
{
    Engine& engine = game.engine();
    constexpr double kFrame = TestGame::kStep;
    engine.runFrame(kFrame);
    const Rect rest = label(engine)->rect;
    const float restSize = label(engine)->fontSize;

    engine.world().findByName("Mouse")->component<Animation>()->play();
    engine.effects().holdOnLeaving();
    engine.scenes().load("Other");
    engine.runFrame(kFrame);
    ASSERT_EQ(engine.scenes().activeScene(), "Other");
    ASSERT_TRUE(engine.effects().holding());
    const DrawCommand* first = label(engine);
    ASSERT_NE(first, nullptr) << "the held picture shows the mouse";
    const Rect early = first->rect;
    EXPECT_LT(early.centre().y, rest.centre().y) << "still below its place";
    EXPECT_LT(first->fontSize, restSize) << "still small";
    const std::uint32_t earlyLayer = layerNumber(engine);

    engine.runFrame(kFrame * 10);
    const DrawCommand* later = label(engine);
    ASSERT_NE(later, nullptr);
    EXPECT_GT(later->rect.centre().y, early.centre().y) << "rising";
    EXPECT_NE(layerNumber(engine), earlyLayer) << "a moving picture is made afresh";

    const AnimationClip& peek = engine.content().feel().clips.front().clip;
    engine.runFrame(peek.seconds);
    ASSERT_TRUE(engine.effects().holding());
    const DrawCommand* settled = label(engine);
    ASSERT_NE(settled, nullptr);
    EXPECT_NEAR(settled->rect.centre().y, rest.centre().y, 0.01f);
    EXPECT_NEAR(settled->rect.size().x, rest.size().x, 0.01f);
    EXPECT_FLOAT_EQ(settled->color.a, 1.0f);
    const std::uint32_t settledLayer = layerNumber(engine);
    engine.runFrame(kFrame);
    EXPECT_EQ(layerNumber(engine), settledLayer) << "a still picture is kept";
}

}

namespace {

// Solved
//   Canvas
//     Cat      "on the wall", 200x200 at the centre, switched off, hopping when shown
// Other
//   Canvas     nothing in it
Json hiddenHopper()
{
    Json cat = object("Cat",
        { { { "type", "RectTransform" }, { "size", { 200, 200 } } }, { { "type", "Text" }, { "text", "on the wall" } },
            { { "type", "Animation" }, { "clip", "hop" }, { "playWhenShown", true } } });
    cat["active"] = false;
    return cat;
}

// The switched-off cat, which no search of the active tree finds.
GameObject* hopperIn(World& world)
{
    for (GameObject* root : world.roots())
        for (GameObject* child : root->children())
            if (child->name() == "Cat")
                return child;
    return nullptr;
}

const DrawCommand* firstLabel(const Engine& engine)
{
    const auto commands = engine.frameOutput().commands;
    const auto found = std::find_if(commands.begin(), commands.end(), [](const DrawCommand& command) { return command.kind == DrawCommand::Kind::Label; });
    return found == commands.end() ? nullptr : &*found;
}

}

// A level switches its solved picture on in the solving frame and asks nothing more:
// the picture plays its clip from then, and the held picture shows it springing up
// from below, over its place and down, and then resting where the scene put it.
TEST(HeldPictureShownTest, APictureSwitchedOnAsTheLevelIsSolvedMovesThroughTheHold)
{
    TestGame game({ "Solved",
                      { scene("Solved", { object("Canvas", { { { "type", "Canvas" } } }, { hiddenHopper() }) }),
                          scene("Other", { object("Canvas", { { { "type", "Canvas" } } }) }) } },
        [](ComponentRegistry&) {});
    Engine& engine = game.engine();
    game.frame();
    GameObject* cat = hopperIn(engine.world());
    ASSERT_NE(cat, nullptr);
    cat->setActive(true);
    game.frame();
    const Animation& animation = *cat->component<Animation>();
    ASSERT_TRUE(animation.isPlaying()) << "switched on, it plays without being asked";
    EXPECT_EQ(animation.timesPlayed(), 1);
    const AnimationClip& hop = *findClip(engine.content().feel().clips, "hop");

    engine.effects().holdOnLeaving();
    engine.scenes().load("Other");
    game.frame();
    ASSERT_TRUE(engine.effects().holding());
    float lowest = 1e9f;
    float highest = -1e9f;
    for (double shown = 0; shown < hop.seconds; shown += TestGame::kStep) {
        const DrawCommand* drawn = firstLabel(engine);
        ASSERT_NE(drawn, nullptr) << "the held picture shows the cat";
        lowest = std::min(lowest, drawn->rect.centre().y);
        highest = std::max(highest, drawn->rect.centre().y);
        game.frame();
    }
    ASSERT_TRUE(engine.effects().holding());
    const DrawCommand* settled = firstLabel(engine);
    ASSERT_NE(settled, nullptr);
    const float settledY = settled->rect.centre().y;
    EXPECT_LT(lowest, settledY - 1) << "it came from below";
    EXPECT_GT(highest, settledY + 1) << "and hopped over its place";
}

// Shown again, it plays again from the start; switched on while shown, nothing restarts.
TEST(HeldPictureShownTest, APictureShownAgainPlaysItsClipAgain)
{
    TestGame game({ "Solved", { scene("Solved", { object("Canvas", { { { "type", "Canvas" } } }, { hiddenHopper() }) }) } },
        [](ComponentRegistry&) {});
    game.frame();
    GameObject* cat = hopperIn(game.engine().world());
    ASSERT_NE(cat, nullptr);
    const Animation& animation = *cat->component<Animation>();
    EXPECT_FALSE(animation.isPlaying()) << "not shown, not playing";
    cat->setActive(true);
    game.frame();
    cat->setActive(true);
    EXPECT_EQ(animation.timesPlayed(), 1);
    cat->setActive(false);
    game.frame();
    cat->setActive(true);
    EXPECT_EQ(animation.timesPlayed(), 2);
}
