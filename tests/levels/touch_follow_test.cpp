#include "levels/drag/touch_follow.h"

#include "platform/input/input.h"
#include "platform/scene/world.h"

#include <gtest/gtest.h>

#include <functional>

namespace sidethink {
namespace {

constexpr Vec3 kStart { 5, 6, 7 };

struct TouchFollowStep : ::testing::Test {
    World world;
    GameObject& follower = world.create("Follower");
    Input input;

    TouchFollowStep() { follower.setWorldPosition(kStart); }

    // One frame: the host's changes, then the frame's input step and the follow step.
    void frame(const std::function<void(Input&)>& changes = {})
    {
        if (changes)
            changes(input);
        input.beginFrame();
        touch_follow::followFirstTouch(follower, input);
    }
};

TEST_F(TouchFollowStep, OnlyRestingAndMovingFingersMoveTheObject)
{
    struct Case {
        const char* what;
        std::function<void(Input&)> before; // frames that lead up to the phase
        std::function<void(Input&)> last;   // the frame that is checked
        TouchPhase phase;
        Vec3 expected;
    };
    const auto down = [](Input& in) { in.touchDown(0, { 100, 200 }); };
    const Case cases[] {
        { "no finger", {}, {}, TouchPhase::Began, kStart },
        { "comes down this frame", {}, down, TouchPhase::Began, kStart },
        { "rests", down, {}, TouchPhase::Stationary, { 100, 200, 0 } },
        { "moves", down, [](Input& in) { in.touchMove(0, { 300, 400 }); }, TouchPhase::Moved, { 300, 400, 0 } },
        { "moves and lifts in one frame", down, [](Input& in) { in.touchMove(0, { 300, 400 }); in.touchUp(0); }, TouchPhase::Ended, kStart },
        { "cancelled", down, [](Input& in) { in.touchMove(0, { 300, 400 }); in.touchCancel(0); }, TouchPhase::Cancelled, kStart },
    };
    for (const Case& c : cases) {
        input = Input();
        follower.setWorldPosition(kStart);
        if (c.before) {
            frame(c.before);
            follower.setWorldPosition(kStart); // only the checked frame counts
        }
        frame(c.last);
        if (input.touchCount() > 0) {
            EXPECT_EQ(input.touches().front().phase, c.phase) << c.what;
        }
        EXPECT_EQ(follower.worldPosition(), c.expected) << c.what;
    }
}

TEST_F(TouchFollowStep, OnlyTheFirstFingerInTheListIsRead)
{
    frame([](Input& in) { in.touchDown(7, { 100, 100 }); });
    frame([](Input& in) { in.touchDown(0, { 900, 900 }); });
    frame([](Input& in) { in.touchMove(0, { 950, 950 }); });
    EXPECT_EQ(follower.worldPosition(), (Vec3 { 100, 100, 0 })) << "the finger that came first leads, whatever its id";
    frame([](Input& in) { in.touchUp(7); });
    EXPECT_EQ(follower.worldPosition(), (Vec3 { 100, 100, 0 }));
    frame();
    EXPECT_EQ(follower.worldPosition(), (Vec3 { 950, 950, 0 })) << "once the first is gone, the next one leads";
}

TEST(TouchFollowOverlap, TouchingBoxesOverlapAndMissingOnesNever)
{
    World world;
    GameObject& a = world.create("A");
    GameObject& b = world.create("B");
    auto& boxA = a.addComponent<BoxCollider2D>();
    auto& boxB = b.addComponent<BoxCollider2D>();
    boxA.size = { 100, 100 };
    boxB.size = { 200, 200 };
    const ComponentRef<BoxCollider2D> first(boxA), second(boxB);
    struct Case {
        Vec3 at;
        bool overlaps;
    };
    for (const Case& c : { Case { { 150, 0, 0 }, true }, Case { { 150.5f, 0, 0 }, false }, Case { { 150, -150, 0 }, true }, Case { { 0, 0, 1 }, false } }) {
        b.setWorldPosition(c.at);
        EXPECT_EQ(touch_follow::overlap(first, second), c.overlaps) << c.at.x << ", " << c.at.y << ", " << c.at.z;
    }
    b.setWorldPosition({});
    EXPECT_FALSE(touch_follow::overlap(first, ComponentRef<BoxCollider2D>()));
    EXPECT_FALSE(touch_follow::overlap(ComponentRef<BoxCollider2D>(), first));
}

}
}
