/*
 * Checks how a 1080 by 1920 logical screen is fitted into an output of another shape, and how
 * points pass between the two. One table of outputs serves both the fit and the mapping tests: the
 * first checks scale and offset, the second relies on them to say where the corners land. The
 * remaining tests cover an area with its own origin, empty outputs and window points.
 */
#include "platform/ui/letterbox.h"

#include <gtest/gtest.h>

using namespace sidethink;

namespace {

struct FitCase {
    const char* name;
    Vec2 output;
    // Output pixels per logical unit, the smaller of the two side ratios. For 1920 by 1080 these
    // are 1.78 and 0.5625, so 0.5625 wins and the screen is 607.5 wide.
    float scale;
    Vec2 offset; // top-left of the logical screen in output pixels
};

// Portrait at the game's own shape, landscape (bars left and right), taller than
// the game (bars above and below), square, and a high-density window.
const FitCase kFits[] = {
    { "half size, exact fit", { 540, 960 }, 0.5f, { 0, 0 } },
    { "full size, exact fit", { 1080, 1920 }, 1.0f, { 0, 0 } },
    { "landscape", { 1920, 1080 }, 0.5625f, { (1920 - 607.5f) / 2, 0 } },
    { "taller than the game", { 540, 1200 }, 0.5f, { 0, 120 } },
    { "square", { 1000, 1000 }, 1000.0f / 1920, { (1000 - 1080 * (1000.0f / 1920)) / 2, 0 } },
};

TEST(Letterbox, FitsTheLogicalScreenCentredAtEveryShape)
{
    for (const FitCase& c : kFits) {
        SCOPED_TRACE(c.name);
        const Letterbox box = fitLetterbox(c.output);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_NEAR(box.offset.x, c.offset.x, 1e-3);
        EXPECT_NEAR(box.offset.y, c.offset.y, 1e-3);
        // The screen never spills out of the output and touches two opposite edges.
        const Vec2 size = box.screenSize();
        EXPECT_LE(box.offset.x + size.x, c.output.x + 1e-3);
        EXPECT_LE(box.offset.y + size.y, c.output.y + 1e-3);
        EXPECT_TRUE(std::abs(size.x - c.output.x) < 1e-2 || std::abs(size.y - c.output.y) < 1e-2);
    }
}

// The vertical flip happens inside the fitted screen, not the whole output. With 540 by 1200,
// logical (0, 0) lands at (0, 1080) and the top right corner at (540, 120).
TEST(Letterbox, MapsLogicalCornersWithYUpToOutputCornersWithYDown)
{
    for (const FitCase& c : kFits) {
        SCOPED_TRACE(c.name);
        const Letterbox box = fitLetterbox(c.output);
        const Vec2 size = box.screenSize();
        const Vec2 bottomLeft = box.toOutput({ 0, 0 });
        const Vec2 topRight = box.toOutput(kScreenSize);
        EXPECT_NEAR(bottomLeft.x, box.offset.x, 1e-3);
        EXPECT_NEAR(bottomLeft.y, box.offset.y + size.y, 1e-3);
        EXPECT_NEAR(topRight.x, box.offset.x + size.x, 1e-3);
        EXPECT_NEAR(topRight.y, box.offset.y, 1e-3);
        // The last point is off the screen and must come back unchanged too, so neither direction
        // may clamp to the screen's edges.
        for (Vec2 point : { Vec2 { 0, 0 }, Vec2 { 270, 1440 }, Vec2 { 1080, 1920 }, Vec2 { 1000, 15 }, Vec2 { -40, 2000 } }) {
            const Vec2 back = box.toLogical(box.toOutput(point));
            EXPECT_NEAR(back.x, point.x, 1e-2);
            EXPECT_NEAR(back.y, point.y, 1e-2);
        }
    }
}

// The width decides: 270 / 1080 is 0.25, giving a height of 480. The spare 120 is split into 60
// above and below, and the area's own origin is added, so y is 110.
TEST(Letterbox, FitsIntoAnAreaAwayFromTheOrigin)
{
    const Letterbox box = fitLetterbox({ 100, 50 }, { 270, 600 });
    EXPECT_FLOAT_EQ(box.scale, 0.25f);
    EXPECT_NEAR(box.offset.x, 100, 1e-3);
    EXPECT_NEAR(box.offset.y, 50 + (600 - 480) / 2.0f, 1e-3);
}

TEST(Letterbox, AnEmptyOutputHasNoScale)
{
    EXPECT_EQ(fitLetterbox({ 0, 960 }).scale, 0);
    // A negative side counts as empty as well: the scale is exactly zero, not a negative ratio.
    EXPECT_EQ(fitLetterbox({ 540, -1 }).scale, 0);
}

// Points scale by output size over window size. In the last case that is 1.5, taking (800, 600) to
// (1200, 900).
TEST(Letterbox, WindowPointsBecomeOutputPixelsOnDenseScreens)
{
    struct Case {
        Vec2 window, output, point, expected;
    };
    const Case cases[] = {
        { { 540, 960 }, { 540, 960 }, { 100, 200 }, { 100, 200 } },
        { { 540, 960 }, { 1080, 1920 }, { 100, 200 }, { 200, 400 } },
        { { 800, 600 }, { 1200, 900 }, { 800, 600 }, { 1200, 900 } },
    };
    for (const Case& c : cases) {
        const Vec2 pixel = windowToOutput(c.point, c.window, c.output);
        EXPECT_FLOAT_EQ(pixel.x, c.expected.x);
        EXPECT_FLOAT_EQ(pixel.y, c.expected.y);
    }
}

}
