/*
 * Turns fill settings into triangles and judges the picture they make by measurement, so the tests
 * don't depend on how the shape is cut up or in what order its corners come. Each test goes
 * through fill(), which gives a Filled holding the corners, three to a triangle. Its area() tells
 * how much of the unit square is drawn and covers() tells where. A table checks chosen settings
 * with both, and the later tests check growth, zero amounts and origins out of range.
 */
#include "platform/ui/image_fill.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sidethink;
using Method = Image::FillMethod;

namespace {

// Half the size of the cross product of two edges. Dropping the sign lets triangles of either
// winding add to a total instead of cancelling.
float triangleArea(Vec2 a, Vec2 b, Vec2 c) { return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2; }

// The point is inside when it lies on the same side of all three edges, whichever way the triangle
// winds. A zero means it is on an edge's line and counts for neither side, so points on the border
// are inside.
bool inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c)
{
    auto side = [](Vec2 p0, Vec2 p1, Vec2 q) { return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x); };
    const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

struct Filled {
    std::vector<Vec2> triangles;
    // Adds the triangles up one by one, so an overlap counts twice and makes the total larger than
    // the part really covered.
    float area() const
    {
        float total = 0;
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
            total += triangleArea(triangles[i], triangles[i + 1], triangles[i + 2]);
        return total;
    }
    bool covers(Vec2 p) const
    {
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
            if (inside(p, triangles[i], triangles[i + 1], triangles[i + 2]))
                return true;
        return false;
    }
};

Filled fill(Method method, int origin, bool clockwise, float amount)
{
    Filled filled;
    fillTriangles({ method, origin, clockwise, amount }, filled.triangles);
    return filled;
}

struct FillCase {
    const char* name;
    FillSettings settings;
    // Share of the square covered, which can differ from the amount. A quarter of the half turn
    // about the bottom edge is 45 degrees, a triangle with legs of 0.5, so 0.125.
    float area;
    std::vector<Vec2> shown;
    // Keep these clear of the fill's edge, since covers() takes a point on the border as shown.
    std::vector<Vec2> hidden;
};

// Points in the picture's square: (0,0) bottom-left, (1,1) top-right.
const FillCase kCases[] = {
    { "horizontal from the left", { Method::Horizontal, 0, true, 0.3f }, 0.3f, { { 0.1f, 0.5f } }, { { 0.5f, 0.5f }, { 0.9f, 0.5f } } },
    { "horizontal from the right", { Method::Horizontal, 1, true, 0.3f }, 0.3f, { { 0.9f, 0.5f } }, { { 0.1f, 0.5f }, { 0.5f, 0.5f } } },
    { "vertical from the bottom", { Method::Vertical, 0, true, 0.25f }, 0.25f, { { 0.5f, 0.1f } }, { { 0.5f, 0.5f } } },
    { "vertical from the top", { Method::Vertical, 1, true, 0.25f }, 0.25f, { { 0.5f, 0.9f } }, { { 0.5f, 0.1f } } },
    { "full turn from the top, clockwise, a quarter", { Method::Radial360, 2, true, 0.25f }, 0.25f, { { 0.7f, 0.8f } }, { { 0.3f, 0.8f }, { 0.7f, 0.2f } } },
    { "full turn from the top, counter-clockwise, a quarter", { Method::Radial360, 2, false, 0.25f }, 0.25f, { { 0.3f, 0.8f } }, { { 0.7f, 0.8f } } },
    { "full turn from the bottom, clockwise, an eighth", { Method::Radial360, 0, true, 0.125f }, 0.125f, { { 0.3f, 0.1f } }, { { 0.7f, 0.1f }, { 0.1f, 0.7f } } },
    { "full turn from the right, three quarters", { Method::Radial360, 1, true, 0.75f }, 0.75f, { { 0.8f, 0.3f }, { 0.2f, 0.5f }, { 0.5f, 0.9f } }, { { 0.8f, 0.7f } } },
    { "full turn, all of it", { Method::Radial360, 3, true, 1 }, 1, { { 0.05f, 0.05f }, { 0.95f, 0.95f } }, {} },
    { "quarter turn about the bottom-left corner, half", { Method::Radial90, 0, true, 0.5f }, 0.5f, { { 0.2f, 0.8f } }, { { 0.8f, 0.2f } } },
    { "quarter turn about the bottom-left corner, counter-clockwise", { Method::Radial90, 0, false, 0.5f }, 0.5f, { { 0.8f, 0.2f } }, { { 0.2f, 0.8f } } },
    { "quarter turn about the top-right corner, all", { Method::Radial90, 2, true, 1 }, 1, { { 0.1f, 0.1f }, { 0.9f, 0.9f } }, {} },
    { "half turn about the bottom edge, half", { Method::Radial180, 0, true, 0.5f }, 0.5f, { { 0.2f, 0.5f } }, { { 0.8f, 0.5f } } },
    { "half turn about the bottom edge, a quarter", { Method::Radial180, 0, true, 0.25f }, 0.125f, { { 0.1f, 0.2f } }, { { 0.4f, 0.8f } } },
    { "half turn about the left edge, half", { Method::Radial180, 1, false, 0.5f }, 0.5f, { { 0.5f, 0.2f } }, { { 0.5f, 0.8f } } },
};

