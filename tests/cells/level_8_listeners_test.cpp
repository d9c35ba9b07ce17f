#include "support/engine_fixture.h"
#include "support/game_behaviours.h"

#include "levels/cells/level_8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sidethink::celltest {
namespace {

using enginetest::object;
using enginetest::scene;

Json placed(Json description, Vec3 position)
{
    description["position"] = { position.x, position.y, position.z };
    return description;
}

Json box(bool trigger)
{
    return { { "type", "BoxCollider2D" }, { "size", { 100, 100 } }, { "isTrigger", trigger } };
}

// Sill [trigger 100x100, drag_level8] at (500, 500); "cat_collider" and "dog_collider"
// [100x100] at (100, 100) and (900, 100), moved onto the sill by the tests.
// Gift [drop_level8]. Next Level: where a completed level goes.
enginetest::GameContent roomContent()
{
    return { "Room",
        { scene("Room",
              {
                  placed(object("Sill", { box(true), { { "type", "drag_level8" } } }), { 500, 500, 0 }),
                  placed(object("cat_collider", { box(false) }), { 100, 100, 0 }),
                  placed(object("dog_collider", { box(false) }), { 900, 100, 0 }),
                  object("Gift", { { { "type", "drop_level8" } } }),
              }),
            scene("Next Level", {}) } };
}

struct Room {
    Room()
        : game(roomContent(), test::addGameBehaviours)
    {
        game.frame();
    }
    std::vector<std::string> lines()
    {
        std::vector<std::string> found;
        for (std::size_t i = 0; i < game.log().lineCount(); ++i)
            if (const std::string* line = game.log().line(i))
                found.push_back(*line);
        return found;
    }
    void moveOntoSill(std::string_view name)
    {
        game.object(name).setWorldPosition({ 520, 480, 0 });
        game.frame();
    }

    enginetest::TestGame game;
};

TEST(CatSill, OnlyTheCatEnteringIsNotedAndNothingIsSolved)
{
    Room room;
    room.moveOntoSill("dog_collider");
    EXPECT_EQ(room.lines(), std::vector<std::string> {});
    room.moveOntoSill("cat_collider");
    room.game.frames(2);
    EXPECT_EQ(room.lines(), std::vector<std::string> { "q8 correct" });
    EXPECT_EQ(room.game.engine().prefs().get("LastLevel"), 0);
    EXPECT_EQ(room.game.engine().scenes().activeScene(), "Room");
}

// The pointer only drops what it drags, so a drop naming nothing is what an object
// removed mid-drag leaves.
TEST(GiftDrop, ADropNamingNothingIsOnlyLogged)
{
    Room room;
    drop_level8& gift = *room.game.object("Gift").component<drop_level8>();
    gift.onDrop(PointerEvent {});
    EXPECT_EQ(room.lines(), std::vector<std::string> { "noluo" });
    EXPECT_EQ(room.game.engine().prefs().get("LastLevel"), 0);
    PointerEvent named;
    named.pointerDrag = room.game.object("Sill").ref();
    gift.onDrop(named);
    EXPECT_EQ(room.game.engine().prefs().get("LastLevel"), 9);
    room.game.frame();
    EXPECT_EQ(room.game.engine().scenes().activeScene(), "Next Level");
}

}
}
