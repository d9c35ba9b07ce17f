#include "platform/ads/ad_network_thread.h"

#include <algorithm>

namespace sidethink {

AdNetworkThread::AdNetworkThread(AdPace pace, std::uint64_t seed)
    : m_pace(pace)
    , m_started(std::chrono::steady_clock::now())
    , m_random(seed)
    , m_thread(pace == AdPace::HostTimer ? std::thread() : std::thread([this] { run(); }))
{
}

AdNetworkThread::~AdNetworkThread()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_caughtUp.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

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
    // In game time the thread moves only when advanced, so a new job needs no wake-up.
    if (m_pace == AdPace::RealTime)
        m_wake.notify_one();
}

void AdNetworkThread::advanceTo(double gameTime)
{
    if (m_pace != AdPace::GameTime)
        return;
    std::unique_lock lock(m_mutex);
    m_gameTime = std::max(m_gameTime, gameTime);
    // Most frames have nothing due: they leave the thread asleep, so an idle frame
    // costs one uncontended lock and no system call.
    if (!hasDueJob(m_gameTime))
        return;
    const std::uint64_t ticket = ++m_advancesAsked;
    m_wake.notify_one();
    m_caughtUp.wait(lock, [&] { return m_advancesDone >= ticket || m_stopping; });
}

void AdNetworkThread::runDue()
{
    if (m_pace != AdPace::HostTimer)
        return;
    std::unique_lock lock(m_mutex);
    const double now = realSeconds();
    while (runNextDue(lock, now)) {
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

void AdNetworkThread::run()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        // Game time moves only by advanceTo, so the same jobs run on the same frames.
        const std::uint64_t asked = m_advancesAsked;
        const double limit = m_pace == AdPace::GameTime ? m_gameTime : realSeconds();
        if (runNextDue(lock, limit))
            continue;
        if (m_pace == AdPace::GameTime) {
            m_advancesDone = asked;
            m_caughtUp.notify_all();
            m_wake.wait(lock, [&] { return m_stopping || m_advancesAsked != m_advancesDone; });
        } else if (m_jobs.empty()) {
            m_wake.wait(lock);
        } else {
            const auto due = m_started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(m_jobs.front().dueAt));
            m_wake.wait_until(lock, due);
        }
    }
}

}
