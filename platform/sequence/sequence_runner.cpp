#include "platform/sequence/sequence_runner.h"

#include "platform/scene/world.h"

#include <algorithm>

namespace sidethink {

namespace {

// Fixed steps of 1/60 s add up to a little under or over a whole second; a wait
// counts as over within this margin so that 2 s at 60 frames a second is 120 frames.
constexpr double kTimeMargin = 1e-9;

}

SequenceRunner& SequenceRunner::of(World& world) { return world.sharedState<SequenceRunner>(); }

void SequenceRunner::start(const Component& owner, Sequence sequence, FrameClock now)
{
    if (!sequence.valid())
        return;
    m_running.push_back({ std::move(sequence), &owner, 0, now.frame, false });
    resumeEntry(m_running.size() - 1, now);
    dropFinished();
}

void SequenceRunner::resumeEntry(std::size_t index, FrameClock now)
{
    ++m_depth;
    m_running[index].sequence.resume();
    --m_depth;
    // The vector may have grown while the sequence ran, so look the entry up again.
    Running& entry = m_running[index];
    if (entry.sequence.done())
        entry.stopped = true;
    else {
        entry.waitingSinceFrame = now.frame;
        entry.wakeAt = now.time + entry.sequence.wait().seconds;
    }
}

void SequenceRunner::resumeDue(FrameClock now)
{
    // Sequences started during this pass wait at least until the next one.
    const std::size_t count = m_running.size();
    for (std::size_t i = 0; i < count; ++i) {
        Running& entry = m_running[i];
        if (entry.stopped || entry.waitingSinceFrame >= now.frame)
            continue;
        const auto kind = entry.sequence.wait().kind;
        const bool due = kind == SequenceWait::Kind::NextFrame
            || kind == SequenceWait::Kind::None
            || (kind == SequenceWait::Kind::Seconds && now.time + kTimeMargin >= entry.wakeAt);
        if (due)
            resumeEntry(i, now);
    }
    dropFinished();
}

void SequenceRunner::resumeAtEndOfFrame(FrameClock now)
{
    const std::size_t count = m_running.size();
    for (std::size_t i = 0; i < count; ++i) {
        Running& entry = m_running[i];
        if (entry.stopped || entry.sequence.wait().kind != SequenceWait::Kind::EndOfFrame)
            continue;
        // One that began waiting during this pass waits for the next frame's end.
        if (entry.waitingSinceFrame > now.frame)
            continue;
        resumeEntry(i, now);
        // Resumed at the end of frame N, a sequence that waits again for the end of a
        // frame must wait for frame N+1's.
        if (!m_running[i].stopped && m_running[i].sequence.wait().kind == SequenceWait::Kind::EndOfFrame)
            m_running[i].waitingSinceFrame = now.frame + 1;
    }
    dropFinished();
}

void SequenceRunner::stopOwnedBy(const Component& owner)
{
    for (Running& entry : m_running)
        if (entry.owner == &owner)
            entry.stopped = true;
    dropFinished();
}

void SequenceRunner::stopAll()
{
    for (Running& entry : m_running)
        entry.stopped = true;
    dropFinished();
}

std::size_t SequenceRunner::running() const
{
    return static_cast<std::size_t>(std::count_if(m_running.begin(), m_running.end(), [](const Running& entry) { return !entry.stopped; }));
}

void SequenceRunner::dropFinished()
{
    if (m_depth > 0)
        return;
    std::erase_if(m_running, [](const Running& entry) { return entry.stopped; });
}

}
