#include "hosts/desktop/window/shake_gesture.h"
#include "levels/answer/level_27.h"

#include <gtest/gtest.h>

namespace sidethink {
namespace {

constexpr Vec3 kFaceUp { 0, 0, -1 };

// A phone lying face up, then one frame's jump to another reading.
bool jumpShakes(Vec3 to)
{
    shakeDetection_level27 level;
    level.begin(kFaceUp);
    for (int i = 0; i < 10; ++i)
        if (level.sense(kFaceUp))
            return true;
    return level.sense(to);
}

TEST(ShakeFilter, AJumpShakesFromJustOverTwoG)
{
    struct Case {
        const char* what;
        Vec3 to;
        bool shakes;
    };
    const Case cases[] {
        { "lying still", kFaceUp, false },
        { "2 g sideways", { 2, 0, -1 }, false },
        { "2.05 g sideways", { 2.05f, 0, -1 }, true },
        { "turned face down, 2 g", { 0, 0, 1 }, false },
        { "2.05 g along y", { 0, -2.05f, -1 }, true },
        { "1.5 g on two axes, 2.12 g in all", { 1.5f, 1.5f, -1 }, true },
        { "1.4 g on two axes, 1.98 g in all", { 1.4f, 1.4f, -1 }, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(jumpShakes(c.to), c.shakes) << c.what;
}

TEST(ShakeFilter, AHeldReadingStopsShakingAsTheAverageCatchesUp)
{
    shakeDetection_level27 level;
    level.begin(kFaceUp);
    const Vec3 held { 4, 0, -1 };
    int shaking = 0;
    for (int frame = 0; frame < 600; ++frame)
        shaking += level.sense(held) ? 1 : 0;
    // The difference left after n frames is 4 g × (59/60)^n, under 2 g from frame 42 on.
    EXPECT_EQ(shaking, 41);
}

// The desktop's S key and mouse flick fake a shake; its first frame must already
// read as one to the level's filter.
TEST(ShakeFilter, TheDesktopGestureShakesOnItsFirstFrame)
{
    shakeDetection_level27 level;
    level.begin(desktop::ShakeGesture::kRest);
    desktop::ShakeGesture gesture;
    EXPECT_FALSE(level.sense(gesture.nextReading()));
    gesture.start();
    EXPECT_TRUE(level.sense(gesture.nextReading()));
}

}
}