TEST(FillShape, ShowsTheRightPartOfThePicture)
{
    for (const FillCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const Filled filled = fill(c.settings.method, c.settings.origin, c.settings.clockwise, c.settings.amount);
        // The loops in Filled skip an incomplete last triangle, so leftover corners would
        // otherwise go unnoticed.
        EXPECT_EQ(filled.triangles.size() % 3, 0u);
        EXPECT_NEAR(filled.area(), c.area, 1e-4);
        for (Vec2 p : c.shown)
            EXPECT_TRUE(filled.covers(p)) << "(" << p.x << ", " << p.y << ") should be shown";
        for (Vec2 p : c.hidden)
            EXPECT_FALSE(filled.covers(p)) << "(" << p.x << ", " << p.y << ") should be hidden";
        // Compared without tolerance: a corner even slightly outside the square fails.
        for (Vec2 p : filled.triangles) {
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, 1);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y, 1);
        }
    }
}

TEST(FillShape, RadialFillsGrowSteadilyWithTheAmount)
{
    for (Method method : { Method::Radial90, Method::Radial180, Method::Radial360 })
        for (int origin = 0; origin < 4; ++origin)
            for (bool clockwise : { true, false }) {
                // Starting from zero means the first step, an amount of 0.05, must already draw
                // something.
                float previous = 0;
                for (int step = 1; step <= 20; ++step) {
                    const float area = fill(method, origin, clockwise, step / 20.0f).area();
                    EXPECT_GT(area, previous) << "method " << int(method) << " origin " << origin << " step " << step;
                    previous = area;
                }
                // The last step is 20 / 20, a full amount, so the whole square must be covered
                // from each origin in both directions.
                EXPECT_NEAR(previous, 1, 1e-4);
            }
}

TEST(FillShape, NothingAtZeroAndOriginsWrapRound)
{
    EXPECT_TRUE(fill(Method::Radial360, 0, true, 0).triangles.empty());
    EXPECT_TRUE(fill(Method::Horizontal, 0, true, 0).triangles.empty());
    EXPECT_NEAR(fill(Method::Radial360, 6, true, 0.25f).area(), fill(Method::Radial360, 2, true, 0.25f).area(), 1e-5);
    // Horizontal fills have two origins, so 3 wraps to 1, the right side. An amount of 0.3 then
    // covers x from 0.7 to 1, which takes in 0.9.
    EXPECT_TRUE(fill(Method::Horizontal, 3, true, 0.3f).covers({ 0.9f, 0.5f }));
    // -1 wraps to the bottom-right corner, whose clockwise sweep starts along the bottom edge.
    EXPECT_TRUE(fill(Method::Radial90, -1, true, 0.2f).covers({ 0.2f, 0.05f }));
    // A fifth of the quarter turn is 18 degrees above the bottom edge, while this point is about
    // 80 degrees up from it.
    EXPECT_FALSE(fill(Method::Radial90, -1, true, 0.2f).covers({ 0.95f, 0.3f }));
}

}
