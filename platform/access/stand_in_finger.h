#pragma once

#include "platform/core/vector.h"
#include "platform/scene/object_ref.h"
#include "platform/ui/canvas_order.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace sidethink {

class Input;
class World;

// A finger that the keyboard or a screen reader puts on the screen for the player.
// What is asked of it waits in a queue and is carried out one request after
// another, as contact events fed into the input at the frame's input step:
//   activate  presses at the control's tap point in one frame, lets go in the next
//             (while something is carried, it is a drop on the control instead);
//   pickUp    presses on the control in one frame and, in the next, moves past the
//             drag threshold and back, so the drag has begun and the picture has
//             not moved; the finger stays down;
//   dropOn    carries it to the place's tap point over kCarryFrames frames, so
//             what watches the finger on the way sees it pass, and lets go there
//             in the frame after;
//   putBack   lets go without a drop, as a lost press does (a cancel);
//   shake     the accelerometer reads a shake from the next frame on.
// A control that has gone (or is switched off) by the time its turn comes is
// passed over: the request does nothing.
class StandInFinger {
public:
    // Its own contact, clear of the ids hosts give the mouse and real fingers.
    static constexpr std::int32_t kContactId = 64;
    static constexpr int kCarryFrames = 10;

    void activate(ObjectId control);
    // A tap at a point of the logical screen, whatever is there.
    void tapAt(Vec2 point);
    // Something already picked up is put back first.
    void pickUp(ObjectId control);
    // Nothing happens when nothing is picked up.
    void dropOn(ObjectId place);
    void putBack();
    void shake();

    // What is picked up, as far as the requests asked so far take it: a host that
    // asks pickUp sees it carried at once, before the frames that carry it out.
    std::optional<ObjectId> carried() const { return m_carriedAfterRequests; }
    // Whether the finger is down on what it picked up now.
    std::optional<ObjectId> carriedNow() const { return m_carried; }
    // Whether something is asked and not yet carried out.
    bool busy() const { return !m_requests.empty() || !m_steps.empty(); }

    // At the input step: this frame's steps go into `input`.
    void feed(World& world, Input& input);

private:
    struct Request {
        enum class Kind { Activate, TapAt, PickUp, DropOn, PutBack, Shake };
        Kind kind;
        ObjectId control {};
        Vec2 at {};
    };
    struct Step {
        enum class Kind { Down, Move, Up, Cancel, Shake };
        Kind kind;
        Vec2 at;
    };
    using Frame = std::vector<Step>;

    void plan(World& world, const Request& request);
    void planDrop(World& world, ObjectId place);

    std::deque<Request> m_requests;
    std::deque<Frame> m_steps;
    std::optional<ObjectId> m_carried;
    std::optional<ObjectId> m_carriedAfterRequests;
    Vec2 m_position;
    CanvasOrder m_order;
};

}
