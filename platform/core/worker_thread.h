#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sidethink {

// A thread of its own that lives as long as this and runs the jobs handed to it,
// one at a time: each once its time has come, earliest first, and jobs due at the
// same time in the order they were posted. A job may post more; it catches what
// it may throw, as nothing is there to take it. The thread starts
// beside the caller (startThreadBeside). Stopping drops the jobs not begun and
// waits only for the one running, so an owner never waits on work far ahead.
class WorkerThread {
public:
    using Clock = std::chrono::steady_clock;
    using Job = std::function<void()>;

    // Throws std::system_error when no thread can be started.
    WorkerThread();
    ~WorkerThread() { stop(); }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Runs `job` as soon as the jobs due before it have run.
    bool post(Job job) { return postAt(Clock::now(), std::move(job)); }
    // Runs `job` once `due` has come. Once stopping the job is dropped, and false.
    bool postAt(Clock::time_point due, Job job);
    // Blocks until no job that is due is waiting or running (or the thread
    // stops). Not to be called from a job.
    void waitUntilIdle();
    // Drops the jobs not begun, waits for the one running, and ends the thread;
    // once, and from the owner's thread, never from a job.
    void stop();

private:
    struct Entry {
        Clock::time_point due;
        std::uint64_t order;
        Job job;
    };
    static bool later(const Entry& a, const Entry& b);
    bool idle() const;
    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::vector<Entry> m_jobs; // a heap, earliest first
    std::uint64_t m_nextOrder = 0;
    bool m_running = false;
    bool m_stopping = false;
    std::thread m_thread; // last, so it starts once everything above exists
};

}
