#include "platform/ui/image_fill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sidethink {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Where a radial fill turns, and the range of directions (counter-clockwise from
// `low`, in degrees) that point into the picture from there.
struct Pivot {
    Vec2 centre;
    float low;
    float span;
};

int wrapOrigin(int origin, int count) { return ((origin % count) + count) % count; }

Pivot pivotOf(Image::FillMethod method, int origin)
{
    switch (method) {
    case Image::FillMethod::Radial90: {
        constexpr std::array<Pivot, 4> corners { {
            { { 0, 0 }, 0, 90 }, { { 0, 1 }, -90, 90 }, { { 1, 1 }, 180, 90 }, { { 1, 0 }, 90, 90 },
        } };
        return corners[wrapOrigin(origin, 4)];
    }
    case Image::FillMethod::Radial180: {
        constexpr std::array<Pivot, 4> edges { {
            { { 0.5f, 0 }, 0, 180 }, { { 0, 0.5f }, -90, 180 }, { { 0.5f, 1 }, 180, 180 }, { { 1, 0.5f }, 90, 180 },
        } };
        return edges[wrapOrigin(origin, 4)];
    }
    default: {
        // A full turn has no edge to lean on: it starts pointing at the named edge.
        constexpr std::array<float, 4> starts { -90, 0, 90, 180 };
        return { { 0.5f, 0.5f }, starts[wrapOrigin(origin, 4)], 360 };
    }
    }
}

Vec2 direction(float degrees)
{
    const float radians = degrees * kPi / 180;
    return { std::cos(radians), std::sin(radians) };
}

// Where a ray from a point inside (or on the edge of) the unit square leaves it.
Vec2 exitPoint(Vec2 from, Vec2 dir)
{
    constexpr float kTiny = 1e-6f;
    float nearest = 2; // no exit lies further than the diagonal
    auto consider = [&](float start, float step) {
        if (std::abs(step) < kTiny)
            return;
        for (float bound : { 0.0f, 1.0f }) {
            const float t = (bound - start) / step;
            if (t > kTiny)
                nearest = std::min(nearest, t);
        }
    };
    consider(from.x, dir.x);
    consider(from.y, dir.y);
    const Vec2 hit = from + dir * nearest;
    return { std::clamp(hit.x, 0.0f, 1.0f), std::clamp(hit.y, 0.0f, 1.0f) };
}

void addQuad(std::vector<Vec2>& out, Vec2 min, Vec2 max)
{
    out.insert(out.end(), { min, { max.x, min.y }, max, min, max, { min.x, max.y } });
}

void radialFan(const FillSettings& fill, std::vector<Vec2>& out)
{
    const Pivot pivot = pivotOf(fill.method, fill.origin);
    const float sweep = fill.amount * pivot.span;
    // Clockwise turns run from the high end of the range downwards.
    const float sign = fill.clockwise ? -1.0f : 1.0f;
    const float start = pivot.span == 360 ? pivot.low : (fill.clockwise ? pivot.low + pivot.span : pivot.low);

    // The square's corners that the sweep passes, in the order it passes them.
    std::array<std::pair<float, Vec2>, 4> passed;
    std::size_t count = 0;
    for (Vec2 corner : { Vec2 { 0, 0 }, Vec2 { 1, 0 }, Vec2 { 1, 1 }, Vec2 { 0, 1 } }) {
        const Vec2 towards = corner - pivot.centre;
        if (std::abs(towards.x) < 1e-6f && std::abs(towards.y) < 1e-6f)
            continue;
        const float angle = std::atan2(towards.y, towards.x) * 180 / kPi;
        const float along = std::fmod(std::fmod(sign * (angle - start), 360.0f) + 360.0f, 360.0f);
        if (along > 1e-3f && along < sweep - 1e-3f)
            passed[count++] = { along, corner };
    }
    // At most four: an insertion sort says it plainly.
    for (std::size_t i = 1; i < count; ++i)
        for (std::size_t j = i; j > 0 && passed[j].first < passed[j - 1].first; --j)
            std::swap(passed[j], passed[j - 1]);

    Vec2 previous = exitPoint(pivot.centre, direction(start));
    for (std::size_t i = 0; i < count; ++i) {
        out.insert(out.end(), { pivot.centre, previous, passed[i].second });
        previous = passed[i].second;
    }
    out.insert(out.end(), { pivot.centre, previous, exitPoint(pivot.centre, direction(start + sign * sweep)) });
}

}

FillSettings fillSettingsOf(const Image& image)
{
    return { image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount() };
}

void fillTriangles(const FillSettings& fill, std::vector<Vec2>& triangles)
{
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0)
        return;
    switch (fill.method) {
    case Image::FillMethod::Horizontal:
        if (wrapOrigin(fill.origin, 2) == 0)
            addQuad(triangles, { 0, 0 }, { amount, 1 });
        else
            addQuad(triangles, { 1 - amount, 0 }, { 1, 1 });
        return;
    case Image::FillMethod::Vertical:
        if (wrapOrigin(fill.origin, 2) == 0)
            addQuad(triangles, { 0, 0 }, { 1, amount });
        else
            addQuad(triangles, { 0, 1 - amount }, { 1, 1 });
        return;
    default: {
        FillSettings clamped = fill;
        clamped.amount = amount;
        radialFan(clamped, triangles);
        return;
    }
    }
}

}
