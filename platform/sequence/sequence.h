#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace sidethink {

// What a timed sequence is waiting for between two of its steps.
struct SequenceWait {
    enum class Kind { None, Seconds, EndOfFrame, NextFrame };
    Kind kind = Kind::None;
    double seconds = 0;
};

// A timed sequence: a coroutine that runs in steps, waiting game time, one frame or
// the end of the frame between them. A behaviour starts it and the frame loop
// resumes it; it is stopped when its behaviour's object is switched off or removed,
// or when its scene is left. Written as a member function that returns Sequence and
// uses co_await waitSeconds(...), waitEndOfFrame() or waitFrame().
class [[nodiscard]] Sequence {
public:
    struct promise_type {
        SequenceWait wait;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // Suspended until started, so building a sequence does nothing by itself.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept { }
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept
        : m_handle(std::exchange(other.m_handle, {}))
    {
    }
    Sequence& operator=(Sequence&& other) noexcept
    {
        if (this != &other) {
            destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { destroy(); }

    bool valid() const { return static_cast<bool>(m_handle); }
    bool done() const { return !m_handle || m_handle.done(); }
    const SequenceWait& wait() const { return m_handle.promise().wait; }
    void resume()
    {
        m_handle.promise().wait = {};
        m_handle.resume();
    }

private:
    explicit Sequence(Handle handle)
        : m_handle(handle)
    {
    }
    void destroy()
    {
        if (m_handle)
            m_handle.destroy();
        m_handle = {};
    }

    Handle m_handle;
};

namespace detail {

struct SequenceAwaiter {
    SequenceWait wait;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const noexcept { handle.promise().wait = wait; }
    void await_resume() const noexcept { }
};

}

// Waits this many seconds of game time.
inline detail::SequenceAwaiter waitSeconds(double seconds) { return { { SequenceWait::Kind::Seconds, seconds } }; }
// Waits until this frame has been drawn.
inline detail::SequenceAwaiter waitEndOfFrame() { return { { SequenceWait::Kind::EndOfFrame, 0 } }; }
// Waits until the per-frame callbacks of the next frame have run.
inline detail::SequenceAwaiter waitFrame() { return { { SequenceWait::Kind::NextFrame, 0 } }; }

}
