#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <utility>

namespace sidethink::enginetest {
namespace {


// When a sequence noted something: the frame, and whether that frame was drawn yet.
struct Moment {
    std::uint64_t frame = 0;
    bool drawn = false;
    friend bool operator==(const Moment&, const Moment&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Moment& moment) { return out << "frame " << moment.frame << (moment.drawn ? " drawn" : ""); }
};

// Counts how often the locals of stopped sequences were destroyed.
struct Guard {
    int* destroyed;
    explicit Guard(int& counter)
        : destroyed(&counter)
    {
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() { ++*destroyed; }
};

// What the sequences under test noted, and the last frame drawn. Kept outside the
// behaviour, which some tests remove while its sequence runs.
std::vector<Moment> noted;
std::uint64_t lastDrawnFrame = 0;

// Runs the sequences the tests hand it, either at once or from its next per-frame callback.
class Waiter : public Behaviour {
public:
    static constexpr ContentName kTypeName = "Waiter";

    std::function<Sequence(Waiter&)> startFromNextFrame;
    int ticks = 0;

    void run(Sequence sequence) { start(std::move(sequence)); }
    void mark() { noted.push_back({ engine().clock().frame, lastDrawnFrame == engine().clock().frame }); }

    void onSceneStart() override
    {
        noted.clear();
        lastDrawnFrame = 0;
        Engine& drawn = engine();
        engine().setRenderer([&drawn](const FrameOutput&) { lastDrawnFrame = drawn.clock().frame; });
    }
    void onFrame() override
    {
        if (auto make = std::exchange(startFromNextFrame, {}))
            run(make(*this));
    }
};

enum class Wait { Frame, EndOfFrame, Seconds };
struct Step {
    Wait wait;
    double seconds = 0;
};

// Notes a moment at its start and after every wait.
Sequence follow(Waiter& waiter, std::vector<Step> steps)
{
    waiter.mark();
    for (const Step& step : steps) {
        switch (step.wait) {
        case Wait::Frame: co_await waitFrame(); break;
        case Wait::EndOfFrame: co_await waitEndOfFrame(); break;
        case Wait::Seconds: co_await waitSeconds(step.seconds); break;
        }
        waiter.mark();
    }
}

Sequence ticking(Waiter& waiter, int& destroyed)
{
    Guard guard(destroyed);
    for (;;) {
        co_await waitFrame();
        ++waiter.ticks;
    }
}

// Holder
// └── Owner [Waiter]
// and a second scene to leave for.
GameContent waiterContent()
{
    return { "First", { scene("First", { object("Holder", JsonList(), { object("Owner", { { { "type", "Waiter" } } }) }) }), scene("Second", { object("Elsewhere") }) } };
}

void addWaiter(ComponentRegistry& registry) { registry.add<Waiter>(); }

TEST(Sequences, ResumeAtTheFrameTheirWaitEnds)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<Moment> expected; // frames counted from the one that starts the sequence
    };
    const Case cases[] {
        { "the next frame, before drawing", { { Wait::Frame } }, { { 0, false }, { 1, false } } },
        { "two frames", { { Wait::Frame }, { Wait::Frame } }, { { 0, false }, { 1, false }, { 2, false } } },
        { "the end of this frame, after drawing", { { Wait::EndOfFrame } }, { { 0, false }, { 0, true } } },
        { "the end of this frame, then of the next", { { Wait::EndOfFrame }, { Wait::EndOfFrame } }, { { 0, false }, { 0, true }, { 1, true } } },
        { "the end of this frame, then the next frame", { { Wait::EndOfFrame }, { Wait::Frame } }, { { 0, false }, { 0, true }, { 1, false } } },
        { "the next frame, then its end", { { Wait::Frame }, { Wait::EndOfFrame } }, { { 0, false }, { 1, false }, { 1, true } } },
        { "2 s are 120 frames", { { Wait::Seconds, 2.0 } }, { { 0, false }, { 120, false } } },
        { "half a second is 30 frames", { { Wait::Seconds, 0.5 } }, { { 0, false }, { 30, false } } },
        { "one step is one frame", { { Wait::Seconds, 1.0 / 60 } }, { { 0, false }, { 1, false } } },
        { "no time still waits for the next frame", { { Wait::Seconds, 0 } }, { { 0, false }, { 1, false } } },
        { "waits add up without drifting", { { Wait::Seconds, 1.0 }, { Wait::Seconds, 1.0 } }, { { 0, false }, { 60, false }, { 120, false } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame game(waiterContent(), addWaiter);
        game.frames(3);
        auto& waiter = *game.object("Owner").component<Waiter>();
        const std::vector<Step> steps = c.steps;
        waiter.startFromNextFrame = [steps](Waiter& owner) { return follow(owner, steps); };
        game.frames(125);

        const std::uint64_t started = 4;
        std::vector<Moment> expected;
        for (Moment moment : c.expected)
            expected.push_back({ started + moment.frame, moment.drawn });
        EXPECT_EQ(noted, expected);
        EXPECT_EQ(SequenceRunner::of(game.world()).running(), 0u) << "a finished sequence is dropped";
    }
}

TEST(Sequences, StopWithTheirOwnerAndFreeWhatTheyHeld)
{
    struct Case {
        const char* name;
        std::function<void(TestGame&)> act;
        int ticksAfterwards; // resumptions between the act and the stop
        bool ownerComesBack;
    };
    const Case cases[] {
        { "its object is switched off", [](TestGame& game) { game.object("Owner").setActive(false); }, 0, true },
        { "an ancestor is switched off", [](TestGame& game) { game.object("Holder").setActive(false); }, 0, true },
        // Removal waits for the end of the frame, so the sequence still has that frame.
        { "its object is removed", [](TestGame& game) { game.object("Owner").requestRemoval(); }, 1, false },
        { "its scene is left", [](TestGame& game) { game.engine().scenes().load("Second"); }, 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int destroyed = 0;
        TestGame game(waiterContent(), addWaiter);
        game.frame();
        GameObject& owner = game.object("Owner");
        const ObjectRef ownerRef = owner.ref();
        const ObjectRef holderRef = game.object("Holder").ref();
        auto& waiter = *owner.component<Waiter>();
        waiter.run(ticking(waiter, destroyed));
        game.frames(3);
        ASSERT_EQ(waiter.ticks, 3);

        c.act(game);
        game.frames(5);
        EXPECT_EQ(destroyed, 1) << "the stopped sequence's frame is freed";
        EXPECT_EQ(SequenceRunner::of(game.world()).running(), 0u);
        if (!c.ownerComesBack) {
            EXPECT_FALSE(ownerRef);
            continue;
        }
        EXPECT_EQ(waiter.ticks, 3 + c.ticksAfterwards);
        holderRef->setActive(true);
        ownerRef->setActive(true);
        game.frames(3);
        EXPECT_EQ(waiter.ticks, 3 + c.ticksAfterwards) << "a stopped sequence never comes back";
    }
}

// A sequence that takes its own object away goes on to its next wait, and no further.
Sequence switchesItselfOff(Waiter& waiter, int& destroyed)
{
    Guard guard(destroyed);
    waiter.mark();
    waiter.owner().setActive(false);
    waiter.mark();
    co_await waitFrame();
    waiter.mark();
}

Sequence removesItself(Waiter& waiter, int& destroyed)
{
    Guard guard(destroyed);
    waiter.mark();
    waiter.owner().requestRemoval();
    co_await waitEndOfFrame();
    waiter.mark(); // the object still lives until the removals at the very end
    co_await waitFrame();
    waiter.mark();
}

TEST(Sequences, ASequenceStoppedFromInsideItselfEndsAtItsNextWait)
{
    {
        SCOPED_TRACE("switching its object off");
        int destroyed = 0;
        TestGame game(waiterContent(), addWaiter);
        game.frame();
        auto& waiter = *game.object("Owner").component<Waiter>();
        waiter.startFromNextFrame = [&destroyed](Waiter& owner) { return switchesItselfOff(owner, destroyed); };
        game.frames(4);
        EXPECT_EQ(noted, (std::vector<Moment> { { 2, false }, { 2, false } }));
        EXPECT_EQ(destroyed, 1);
    }
    {
        SCOPED_TRACE("asking for its object's removal");
        int destroyed = 0;
        TestGame game(waiterContent(), addWaiter);
        game.frame();
        auto& waiter = *game.object("Owner").component<Waiter>();
        const ObjectRef owner = waiter.owner().ref();
        waiter.startFromNextFrame = [&destroyed](Waiter& self) { return removesItself(self, destroyed); };
        game.frames(4);
        EXPECT_EQ(noted, (std::vector<Moment> { { 2, false }, { 2, true } }));
        EXPECT_FALSE(owner);
        EXPECT_EQ(destroyed, 1);
    }
}

Sequence watches(ObjectRef other, std::vector<bool>& seen)
{
    for (int i = 0; i < 3; ++i) {
        seen.push_back(static_cast<bool>(other));
        co_await waitFrame();
    }
}

TEST(Sequences, AnObjectASequencePointsAtMayGoWhileItWaits)
{
    TestGame game(waiterContent(), addWaiter);
    game.frame();
    GameObject& target = game.world().create("Target");
    auto& waiter = *game.object("Owner").component<Waiter>();
    std::vector<bool> seen;
    waiter.run(watches(target.ref(), seen));
    target.requestRemoval(); // carried out at the end of the next frame
    game.frames(4);
    EXPECT_EQ(seen, (std::vector<bool> { true, true, false }));
}

TEST(Sequences, ASwitchedOffBehaviourCannotStartOne)
{
    TestGame game(waiterContent(), addWaiter);
    game.frame();
    auto& waiter = *game.object("Owner").component<Waiter>();
    game.object("Holder").setActive(false);
    waiter.run(follow(waiter, { { Wait::Frame } }));
    game.frames(2);
    EXPECT_TRUE(noted.empty());
    EXPECT_EQ(SequenceRunner::of(game.world()).running(), 0u);
}

// Notes, as the sequence's locals go, whether its object is still there.
struct OwnerWatch {
    ObjectRef owner;
    std::optional<bool>* ownerThere;
    OwnerWatch(ObjectRef watched, std::optional<bool>& there)
        : owner(watched)
        , ownerThere(&there)
    {
    }
    OwnerWatch(const OwnerWatch&) = delete;
    OwnerWatch& operator=(const OwnerWatch&) = delete;
    ~OwnerWatch() { *ownerThere = static_cast<bool>(owner); }
};

Sequence tickingWatched(Waiter& waiter, std::optional<bool>& ownerThere)
{
    OwnerWatch watch(waiter.owner().ref(), ownerThere);
    for (;;)
        co_await waitFrame();
}

TEST(Sequences, EndingTheGameEndsItsSequences)
{
    int destroyed = 0;
    std::optional<bool> ownerThere;
    {
        TestGame game(waiterContent(), addWaiter);
        game.frame();
        auto& waiter = *game.object("Owner").component<Waiter>();
        waiter.run(ticking(waiter, destroyed));
        waiter.run(tickingWatched(waiter, ownerThere));
        game.frames(2);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
    // Their locals may still use what the behaviour held, so they go first.
    EXPECT_EQ(ownerThere, std::optional<bool>(true)) << "a sequence outlived its behaviour's object";
}

}
}
