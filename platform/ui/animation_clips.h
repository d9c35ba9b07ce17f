#pragma once

#include "platform/core/vector.h"

#include <array>
#include <string>
#include <string_view>

namespace sidethink {

// How an object with a playing Animation is drawn: it starts aside by an offset
// (in its parent's units), at a scale and an alpha, and eases out into its place.
// Only the drawing moves; the object stays where the scene put it.
struct AnimationClip {
    float seconds = 0.5f;
    Vec2 startOffset;
    float startScale = 1;
    float startAlpha = 1;
};

struct NamedClip {
    std::string_view name;
    AnimationClip clip;
};

// The clips content may name, as the code gives them; feel.json tunes them.
using AnimationClips = std::array<NamedClip, 1>;
inline constexpr AnimationClips kAnimationClips { {
    // Something peeking out of a hole: rising from below, growing and fading in.
    { "peek", { 0.6f, { 0, -90 }, 0.4f, 0 } },
} };

const AnimationClip* findClip(const AnimationClips& clips, std::string_view name);
AnimationClip* findClip(AnimationClips& clips, std::string_view name);

// Why content may not name this clip, or an empty text when it may (no name plays nothing).
std::string clipNameProblem(std::string_view name);

}
