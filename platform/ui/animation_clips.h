#pragma once

#include "platform/core/vector.h"

#include <array>
#include <string>
#include <string_view>

namespace sidethink {

// How an object with a playing Animation is drawn: it starts aside by an offset
// (in its parent's units), at a scale and an alpha, and eases out into its place,
// hopping up on the way `hops` times, the first `hopHeight` high, each lower after.
// Only the drawing moves; the object stays where the scene put it.
struct AnimationClip {
    float seconds = 0.5f;
    Vec2 startOffset;
    float startScale = 1;
    float startAlpha = 1;
    float hops = 0;
    float hopHeight = 0;
};

struct NamedClip {
    std::string_view name;
    AnimationClip clip;
};

// The clips content may name, as the code gives them; feel.json tunes them.
using AnimationClips = std::array<NamedClip, 5>;
inline constexpr AnimationClips kAnimationClips { {
    // Something peeking out of a hole: rising from below, growing and fading in.
    { "peek", { 0.6f, { 0, -90 }, 0.4f, 0, 0, 0 } },
    // A spring up from below onto a perch, over in one arc.
    { "hop", { 0.8f, { 0, -220 }, 1, 1, 1, 140 } },
    // Thrown things tumbling to rest: in from the side, bouncing lower each time.
    { "roll", { 0.9f, { -160, 0 }, 0.85f, 1, 3, 110 } },
    // A small animal scurrying in from the right in quick little steps.
    { "scurry", { 0.8f, { 240, 0 }, 1, 1, 4, 24 } },
    // Jumping for joy on the spot: three springs, each lower, over about a second.
    { "bounce", { 1.0f, { 0, 0 }, 1, 1, 3, 100 } },
} };

const AnimationClip* findClip(const AnimationClips& clips, std::string_view name);
AnimationClip* findClip(AnimationClips& clips, std::string_view name);

// Why content may not name this clip, or an empty text when it may (no name plays nothing).
std::string clipNameProblem(std::string_view name);

}
