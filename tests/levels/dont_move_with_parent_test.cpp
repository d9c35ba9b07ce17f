#include "support/engine_fixture.h"

#include "levels/drag/dont_move_with_parent.h"

#include <gtest/gtest.h>

namespace sidethink::enginetest {
namespace {


// Canvas
// └── Parent at (100, 100) from the screen's centre, so at (640, 1060) on the screen
//     ├── First  [DontMoveWithParent] at (10, 0) from the parent: (650, 1060)
//     └── Second [DontMoveWithParent] at (-10, 0) from the parent: (630, 1060)
// Moves made between frames count for the next frame, as if a per-frame step made them.
struct Family {
    explicit Family(bool secondHolds = true)
        : game(content(secondHolds), [](ComponentRegistry& registry) { registry.add<DontMoveWithParent>(); })
        , parent(loaded(game, "Parent"))
        , first(game.object("First"))
        , second(game.object("Second"))
    {
    }

    static GameObject& loaded(TestGame& game, std::string_view name)
    {
        game.frame();
        return game.object(name);
    }

    static GameContent content(bool secondHolds)
    {
        const Json keep { { "type", "DontMoveWithParent" } };
        JsonList children { object("First", { keep }), object("Second", { secondHolds ? keep : Json { { "type", "DontMoveWithParent" }, { "dontMoveWithParent", false } } }) };
        children[0]["position"] = { 10, 0, 0 };
        children[1]["position"] = { -10, 0, 0 };
        Json parentObject = object("Parent", {}, children);
        parentObject["position"] = { 100, 100, 0 };
        return { "Family", { scene("Family", { object("Canvas", { Json { { "type", "Canvas" } } }, { parentObject }) }) } };
    }

    void moveParent(Vec3 by) { parent.setWorldPosition(parent.worldPosition() + by); }
    DontMoveWithParent& keeper(GameObject& child) { return *child.component<DontMoveWithParent>(); }

    TestGame game;
    GameObject& parent;
    GameObject& first;
    GameObject& second;
};

constexpr Vec3 kRight { 10, 0, 0 };

TEST(DontMoveWithParent, AParentMoveIsUndoneAndADirectMoveIsHeld)
{
    Family family;
    family.moveParent(kRight);
    family.game.frame();
    EXPECT_EQ(family.first.worldPosition(), (Vec3 { 650, 1060, 0 }));

    family.first.setWorldPosition({ 300, 400, 0 });
    family.game.frame();
    EXPECT_EQ(family.first.worldPosition(), (Vec3 { 300, 400, 0 })) << "a direct move stays";
    family.moveParent(kRight);
    family.game.frame();
    EXPECT_EQ(family.first.worldPosition(), (Vec3 { 300, 400, 0 })) << "and is held from then on";

    family.first.setWorldPosition({ 500, 500, 0 });
    family.moveParent(kRight);
    family.game.frame();
    EXPECT_EQ(family.first.worldPosition(), (Vec3 { 300, 400, 0 })) << "a move in the frame the parent moved is undone too";
}

TEST(DontMoveWithParent, HoldingOffFollowsTheParentAndSwitchingItOnHoldsThePlaceOfThatMoment)
{
    Family family(false);
    family.keeper(family.first).dontMoveWithParent = false; // so it leaves the parent's flag alone
    family.moveParent(kRight);
    family.game.frame();
    EXPECT_EQ(family.second.worldPosition(), (Vec3 { 640, 1060, 0 }));

    family.keeper(family.second).dontMoveWithParent = true;
    family.game.frame();
    family.moveParent(kRight);
    family.game.frame();
    EXPECT_EQ(family.second.worldPosition(), (Vec3 { 640, 1060, 0 }));
}

TEST(DontMoveWithParent, APlaceAtTheOriginCountsAsNoneSoTheChildGoesAlongOnceThenHolds)
{
    Family family;
    family.first.setWorldPosition({ 0.000001f, 0, 0 });
    family.game.frame();
    family.moveParent(kRight);
    family.game.frame();
    EXPECT_NEAR(family.first.worldPosition().x, 10, 0.001) << "nothing held yet: it moved with the parent";
    family.moveParent(kRight);
    family.game.frame();
    EXPECT_NEAR(family.first.worldPosition().x, 10, 0.001) << "held from its new place";
}

TEST(DontMoveWithParent, OfTwoChildrenOnlyTheFirstHoldsInTheFrameOfTheMoveThenBoth)
{
    Family family;
    family.moveParent(kRight);
    family.game.frame();
    EXPECT_EQ(family.first.worldPosition(), (Vec3 { 650, 1060, 0 }));
    EXPECT_EQ(family.second.worldPosition(), (Vec3 { 640, 1060, 0 })) << "the first lowered the parent's flag";

    // The second took the place it was carried to, as shown once the first lets go.
    family.game.frame();
    family.keeper(family.first).dontMoveWithParent = false;
    family.moveParent(kRight);
    family.game.frame();
    EXPECT_EQ(family.first.worldPosition(), (Vec3 { 660, 1060, 0 }));
    EXPECT_EQ(family.second.worldPosition(), (Vec3 { 640, 1060, 0 }));
}

}
}
