#pragma once

#include <future>
#include <thread>
#include <type_traits>
#include <utility>

#include <pthread.h>
#include <sched.h>

namespace sidethink::desktop {

// Work on a thread of its own that starts on another core than the thread that
// asks for it, for work that thread will soon wait for. Linux puts a new thread on
// its parent's core and moves it to an idle one only at the next balancing of the
// cores, which can be milliseconds later: a helper the start waits for would sit
// that long behind the main thread. The thread begins allowed only the other cores
// and, once it runs there, takes back every core the process may use. Like a
// future of std::async, it is waited for when it goes.
template<typename Result>
class WorkBeside {
public:
    WorkBeside() = default;
    // Throws std::system_error when no thread can be started.
    template<typename Work>
    explicit WorkBeside(Work work);
    WorkBeside(WorkBeside&&) = default;
    WorkBeside& operator=(WorkBeside&& other)
    {
        finish();
        m_result = std::move(other.m_result);
        m_thread = std::move(other.m_thread);
        return *this;
    }
    ~WorkBeside() { finish(); }

    bool valid() const { return m_result.valid(); }
    // The work's result, or what it threw; once.
    Result get()
    {
        Result result = m_result.get();
        m_thread.join();
        return result;
    }

private:
    void finish()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    std::future<Result> m_result;
    std::thread m_thread;
};

template<>
inline void WorkBeside<void>::get()
{
    m_result.get();
    m_thread.join();
}

template<typename Result>
template<typename Work>
WorkBeside<Result>::WorkBeside(Work work)
{
    cpu_set_t allowed;
    const bool known = sched_getaffinity(0, sizeof allowed, &allowed) == 0;
    std::promise<void> placed;
    std::packaged_task<Result()> task([work = std::move(work), allowed, known, whenPlaced = placed.get_future()]() mutable {
        whenPlaced.wait();
        if (known)
            sched_setaffinity(0, sizeof allowed, &allowed);
        return work();
    });
    m_result = task.get_future();
    m_thread = std::thread(std::move(task));
    const int here = sched_getcpu();
    if (known && here >= 0 && CPU_ISSET(here, &allowed) && CPU_COUNT(&allowed) > 1) {
        cpu_set_t others = allowed;
        CPU_CLR(here, &others);
        pthread_setaffinity_np(m_thread.native_handle(), sizeof others, &others);
    }
    placed.set_value();
}

}
