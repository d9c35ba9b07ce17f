#include "platform/core/worker_thread.h"

#include "platform/core/thread_beside.h"

#include <algorithm>

namespace sidethink {

WorkerThread::WorkerThread()
    : m_thread(startThreadBeside([this] { run(); }))
{
}

// Orders the heap so that the earliest job, first posted among equals, is on top.
bool WorkerThread::later(const Entry& a, const Entry& b)
{
    return a.due != b.due ? a.due > b.due : a.order > b.order;
}

bool WorkerThread::postAt(Clock::time_point due, Job job)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_stopping)
            return false;
        m_jobs.push_back({ due, m_nextOrder++, std::move(job) });
        std::push_heap(m_jobs.begin(), m_jobs.end(), &WorkerThread::later);
    }
    m_wake.notify_one();
    return true;
}

bool WorkerThread::idle() const
{
    return m_stopping || (!m_running && (m_jobs.empty() || m_jobs.front().due > Clock::now()));
}

void WorkerThread::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [&] { return idle(); });
}

void WorkerThread::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    m_idle.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void WorkerThread::run()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_jobs.empty()) {
            m_wake.wait(lock);
            continue;
        }
        // A copy: the heap may grow, and move its jobs, while the lock is let go.
        const Clock::time_point due = m_jobs.front().due;
        if (due > Clock::now()) {
            m_wake.wait_until(lock, due);
            continue;
        }
        std::pop_heap(m_jobs.begin(), m_jobs.end(), &WorkerThread::later);
        Job job = std::move(m_jobs.back().job);
        m_jobs.pop_back();
        m_running = true;
        // The lock is let go while the job runs: it may post the next.
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
        m_running = false;
        m_idle.notify_all();
    }
}

}
