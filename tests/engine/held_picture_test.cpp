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
