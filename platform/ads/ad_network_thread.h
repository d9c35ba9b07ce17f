#pragma once

#include "platform/ads/simulated_ad_config.h"
#include "platform/core/worker_thread.h"
#include "platform/random/random.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace sidethink {

// The simulated network's own thread: it runs each job once its time has come, in
// time order (ties in the order they were scheduled), and jobs hand what they find to
// the frame loop. The random numbers that decide fills belong to this thread alone.
// The jobs wait here; the worker thread is only woken to run those due: in real
// time at each one's time, in game time when the frame loop reaches it.
class AdNetworkThread {
public:
    using Job = std::function<void(Random&)>;

    AdNetworkThread(AdPace pace, std::uint64_t seed);
    ~AdNetworkThread();
    AdNetworkThread(const AdNetworkThread&) = delete;
    AdNetworkThread& operator=(const AdNetworkThread&) = delete;

    AdPace pace() const { return m_pace; }

    // Seconds on the thread's clock at which `job` runs: for the real-time pace, since
    // the thread started; for the game-time pace, the frame loop's game time.
    void schedule(double dueAt, Job job);

    // Seconds since the thread started (real-time pace).
    double realSeconds() const;

    // Game-time pace: runs every job due by `gameTime` and returns once they have run,
    // so what they hand over is there for the next frame. With nothing due the thread
    // is not woken at all. Nothing for real time.
    void advanceTo(double gameTime);

    // Host-timer pace: runs, on the caller's thread, every job due by now. There is
    // no thread of its own then. Nothing for the other paces.
    void runDue();
    // How many times the frame loop has woken the thread to run due jobs (game time).
    std::uint64_t wakeUps() const
    {
        std::lock_guard lock(m_mutex);
        return m_advancesAsked;
    }

private:
    struct Entry {
        double dueAt;
        std::uint64_t order;
        Job job;
    };

    static bool later(const Entry& a, const Entry& b);
    bool hasDueJob(double limit) const;
    bool runNextDue(std::unique_lock<std::mutex>& lock, double limit);
    // Runs every job due by `limit`, in order, those the jobs schedule included.
    void runAllDue(double limit);

    const AdPace m_pace;
    const std::chrono::steady_clock::time_point m_started;
    Random m_random;

    mutable std::mutex m_mutex;
    std::vector<Entry> m_jobs; // a heap, earliest first
    std::uint64_t m_nextOrder = 0;
    double m_gameTime = 0;
    std::uint64_t m_advancesAsked = 0;

    std::optional<WorkerThread> m_worker; // last, so it starts once everything above exists; none for the host timer
};

}
