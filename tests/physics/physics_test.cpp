#include "support/engine_fixture.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/trigger_handler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sidethink::enginetest {
namespace {


// Notes every entry into its trigger as "<trigger> entered by <other> at <x>,<y> and
// <watched> at <x>,<y>", so a test sees where the bodies stood when it was told; it
// can switch the other object off or remove it on hearing of it.
class Catcher : public Behaviour, public TriggerHandler {
public:
    static constexpr ContentName kTypeName = "Catcher";

    static void describe(ClassBuilder<Catcher>& d)
    {
        d.field("watched", &Catcher::watched).field("removeOther", &Catcher::removeOther).field("switchOtherOff", &Catcher::switchOtherOff);
    }

    ObjectRef watched;
    bool removeOther = false;
    bool switchOtherOff = false;

    void onTriggerEnter2D(BoxCollider2D& other) override
    {
        std::string what = "entered by " + other.owner().name() + " at " + at(other.owner());
        if (GameObject* seen = watched.get())
            what += " and " + seen->name() + " at " + at(*seen);
        note(owner(), what);
        if (removeOther)
            other.owner().requestRemoval();
        if (switchOtherOff)
            other.owner().setActive(false);
    }

private:
    static std::string at(const GameObject& object)
    {
        const Vec3 p = object.worldPosition();
        return std::to_string(static_cast<int>(std::lround(p.x))) + "," + std::to_string(static_cast<int>(std::lround(p.y)));
    }
};

Json placed(std::string name, Vec3 position, JsonList components)
{
    Json description = object(std::move(name), std::move(components));
    description["position"] = { position.x, position.y, position.z };
    return description;
}

Json box(Vec2 size, bool trigger = false) { return { { "type", "BoxCollider2D" }, { "size", { size.x, size.y } }, { "isTrigger", trigger } }; }
Json body(Vec2 velocity, float gravityScale = 0) { return { { "type", "Rigidbody2D" }, { "velocity", { velocity.x, velocity.y } }, { "gravityScale", gravityScale } }; }

void addCatcher(ComponentRegistry& registry) { registry.add<Catcher>(); }

std::vector<std::string> taken() { return std::exchange(callRecord(), {}); }

TEST(Bounds, OverlapIncludesTouchingAndNeedsEveryAxis)
{
    const Bounds a { { 0, 0, 0 }, { 10, 10, 0 } };
    struct Case {
        const char* what;
        Bounds other;
        bool overlaps;
    };
    const Case cases[] {
        { "inside", { { 2, 3, 0 }, { 1, 1, 0 } }, true },
        { "edges touch on x", { { 20, 0, 0 }, { 10, 10, 0 } }, true },
        { "corners touch", { { -20, 20, 0 }, { 10, 10, 0 } }, true },
        { "a hair apart on y", { { 0, 20.01f, 0 }, { 10, 10, 0 } }, false },
        { "apart on x only", { { 25, 0, 0 }, { 10, 10, 0 } }, false },
        { "same square, other depth", { { 0, 0, 5 }, { 10, 10, 0 } }, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(a.overlaps(c.other), c.overlaps) << c.what;
        EXPECT_EQ(c.other.overlaps(a), c.overlaps) << c.what << ", the other way round";
    }
}

// A body thrown sideways and falling under gravity lands in the same place after one
// second at any frame rate, because the steps are fixed.
TEST(PhysicsStep, OneSecondMovesABodyAlikeAtEveryFrameRate)
{
    auto positionAfterOneSecond = [](int framesPerSecond) {
        const GameContent content("Field", { scene("Field", { placed("Ball", { 0, 0, 0 }, { body({ 100, 0 }, 1) }) }) });
        TestGame game(content, {});
        game.frame(); // brings in the scene; the ball starts from here
        const Vec3 start = game.object("Ball").worldPosition();
        for (int i = 0; i < framesPerSecond; ++i)
            game.engine().runFrame(1.0 / framesPerSecond);
        return game.object("Ball").worldPosition() - start;
    };
    const Vec3 at60 = positionAfterOneSecond(60);
    EXPECT_NEAR(at60.x, 100, 0.01);
    EXPECT_LT(at60.y, -400); // about half of 980 after one second of falling
    for (int rate : { 30, 144, 20 }) {
        const Vec3 moved = positionAfterOneSecond(rate);
        EXPECT_NEAR(moved.x, at60.x, 0.01) << rate << " frames a second";
        EXPECT_NEAR(moved.y, at60.y, 0.01) << rate << " frames a second";
    }
}

TEST(PhysicsStep, ALongPauseIsNotCaughtUpAllAtOnce)
{
    const GameContent content("Field", { scene("Field", { placed("Ball", { 0, 0, 0 }, { body({ 60, 0 }) }) }) });
    TestGame game(content, {});
    game.frame();
    const float start = game.object("Ball").worldPosition().x;
    game.engine().runFrame(30); // half a minute asleep
    EXPECT_NEAR(game.object("Ball").worldPosition().x - start, 60 * Physics::kMaxStepsPerFrame * Physics::kFixedStep, 0.01);
    game.frame();
    EXPECT_NEAR(game.object("Ball").worldPosition().x - start, 60 * (Physics::kMaxStepsPerFrame + 1) * Physics::kFixedStep, 0.01);
}

// Two bodies fall into a trigger; both are told where the step leaves them, the later
// body in the list included, so nothing is heard in the middle of a step.
TEST(PhysicsTriggers, EntriesAreDeliveredAfterTheStep)
{
    const GameContent content("Field", { scene("Field", {
        placed("Net", { 0, 0, 0 }, { box({ 100, 100 }, true), Json { { "type", "Catcher" }, { "watched", "Second" } } }),
        placed("First", { 0, 70, 0 }, { box({ 20, 20 }), body({ 0, -600 }) }),
        placed("Second", { 0, 70, 0 }, { box({ 20, 20 }), body({ 0, -600 }) }),
    }) });
    TestGame game(content, addCatcher);
    game.frame(); // the scene arrives; the first step already moves both by 10
    EXPECT_EQ(taken(), (std::vector<std::string> {
        "Net entered by First at 0,60 and Second at 0,60",
        "Net entered by Second at 0,60 and Second at 0,60",
    }));
    game.frames(3);
    EXPECT_TRUE(taken().empty()) << "bodies that stay inside do not enter again";
}

// The first trigger removes the body it caught; the second, which the body entered in
// the same step, hears nothing of an object on its way out.
TEST(PhysicsTriggers, ABodyRemovedByAHandlerIsNotDeliveredAgain)
{
    const GameContent content("Field", { scene("Field", {
        placed("Left net", { -40, 0, 0 }, { box({ 60, 100 }, true), Json { { "type", "Catcher" }, { "removeOther", true } } }),
        placed("Right net", { 40, 0, 0 }, { box({ 60, 100 }, true), Json { { "type", "Catcher" } } }),
        placed("Apple", { 0, 0, 0 }, { box({ 40, 20 }), body({ 0, -60 }) }),
    }) });
    TestGame game(content, addCatcher);
    game.frame();
    EXPECT_EQ(taken(), (std::vector<std::string> { "Left net entered by Apple at 0,-1" }));
    game.frame();
    EXPECT_EQ(game.world().findByName("Apple"), nullptr);
    EXPECT_TRUE(taken().empty());
}

TEST(PhysicsTriggers, AnObjectSwitchedOffInsideEntersAgainWhenSwitchedOn)
{
    const GameContent content("Field", { scene("Field", {
        placed("Net", { 0, 0, 0 }, { box({ 100, 100 }, true), Json { { "type", "Catcher" } } }),
        placed("Ball", { 0, 0, 0 }, { box({ 20, 20 }) }),
    }) });
    TestGame game(content, addCatcher);
    game.frame();
    EXPECT_EQ(taken(), (std::vector<std::string> { "Net entered by Ball at 0,0" }));
    GameObject& ball = game.object("Ball");
    ball.setActive(false);
    game.frames(2);
    EXPECT_TRUE(taken().empty()) << "a switched-off collider is not inside anything";
    ball.setActive(true);
    game.frame();
    EXPECT_EQ(taken(), (std::vector<std::string> { "Net entered by Ball at 0,0" }));
}

// A handler that switches the other object off in the first trigger keeps it from
// the second; a switched-off trigger hears nothing, while the other does.
TEST(PhysicsTriggers, SwitchedOffObjectsHearAndSendNothing)
{
    const GameContent content("Field", { scene("Field", {
        placed("Left net", { -40, 0, 0 }, { box({ 60, 100 }, true), Json { { "type", "Catcher" }, { "switchOtherOff", true } } }),
        placed("Right net", { 40, 0, 0 }, { box({ 60, 100 }, true), Json { { "type", "Catcher" } } }),
        placed("Ball", { 0, 0, 0 }, { box({ 40, 20 }) }),
    }) });
    TestGame game(content, addCatcher);
    game.frame();
    EXPECT_EQ(taken(), (std::vector<std::string> { "Left net entered by Ball at 0,0" }));
    const ObjectRef ball = game.world().roots().back()->ref();
    ASSERT_EQ(ball->name(), "Ball");
    EXPECT_FALSE(ball->activeSelf());
    game.object("Left net").setActive(false);
    ball->setActive(true);
    game.frame();
    EXPECT_EQ(taken(), (std::vector<std::string> { "Right net entered by Ball at 0,0" }));
}

// At 144 frames a second some frames hold no step; an entry is still heard exactly
// once, after the step that found it.
TEST(PhysicsTriggers, FramesWithoutAStepDeliverNothing)
{
    const GameContent content("Field", { scene("Field", {
        placed("Net", { 0, 0, 0 }, { box({ 20, 20 }, true), Json { { "type", "Catcher" } } }),
        placed("Ball", { 0, 100, 0 }, { box({ 20, 20 }), body({ 0, -600 }) }),
    }) });
    TestGame game(content, addCatcher);
    int heard = 0;
    for (int i = 0; i < 144; ++i) {
        game.engine().runFrame(1.0 / 144);
        heard += static_cast<int>(taken().size());
    }
    EXPECT_EQ(heard, 1);
}

}
}
