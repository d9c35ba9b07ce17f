#pragma once

#include "platform/scene/object_ref.h"

#include <cstdint>
#include <vector>

namespace sidethink {

class World;

// The 2D physics step: moves bodies by their velocity (and gravity), then tells
// trigger areas about colliders that began to overlap them. Notifications are
// gathered first and sent after the step, so a handler never sees half a step.
class Physics {
public:
    // World units per second squared, downwards, for a gravity scale of 1.
    static constexpr float kGravity = 980;

    void step(World& world, double deltaSeconds);

private:
    struct Pair {
        ObjectId trigger;
        ObjectId other;
        friend bool operator==(const Pair&, const Pair&) = default;
    };

    void gather(World& world);

    std::vector<Pair> m_touching;
    std::vector<Pair> m_nowTouching;
    // The objects with bodies or colliders, found again only when the world's shape changes.
    std::vector<ObjectRef> m_bodies;
    std::vector<ObjectRef> m_colliders;
    std::uint64_t m_gatheredVersion = UINT64_MAX;
};

}
