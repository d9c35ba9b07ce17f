#include "platform/ads/ad_network_thread.h"

#include <algorithm>

namespace sidethink {

namespace {

// The moment `seconds` after `start`, rounded up, so that a job run then finds
// itself due; a time past any the game could reach is held at about a century on.
WorkerThread::Clock::time_point momentAfter(WorkerThread::Clock::time_point start, double seconds)
{
    constexpr double kFarthest = 100.0 * 365 * 24 * 3600;
    const std::chrono::duration<double> after(std::clamp(seconds, 0.0, kFarthest));
    return start + std::chrono::ceil<WorkerThread::Clock::duration>(after);
}

}

AdNetworkThread::AdNetworkThread(AdPace pace, std::uint64_t seed)
    : m_pace(pace)
    , m_started(std::chrono::steady_clock::now())
    , m_random(seed)
{
    if (pace != AdPace::HostTimer)
        m_worker.emplace();
}

// The thread goes first, dropping what is not due: the jobs it runs use the rest.
AdNetworkThread::~AdNetworkThread() { m_worker.reset(); }

// Orders the heap so that the earliest job, first scheduled among equals, is on top.
bool AdNetworkThread::later(const Entry& a, const Entry& b)
{
    return a.dueAt != b.dueAt ? a.dueAt > b.dueAt : a.order > b.order;
}

double AdNetworkThread::realSeconds() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count();
}

void AdNetworkThread::schedule(double dueAt, Job job)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({ dueAt, m_nextOrder++, std::move(job) });
        std::push_heap(m_jobs.begin(), m_jobs.end(), &AdNetworkThread::later);
    }
    // In game time the thread moves only when advanced, so a new job needs no
    // wake-up. In real time it is woken at the job's time, and runs then whatever
    // has come due, this job among them.
    if (m_pace == AdPace::RealTime)
        m_worker->postAt(momentAfter(m_started, dueAt), [this, dueAt] { runAllDue(std::max(dueAt, realSeconds())); });
}

void AdNetworkThread::advanceTo(double gameTime)
{
    if (m_pace != AdPace::GameTime)
        return;
    double limit = 0;
    {
        std::lock_guard lock(m_mutex);
        m_gameTime = std::max(m_gameTime, gameTime);
        // Most frames have nothing due: they leave the thread asleep, so an idle
        // frame costs one uncontended lock and no system call.
        if (!hasDueJob(m_gameTime))
            return;
        ++m_advancesAsked;
        limit = m_gameTime;
    }
    // Game time moves only here, so the same jobs run on the same frames.
    m_worker->post([this, limit] { runAllDue(limit); });
    m_worker->waitUntilIdle();
}

void AdNetworkThread::runDue()
{
    if (m_pace != AdPace::HostTimer)
        return;
    runAllDue(realSeconds());
}

void AdNetworkThread::runAllDue(double limit)
{
    std::unique_lock lock(m_mutex);
    while (runNextDue(lock, limit)) {
    }
}

// The lock is let go while the job runs: a job may schedule the next.
bool AdNetworkThread::runNextDue(std::unique_lock<std::mutex>& lock, double limit)
{
    if (!hasDueJob(limit))
        return false;
    std::pop_heap(m_jobs.begin(), m_jobs.end(), &AdNetworkThread::later);
    Entry entry = std::move(m_jobs.back());
    m_jobs.pop_back();
    lock.unlock();
    entry.job(m_random);
    lock.lock();
    return true;
}

bool AdNetworkThread::hasDueJob(double limit) const
{
    return !m_jobs.empty() && m_jobs.front().dueAt <= limit;
}

}
