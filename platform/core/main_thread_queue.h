#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace sidethink {

// Work handed to the frame loop from other threads (the ad network raises its
// events on a thread of its own). Posted work waits here and runs at one point of
// the frame, so the scene and the preference store are only touched by the loop.
class MainThreadQueue {
public:
    void post(std::function<void()> work)
    {
        std::lock_guard lock(m_mutex);
        m_posted.push_back(std::move(work));
        m_hasWork.store(true, std::memory_order_release);
    }

    void runPosted()
    {
        if (!m_hasWork.load(std::memory_order_acquire))
            return;
        {
            std::lock_guard lock(m_mutex);
            m_running.swap(m_posted);
            m_hasWork.store(false, std::memory_order_release);
        }
        for (auto& work : m_running)
            work();
        m_running.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_posted;
    std::vector<std::function<void()>> m_running;
    std::atomic<bool> m_hasWork { false };
};

}
