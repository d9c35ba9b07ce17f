#pragma once

#include "platform/scene/frame_clock.h"
#include "platform/sequence/sequence.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sidethink {

class Component;
class World;

// Holds every running timed sequence with the component that owns it, and resumes
// them at their points of the frame. A sequence is never destroyed while it runs:
// stopping one marks it, and the marked ones are dropped once no sequence runs.
class SequenceRunner {
public:
    SequenceRunner() = default;
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    // The world's runner, kept in the world beside its objects, made on first use.
    static SequenceRunner& of(World& world);

    // Runs the sequence's first part at once, then keeps it until it ends.
    void start(const Component& owner, Sequence sequence, FrameClock now);

    // Resumes the sequences whose wait for seconds or for the next frame is over.
    void resumeDue(FrameClock now);
    // Resumes the sequences waiting for the end of this frame.
    void resumeAtEndOfFrame(FrameClock now);

    void stopOwnedBy(const Component& owner);
    void stopAll();

    std::size_t running() const;

private:
    struct Running {
        Sequence sequence;
        const Component* owner;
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
