#include "platform/core/one_shot_work.h"
#include "platform/core/worker_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace sidethink;

namespace {

using namespace std::chrono_literals;

// What the jobs did, in order, and on which thread.
class Trail {
public:
    std::function<void()> note(std::string what)
    {
        return [this, what = std::move(what)] {
            const std::lock_guard lock(m_mutex);
            m_notes.push_back(what);
            m_threads.push_back(std::this_thread::get_id());
        };
    }
    std::vector<std::string> notes() const
    {
        const std::lock_guard lock(m_mutex);
        return m_notes;
    }
    std::vector<std::thread::id> threads() const
    {
        const std::lock_guard lock(m_mutex);
        return m_threads;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_notes;
    std::vector<std::thread::id> m_threads;
};

// A gate a job waits at until the test opens it.
class Gate {
public:
    void open() { m_opened.set_value(); }
    void wait() const { m_whenOpen.wait(); }

private:
    std::promise<void> m_opened;
    std::shared_future<void> m_whenOpen = m_opened.get_future().share();
};

TEST(WorkerThread, RunsJobsOnItsOwnThreadEarliestFirstAndTiesInTheOrderPosted)
{
    Trail trail;
    Gate gate;
    WorkerThread worker;
    const WorkerThread::Clock::time_point soon = WorkerThread::Clock::now();
    // Held at the gate, so that all the rest are waiting when it opens.
    worker.post([&] { gate.wait(); });
    worker.postAt(soon + 2ms, trail.note("last"));
    worker.postAt(soon + 1ms, trail.note("first of two"));
    worker.postAt(soon + 1ms, trail.note("second of two"));
    worker.postAt(soon - 1h, trail.note("overdue"));
    gate.open();
    while (trail.notes().size() < 4)
        worker.waitUntilIdle();
    EXPECT_EQ(trail.notes(), (std::vector<std::string> { "overdue", "first of two", "second of two", "last" }));
    for (std::thread::id thread : trail.threads())
        EXPECT_NE(thread, std::this_thread::get_id());
}

TEST(WorkerThread, IdleOnlyOnceTheJobsDueAndThoseTheyPostHaveRun)
{
    Trail trail;
    WorkerThread worker;
    worker.post([&] {
        trail.note("posted")();
        worker.post(trail.note("posted by a job"));
    });
    worker.postAt(WorkerThread::Clock::now() + 24h, trail.note("tomorrow"));
    worker.waitUntilIdle();
    EXPECT_EQ(trail.notes(), (std::vector<std::string> { "posted", "posted by a job" }));
}

// The owner must be able to end at once: stopping waits for the job that runs,
// runs none of those waiting, due or not, and takes no more.
TEST(WorkerThread, StoppingWaitsOnlyForTheJobRunning)
{
    Trail trail;
    Gate started;
    Gate gate;
    WorkerThread worker;
    worker.post([&] {
        started.open();
        gate.wait();
        trail.note("running")();
    });
    worker.post(trail.note("waiting"));
    worker.postAt(WorkerThread::Clock::now() + 24h, trail.note("tomorrow"));
    started.wait();
    // The running job is let go only once the stop has begun: a post is refused then.
    std::thread opener([&] {
        while (worker.post([] {}))
            std::this_thread::yield();
        gate.open();
    });
    worker.stop();
    opener.join();
    EXPECT_FALSE(worker.post(trail.note("after the stop")));
    worker.waitUntilIdle();
    EXPECT_EQ(trail.notes(), std::vector<std::string> { "running" });
}

TEST(OneShotWork, HandsItsResultBackOnceAndIsReadyOnlyWhenDone)
{
    Gate gate;
    OneShotWork<std::unique_ptr<std::string>> work([&] {
        gate.wait();
        return std::make_unique<std::string>("made beside");
    });
    EXPECT_TRUE(work.valid());
    EXPECT_FALSE(work.ready()) << "ready before its work could end";
    gate.open();
    while (!work.ready())
        std::this_thread::yield();
    EXPECT_EQ(*work.take(), "made beside");
    EXPECT_FALSE(work.valid());
    EXPECT_FALSE(work.ready());
}

TEST(OneShotWork, WhatTheWorkThrowsComesBackFromTake)
{
    OneShotWork<int> counting([]() -> int { throw std::runtime_error("no count"); });
    EXPECT_THROW(counting.take(), std::runtime_error);
    OneShotWork<void> nothing([] { throw std::runtime_error("nothing"); });
    EXPECT_THROW(nothing.take(), std::runtime_error);
}

// No thread outlives its owner: a work given up on, or replaced, is waited for.
TEST(OneShotWork, GoingOrBeingReplacedWaitsForTheWork)
{
    bool firstDone = false;
    bool secondDone = false;
    Gate gate;
    {
        OneShotWork<void> work([&] {
            gate.wait();
            firstDone = true;
        });
        gate.open();
        work = OneShotWork<void>([&] { secondDone = true; });
        EXPECT_TRUE(firstDone);
    }
    EXPECT_TRUE(secondDone);
}

}
