#pragma once

#include "platform/core/thread_beside.h"

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

namespace sidethink {

// One piece of work run on a thread of its own, whose result the thread that
// started it takes back: polled once a frame with ready(), or waited for with
// take(). The thread starts beside the caller (startThreadBeside), and is joined
// when the result is taken or, at the latest, when this goes: no thread outlives
// its work's owner. What the work throws comes back from take().
template<typename Result>
class OneShotWork {
public:
    OneShotWork() = default;
    // Throws std::system_error when no thread can be started.
    template<typename Work>
    explicit OneShotWork(Work work)
        : m_state(std::make_shared<State>())
    {
        m_thread = startThreadBeside([state = m_state, work = std::make_shared<Work>(std::move(work))] { state->run(*work); });
    }
    OneShotWork(OneShotWork&&) noexcept = default;
    OneShotWork& operator=(OneShotWork&& other) noexcept
    {
        join();
        m_state = std::move(other.m_state);
        m_thread = std::move(other.m_thread);
        return *this;
    }
    ~OneShotWork() { join(); }

    // Whether there is work whose result has not been taken.
    bool valid() const { return m_state != nullptr; }
    // Whether the work has finished, so take() will not wait.
    bool ready() const { return m_state && m_state->done.load(std::memory_order_acquire); }
    // Waits for the work and gives its result, or throws what it threw; once.
    Result take()
    {
        join();
        const std::shared_ptr<State> state = std::exchange(m_state, nullptr);
        if (state->failure)
            std::rethrow_exception(state->failure);
        if constexpr (!std::is_void_v<Result>)
            return std::move(*state->result);
    }

private:
    struct Empty {};
    // Shared with the thread, so that this can move while the work runs.
    struct State {
        std::conditional_t<std::is_void_v<Result>, Empty, std::optional<Result>> result;
        std::exception_ptr failure;
        std::atomic<bool> done { false };

        template<typename Work>
        void run(Work& work)
        {
            try {
                if constexpr (std::is_void_v<Result>)
                    work();
                else
                    result.emplace(work());
            } catch (...) {
                failure = std::current_exception();
            }
            done.store(true, std::memory_order_release);
        }
    };

    void join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

}
