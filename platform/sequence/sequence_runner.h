#pragma once

#include "platform/scene/object_ref.h"
#include "platform/sequence/sequence.h"

#include <cstdint>
#include <vector>

namespace sidethink {

class Behaviour;

// Game time as the frame loop counts it.
struct FrameClock {
    double time = 0;        // seconds since the game started
    std::uint64_t frame = 0;
};

// Holds every running timed sequence with the behaviour that owns it, and resumes
// them at their points of the frame. A sequence is never destroyed while it runs:
// stopping one marks it, and the marked ones are dropped once no sequence runs.
class SequenceRunner {
public:
    SequenceRunner() = default;
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    // Runs the sequence's first part at once, then keeps it until it ends.
    void start(Behaviour& owner, Sequence sequence, FrameClock now);

    // Resumes the sequences whose wait for seconds or for the next frame is over.
    void resumeDue(FrameClock now);
    // Resumes the sequences waiting for the end of this frame.
    void resumeAtEndOfFrame(FrameClock now);

    void stopOwnedBy(const Behaviour& owner);
    void stopAll();

    std::size_t running() const;

private:
    struct Running {
        Sequence sequence;
        Behaviour* owner;
        double wakeAt = 0;
        std::uint64_t waitingSinceFrame = 0;
        bool stopped = false;
    };

    void resumeEntry(std::size_t index, FrameClock now);
    void dropFinished();

    std::vector<Running> m_running;
    int m_depth = 0;
};

}
