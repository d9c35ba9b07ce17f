#include "hosts/desktop/window/shake_gesture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace sidethink;
using namespace sidethink::desktop;

namespace {

float offRest(Vec3 reading) { return std::sqrt((reading - ShakeGesture::kRest).squaredLength()); }

TEST(ShakeGesture, SwingsWellOverTwoGForAFewFramesThenRests)
{
    ShakeGesture shake;
    EXPECT_EQ(shake.nextReading(), ShakeGesture::kRest);
    shake.start();
    std::vector<Vec3> readings;
    while (shake.shaking())
        readings.push_back(shake.nextReading());
    ASSERT_GE(readings.size(), 3u);
    for (std::size_t i = 0; i < readings.size(); ++i) {
        EXPECT_GT(offRest(readings[i]), 2.5f) << "frame " << i;
        if (i > 0) {
            EXPECT_NE(readings[i].x > 0, readings[i - 1].x > 0) << "the swing changes side every frame";
        }
    }
    EXPECT_EQ(shake.nextReading(), ShakeGesture::kRest);
}

// A mouse path along one axis at 60 samples a second.
bool flicks(const std::vector<float>& path, bool alongY)
{
    FlickDetector flick;
    bool fired = false;
    double seconds = 1;
    for (float along : path) {
        fired = flick.feed(seconds, alongY ? Vec2 { 300, along } : Vec2 { along, 900 }) || fired;
        seconds += 1.0 / 60;
    }
    return fired;
}

std::vector<float> sweep(float from, float to, int samples)
{
    std::vector<float> path;
    for (int i = 1; i <= samples; ++i)
        path.push_back(from + (to - from) * static_cast<float>(i) / static_cast<float>(samples));
    return path;
}

std::vector<float> joined(std::initializer_list<std::vector<float>> parts)
{
    std::vector<float> path { 500 };
    for (auto& part : parts)
        path.insert(path.end(), part.begin(), part.end());
    return path;
}

TEST(FlickDetector, FiresOnlyOnAFastBackAndForth)
{
    struct Case {
        const char* name;
        std::vector<float> path;
        bool alongY;
        bool fires;
    };
    const Case cases[] = {
        { "fast right, left, right", joined({ sweep(500, 800, 4), sweep(800, 400, 5), sweep(400, 700, 4) }), false, true },
        { "fast up, down, up", joined({ sweep(500, 800, 4), sweep(800, 400, 5), sweep(400, 700, 4) }), true, true },
        { "slow right, left, right", joined({ sweep(500, 800, 40), sweep(800, 400, 50), sweep(400, 700, 40) }), false, false },
        { "one fast drag", joined({ sweep(500, 1000, 6) }), false, false },
        { "fast but tiny wiggles", joined({ sweep(500, 560, 2), sweep(560, 500, 2), sweep(500, 560, 2), sweep(560, 500, 2) }), false, false },
        { "one fast turn and back", joined({ sweep(500, 800, 4), sweep(800, 500, 4) }), false, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(flicks(c.path, c.alongY), c.fires) << c.name;
}

}
