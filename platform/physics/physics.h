#pragma once

#include "platform/scene/object_ref.h"

#include <cstdint>
#include <vector>

namespace sidethink {

class World;

// The 2D physics of the game's scenes. World units are logical pixels, y up.
//
// Fixed step. Bodies move in steps of kFixedStep seconds of game time whatever the
// frame rate: a frame runs as many whole steps as the time since the previous frame
// holds and keeps the rest for the next frame, so a body falls the same way at 30,
// 60 or 144 frames a second. A frame runs at most kMaxStepsPerFrame steps; a longer
// pause (the phone asleep, a debugger) is dropped rather than caught up all at once.
//
// Place in the frame. The frame loop calls step() once a frame, after input and
// before the per-frame callbacks, so what a behaviour reads in its frame is where
// the bodies are now, and what it sets (a velocity, a position) moves them from the
// next frame on.
//
// Notifications. After each step, every trigger collider is compared with every
// other active collider; a pair that overlaps now and did not after the previous
// step has entered. Boxes that only touch overlap. Entries are gathered during the
// steps and delivered to the trigger's TriggerHandler behaviours after the last one,
// never during a step, so a handler sees every body where this frame leaves it and
// nothing a handler does changes the step that found the entry.
//
// Removal. A body or collider whose object is removed, or asked to be removed, is
// left alone from then on: removals wait for the end of the frame, and an entry
// whose trigger or other object is gone, on its way out or switched off by an
// earlier handler of the same frame is not delivered.
//
// Switching off. A switched-off object neither moves nor collides. One that a step
// finds switched off while inside a trigger has left it, and so has one whose entry
// was not delivered because a handler switched it off: switched on again while
// still inside, it enters again and the trigger hears of it after the next step.
class Physics {
public:
    // World units per second squared, downwards, for a gravity scale of 1.
    static constexpr float kGravity = 980;
    static constexpr double kFixedStep = 1.0 / 60.0;
    static constexpr int kMaxStepsPerFrame = 8;

    // Advances the bodies by `deltaSeconds` of game time, then delivers the entries.
    void step(World& world, double deltaSeconds);

private:
    struct Pair {
        ObjectId trigger;
        ObjectId other;
        friend bool operator==(const Pair&, const Pair&) = default;
    };
    struct Entry {
        ObjectRef trigger;
        ObjectRef other;
    };

    void gather(World& world);
    void moveBodies(float dt);
    void findEntries();
    void deliverEntries();

    std::vector<Pair> m_touching;
    std::vector<Pair> m_nowTouching;
    std::vector<Entry> m_entered;
    // The objects with bodies or colliders, found again only when the world's shape changes.
    std::vector<ObjectRef> m_bodies;
    std::vector<ObjectRef> m_colliders;
    std::uint64_t m_gatheredVersion = UINT64_MAX;
    // Game time not yet stepped, always less than one step after a frame.
    double m_unstepped = 0;
};

}
