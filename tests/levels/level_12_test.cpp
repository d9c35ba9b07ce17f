#include "support/engine_fixture.h"
#include "support/game_behaviours.h"
#include "support/game_play.h"

#include "hosts/headless/target_lookup.h"
#include "levels/tap/level_12.h"

#include <gtest/gtest.h>

#include <set>

namespace sidethink {
namespace {

ObjectRef oldestApple(Engine& engine)
{
    const headless::TargetLookup found = headless::lookUpTarget(engine.world(), "Canvas/Falling apples/Apple");
    return found.object ? found.object->ref() : ObjectRef();
}

// The first apple of the level, never tapped, falls for its 2 seconds and is gone
// on the frame they are up; no catch is counted for it.
TEST(Level12, AnAppleLeftAloneIsGoneAfterItsLife)
{
    test::GamePlay game;
    game.play(test::openLevel(12));
    const ObjectRef first = oldestApple(game.engine());
    ASSERT_TRUE(first);
    const float startY = first->worldPosition().y;
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i)
            game.engine().runFrame(headless::ScriptRunner::kFrameTime);
    };
    frames(119); // 119 frames after the one it fell in: 1.98 s
    ASSERT_TRUE(first) << "an apple lives its whole 2 seconds";
    const float fallen = startY - first->worldPosition().y;
    EXPECT_GT(fallen, 700);
    EXPECT_LT(fallen, 800);
    frames(1);
    EXPECT_FALSE(first) << "the apple outlived its 2 seconds";
    game.play("expect no-log \"1\"\nexpect pref LastLevel 12");
}

// A small orchard with one spawn point: every apple starts there, however many fall.
TEST(Level12, WithOneSpawnPointEveryAppleStartsThere)
{
    using namespace enginetest;
    Json holder = object("Falling apples", { { { "type", "level12" }, { "positions", { "Spawn" } }, { "applePrefab", { { "template", "Apple" } } } } });
    holder["tag"] = "level12";
    Json spawn = object("Spawn");
    spawn["position"] = { 300, 1500, 0 };
    Json apple = object("Apple", { { { "type", "Rigidbody2D" } }, { { "type", "destroyapple" } } });
    apple["tag"] = "apple_level12";
    const GameContent content("Orchard", { scene("Orchard", { spawn, holder }) }, { { { "object", apple } } });
    TestGame game(content, test::addGameBehaviours);
    std::set<std::uint32_t> seen;
    for (int frame = 0; frame < 400; ++frame) {
        game.frame();
        std::vector<GameObject*> apples;
        game.world().findAllByTag("apple_level12", apples);
        for (GameObject* falling : apples) {
            if (!seen.insert(falling->id().index * 1000003u + falling->id().generation).second)
                continue;
            const Vec3 at = falling->worldPosition();
            EXPECT_EQ(at.x, 300);
            EXPECT_EQ(at.y, 1500) << "seen at the end of the frame it fell in, before any step";
        }
    }
    EXPECT_GE(seen.size(), 6u);
}

}
}
