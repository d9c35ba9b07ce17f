#include "support/engine_fixture.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/trigger_handler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace sidethink::enginetest {
namespace {

using Record = std::vector<std::string>;

Record taken() { return std::exchange(callRecord(), {}); }

std::string rounded(float value) { return std::to_string(std::lround(value)); }

// Notes every collider entering its trigger area, with the frame and where the
// clock body "Clock" is at that moment, which shows whether the step is over.
class Gatekeeper : public Behaviour, public TriggerHandler {
public:
    static constexpr ContentName kTypeName = "Gatekeeper";

    void onTriggerEnter2D(BoxCollider2D& other) override
    {
        std::string line = "frame " + std::to_string(engine().clock().frame) + ": " + other.owner().name() + " entered";
        if (GameObject* clock = owner().world().findByName("Clock"))
            line += ", clock at " + rounded(clock->worldPosition().x);
        note(owner(), line);
    }
};

// Sets its object's scale when it is made, which content does not.
class Scaled : public Behaviour {
public:
    static constexpr ContentName kTypeName = "Scaled";

    static void describe(ClassBuilder<Scaled>& d) { d.field("scale", &Scaled::scale); }
    float scale = 1;
    void onCreated() override { owner().setLocalScale(scale); }
};

void addPhysicsBehaviours(ComponentRegistry& registry)
{
    registry.add<Gatekeeper>();
    registry.add<Scaled>();
}

Json at(Json description, Vec2 position)
{
    description["position"] = { position.x, position.y, 0 };
    return description;
}

Json box(Vec2 size, bool isTrigger = false)
{
    return { { "type", "BoxCollider2D" }, { "size", { size.x, size.y } }, { "isTrigger", isTrigger } };
}

Json body(Vec2 velocity, float gravityScale = 0)
{
    return { { "type", "Rigidbody2D" }, { "velocity", { velocity.x, velocity.y } }, { "gravityScale", gravityScale } };
}

TestGame field(JsonList roots) { return TestGame({ "Field", { scene("Field", std::move(roots)) } }, addPhysicsBehaviours); }

// Switched off or not.
GameObject& named(const World& world, std::string_view name)
{
    std::vector<GameObject*> open(world.roots().begin(), world.roots().end());
    while (!open.empty()) {
        GameObject* object = open.back();
        open.pop_back();
        if (object->name() == name)
            return *object;
        open.insert(open.end(), object->children().begin(), object->children().end());
    }
    throw std::runtime_error("no object named " + std::string(name));
}

constexpr float kStep = static_cast<float>(TestGame::kStep);

// Each frame the pull adds to the speed, then the body moves by the new speed:
// after n frames it has fallen g·dt²·n(n+1)/2.
float fallen(float gravityScale, int frames) { return Physics::kGravity * gravityScale * kStep * kStep * static_cast<float>(frames * (frames + 1)) / 2; }

TEST(Physics, BodiesMoveByTheirVelocityAndFallByTheirGravityScale)
{
    struct Case {
        const char* name;
        Json root;
        Vec2 position; // of "Body", after a second
        Vec2 velocity;
    };
    const Case cases[] {
        { "a body at rest stays", object("Body", { body({}) }), {}, {} },
        { "velocity alone moves it in a line", object("Body", { body({ 120, -60 }) }), { 120, -60 }, { 120, -60 } },
        { "gravity pulls it down, faster each frame", object("Body", { body({}, 1) }), { 0, -fallen(1, 60) }, { 0, -Physics::kGravity } },
        { "twice the scale, twice the pull", object("Body", { body({ 30, 0 }, 2) }), { 30, -fallen(2, 60) }, { 30, -2 * Physics::kGravity } },
        { "a body thrown up rises and comes back down", object("Body", { body({ 0, Physics::kGravity }, 1) }),
            { 0, Physics::kGravity - fallen(1, 60) }, { 0, 0 } },
        { "velocity counts in world units, whatever the parent's scale",
            at(object("Holder", { { { "type", "Scaled" }, { "scale", 2 } } }, { object("Body", { body({ 60, 0 }) }) }), { 100, 0 }),
            { 160, 0 }, { 60, 0 } },
        { "a switched-off body neither moves nor falls", [] {
             Json off = object("Body", { body({ 60, 0 }, 1) });
             off["active"] = false;
             return off;
         }(), {}, { 60, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame game = field({ c.root });
        game.frames(60);
        GameObject& moved = named(game.world(), "Body");
        const Vec3 position = moved.worldPosition();
        EXPECT_NEAR(position.x, c.position.x, 0.05);
        EXPECT_NEAR(position.y, c.position.y, 0.05);
        const Vec2 velocity = moved.component<Rigidbody2D>()->velocity;
        EXPECT_NEAR(velocity.x, c.velocity.x, 0.05);
        EXPECT_NEAR(velocity.y, c.velocity.y, 0.05);
    }
}

// Gate, a 100x100 trigger area at the origin [Gatekeeper], and one other box.
TEST(Physics, ATriggerHearsAColliderThatBeginsToOverlapIt)
{
    struct Case {
        const char* name;
        Json other; // named "Box"
        Record heard; // over three frames
    };
    const Json still = object("Box", { box({ 100, 100 }) });
    const Record enteredOnce { "Gate frame 1: Box entered" };
    const Case cases[] {
        { "a collider inside it, once however long it stays", at(still, { 30, 30 }), enteredOnce },
        { "boxes that only touch overlap", at(still, { 100, 0 }), enteredOnce },
        { "boxes a hair apart do not", at(still, { 100.5f, 0 }), {} },
        { "the other's scale counts", at(object("Box", { box({ 100, 100 }), { { "type", "Scaled" }, { "scale", 2 } } }), { 140, 0 }), enteredOnce },
        { "the other's offset counts", at(object("Box", { { { "type", "BoxCollider2D" }, { "size", { 100, 100 } }, { "offset", { -60, 0 } } } }), { 150, 0 }),
            enteredOnce },
        { "a switched-off collider is not there", [&] {
             Json off = at(still, { 30, 30 });
             off["active"] = false;
             return off;
         }(), {} },
        { "two trigger areas hear each other", at(object("Box", { box({ 100, 100 }, true), { { "type", "Gatekeeper" } } }), { 30, 30 }),
            { "Gate frame 1: Box entered", "Box frame 1: Gate entered" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame game = field({ object("Gate", { box({ 100, 100 }, true), { { "type", "Gatekeeper" } } }), c.other });
        game.frames(3);
        EXPECT_EQ(taken(), c.heard);
    }
}

TEST(Physics, APlainColliderHearsNothing)
{
    TestGame game = field({ object("Gate", { box({ 100, 100 }), { { "type", "Gatekeeper" } } }), object("Box", { box({ 100, 100 }) }) });
    game.frames(3);
    EXPECT_EQ(taken(), Record {});
}

// Puck, 20x20, starts at (-105, 0) and crosses the gate at 10 units a frame. Clock
// moves 1 unit a frame and comes after the gate among the roots, so an enter told
// in the middle of the step would find it a unit short. Watch notes the frames.
TEST(Physics, EntersAreToldAfterTheStepAndBeforeTheFrameCallbacks)
{
    TestGame game = field({
        at(object("Puck", { box({ 20, 20 }), body({ 600, 0 }) }), { -105, 0 }),
        object("Gate", { box({ 100, 100 }, true), { { "type", "Gatekeeper" } } }),
        object("Clock", { body({ 60, 0 }) }),
        object("Watch", { { { "type", "Recorder" } } }),
    });
    auto gateHeard = [] {
        Record kept;
        for (std::string& line : taken())
            if (line.starts_with("Gate "))
                kept.push_back(std::move(line));
        return kept;
    };
    // The puck's right edge reaches the gate's left edge, -50, on frame 5.
    game.frames(4);
    EXPECT_EQ(gateHeard(), Record {});
    game.frame();
    EXPECT_EQ(taken(), (Record { "Gate frame 5: Puck entered, clock at 5", "Watch frame", "Watch late frame" }));

    // Across and out the far side by frame 17 without another word; sent back, it
    // enters again on frame 24.
    game.frames(15);
    EXPECT_EQ(gateHeard(), Record {});
    game.object("Puck").component<Rigidbody2D>()->velocity = { -600, 0 };
    game.frames(4);
    EXPECT_EQ(gateHeard(), (Record { "Gate frame 24: Puck entered, clock at 24" }));
}

}
}
