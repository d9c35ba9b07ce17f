#include "platform/ads/ad_network_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

using namespace sidethink;

namespace {

// What the jobs did, in order, written on the network's thread.
class Trail {
public:
    // The job keeps a pointer to this Trail, so the Trail must outlive the thread. The tests
    // declare it first, which makes it the last to be destroyed.
    AdNetworkThread::Job note(std::string what)
    {
        return [this, what = std::move(what)](Random&) {
            std::lock_guard lock(m_mutex);
            m_notes.push_back(what);
            m_threads.push_back(std::this_thread::get_id());
            m_changed.notify_all();
        };
    }
    std::vector<std::string> notes() const
    {
        std::lock_guard lock(m_mutex);
        return m_notes;
    }
    std::vector<std::thread::id> threads() const
    {
        std::lock_guard lock(m_mutex);
        return m_threads;
    }
    // Returns at once if enough notes are already there. There is no time limit, so a job that
    // never runs hangs the test instead of failing it.
    void waitFor(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_notes.size() >= count; });
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_notes;
    std::vector<std::thread::id> m_threads;
};

TEST(AdNetworkThreadInGameTime, RunsNothingUntilTheFrameLoopAdvancesIt)
{
    Trail trail;
    AdNetworkThread thread(AdPace::GameTime, 1);
    thread.schedule(0.5, trail.note("loaded"));
    thread.advanceTo(0.25);
    EXPECT_TRUE(trail.notes().empty());
    thread.advanceTo(0.5);
    EXPECT_EQ(trail.notes(), std::vector<std::string> { "loaded" });
}

TEST(AdNetworkThreadInGameTime, FramesWithNothingDueLeaveTheThreadAsleep)
{
    Trail trail;
    AdNetworkThread thread(AdPace::GameTime, 1);
    // Ten seconds of frames with an empty queue: 600 / 60.
    for (int frame = 1; frame <= 600; ++frame)
        thread.advanceTo(frame / 60.0);
    EXPECT_EQ(thread.wakeUps(), 0u);
    thread.schedule(12, trail.note("due"));
    // Stops at frame 719, or about 11.98 seconds, just short of the job at 12, so having a job
    // queued must not wake the thread either.
    for (int frame = 601; frame < 720; ++frame)
        thread.advanceTo(frame / 60.0);
    EXPECT_EQ(thread.wakeUps(), 0u);
    thread.advanceTo(12);
    EXPECT_EQ(trail.notes(), std::vector<std::string> { "due" });
    EXPECT_EQ(thread.wakeUps(), 1u);
}

TEST(AdNetworkThreadInGameTime, RunsDueJobsInTimeOrderAndTiesInTheOrderTheyCame)
{
    Trail trail;
    AdNetworkThread thread(AdPace::GameTime, 1);
    thread.schedule(2, trail.note("late"));
    thread.schedule(1, trail.note("first of two"));
    thread.schedule(1, trail.note("second of two"));
    // Queued last but due first, so the result cannot come from the order of the calls.
    thread.schedule(0, trail.note("at once"));
    thread.advanceTo(5);
    EXPECT_EQ(trail.notes(), (std::vector<std::string> { "at once", "first of two", "second of two", "late" }));
}

TEST(AdNetworkThread, RunsJobsOnAThreadOfItsOwn)
{
    for (AdPace pace : { AdPace::GameTime, AdPace::RealTime }) {
        Trail trail;
        AdNetworkThread thread(pace, 1);
        thread.schedule(0, trail.note("job"));
        thread.advanceTo(1);
        // Needed for real time, where the job runs whenever the thread gets to it; in game time
        // advanceTo() has already run it.
        trail.waitFor(1);
        ASSERT_EQ(trail.threads().size(), 1u);
        EXPECT_NE(trail.threads().front(), std::this_thread::get_id());
    }
}

TEST(AdNetworkThreadInRealTime, RunsAJobOnceItsTimeHasCome)
{
    Trail trail;
    AdNetworkThread thread(AdPace::RealTime, 1);
    thread.schedule(thread.realSeconds() + 0.01, trail.note("later"));
    // Time 0 has already passed, so this job runs first although it was queued second.
    thread.schedule(0, trail.note("now"));
    trail.waitFor(2);
    EXPECT_EQ(trail.notes(), (std::vector<std::string> { "now", "later" }));
}

TEST(AdNetworkThread, DrawsTheSameNumbersForTheSameSeed)
{
    auto draws = [](std::uint64_t seed) {
        std::vector<std::uint64_t> drawn;
        AdNetworkThread thread(AdPace::GameTime, seed);
        for (int i = 0; i < 5; ++i)
            thread.schedule(i, [&drawn](Random& random) { drawn.push_back(random.next()); });
        thread.advanceTo(10);
        return drawn;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
}

// The game must be able to end at once whatever the network is waiting for: here
// its thread sleeps towards a job that never comes due (or, in game time, waits to
// be advanced) when it is asked to stop. A thread that slept on until the job was
// due would never let the reset return, and one that ran its jobs first would run
// it; the suite's per-test time limit turns such a hang into a failure.
TEST(AdNetworkThread, StopsWithAJobThatNeverComesDuePending)
{
    constexpr double kNeverDue = 1e9; // some thirty years on
    for (AdPace pace : { AdPace::RealTime, AdPace::GameTime }) {
        SCOPED_TRACE(pace == AdPace::RealTime ? "real time" : "game time");
        Trail trail;
        auto thread = std::make_unique<AdNetworkThread>(pace, 1);
        thread->schedule(0, trail.note("soon"));
        thread->schedule(thread->realSeconds() + kNeverDue, trail.note("never"));
        thread->advanceTo(1);
        trail.waitFor(1);
        // Let the thread settle into its long wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        thread.reset();
        EXPECT_EQ(trail.notes(), std::vector<std::string> { "soon" });
    }
}

}

// A page has no second thread: the host's timer runs what is due, on its own
// thread, in time order, and leaves what is not due yet for a later tick.
TEST(AdNetworkThreadHostTimer, RunsDueJobsOnTheCallersThreadAndLeavesLaterOnes)
{
    Trail trail;
    AdNetworkThread network(AdPace::HostTimer, 1);
    network.schedule(0.0, trail.note("second"));
    // A time before zero is already due and sorts ahead of 0.0, though it was queued later.
    network.schedule(-1.0, trail.note("first"));
    network.schedule(3600.0, trail.note("an hour on"));
    network.runDue();
    EXPECT_EQ(trail.notes(), (std::vector<std::string> { "first", "second" }));
    for (std::thread::id thread : trail.threads())
        EXPECT_EQ(thread, std::this_thread::get_id());
    network.runDue();
    EXPECT_EQ(trail.notes().size(), 2u) << "the job due in an hour ran early";
}
