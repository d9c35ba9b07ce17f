#include "levels/drag/level_25.h"
#include "platform/ui/animation.h"
#include "support/game_play.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace sidethink;
using namespace sidethink::test;

namespace {

// The animation the cooker's script plays; the rat itself is hidden at first.
const Animation& ratAnimation(GamePlay& game)
{
    const GameObject* cooker = game.engine().world().findByName("Cooker");
    const Animation* animation = cooker ? cooker->component<drop_level25>()->anim.get() : nullptr;
    if (!animation)
        throw std::runtime_error("no cooker with the rat's animation in the scene");
    return *animation;
}

// What a play script cannot see: the rat's animation, started once by each run.
TEST(CookerLevel, EachDropOnTheHotPanPlaysTheRatsAnimationOnceThreeSecondsLater)
{
    GamePlay game;
    game.play(openLevel(25) + "tap Knob\ndrag Cheese to Pan\nframes 18\ndrag-by Cheese 20 0\nframes 149");
    EXPECT_EQ(ratAnimation(game).timesPlayed(), 0);
    game.play("frames 1");
    EXPECT_TRUE(ratAnimation(game).isPlaying());
    EXPECT_EQ(ratAnimation(game).timesPlayed(), 1);
    game.play("frames 30");
    EXPECT_EQ(ratAnimation(game).timesPlayed(), 2) << "the second drop's run has its own rat";
    game.play("expect pref LastLevel 25\nframes 30\nexpect pref LastLevel 26");
}

// Finger 0 drags the wind cloud, drawn over the others, onto the snow cloud; finger 1
// then presses at that very spot. The flying cloud lets hits pass, so finger 1 picks
// up the snow cloud beneath, and each cloud stays under its own finger.
TEST(CloudLevel, ASecondFingerOnTheFlyingCloudPicksUpTheCloudBeneath)
{
    GamePlay game;
    game.play(openLevel(26));
    Engine& engine = game.engine();
    GameObject* snow = engine.world().findByName("Cloud 1");
    GameObject* wind = engine.world().findByName("Cloud 3");
    ASSERT_TRUE(snow && wind);
    const Vec2 snowStart = snow->worldPosition().xy();
    const Vec2 windStart = wind->worldPosition().xy();
    const Vec2 down { 0, -300 };
    auto pointer = [&](PointerInput::Kind kind, Vec2 at, std::int32_t finger) {
        engine.input().queuePointer({ kind, at, finger });
        engine.runFrame(1.0 / 60);
    };
    pointer(PointerInput::Kind::Press, windStart, 0);
    pointer(PointerInput::Kind::Move, snowStart, 0);
    pointer(PointerInput::Kind::Press, snowStart, 1);
    pointer(PointerInput::Kind::Move, snowStart + down, 1);
    EXPECT_EQ(wind->worldPosition().xy(), snowStart);
    EXPECT_EQ(snow->worldPosition().xy(), snowStart + down);
    pointer(PointerInput::Kind::Release, snowStart + down, 1);
    pointer(PointerInput::Kind::Release, snowStart, 0);
}

}
