#include "support/engine_fixture.h"

#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <functional>

namespace sidethink::enginetest {
namespace {

struct PlacementTree {
    // Canvas [Canvas]
    // ├── Parent [RectTransform]
    // │   └── Child
    // │       └── Grandchild
    // └── Sibling
    explicit PlacementTree(World& world)
        : canvas(world.create("Canvas"))
        , parent(world.create("Parent", &canvas))
        , child(world.create("Child", &parent))
        , grandchild(world.create("Grandchild", &child))
        , sibling(world.create("Sibling", &canvas))
    {
        canvas.addComponent<Canvas>();
        parent.addComponent<RectTransform>();
    }
    void lowerAll()
    {
        for (GameObject* object : { &canvas, &parent, &child, &grandchild, &sibling })
            object->setPlacementChanged(false);
    }

    GameObject& canvas;
    GameObject& parent;
    GameObject& child;
    GameObject& grandchild;
    GameObject& sibling;
};

TEST(PlacementChanged, EverySetRaisesItOnTheObjectAndBelowEvenToTheSameValue)
{
    struct Case {
        const char* name;
        std::function<void(PlacementTree&)> set;
    };
    const Case cases[] {
        { "local position", [](PlacementTree& t) { t.parent.setLocalPosition(t.parent.localPosition()); } },
        { "world position", [](PlacementTree& t) { t.parent.setWorldPosition(t.parent.worldPosition()); } },
        { "scale", [](PlacementTree& t) { t.parent.setLocalScale(t.parent.localScale()); } },
        { "parent, keeping the world position", [](PlacementTree& t) { t.parent.setParent(&t.canvas, ParentPlacement::KeepWorldPosition); } },
        { "parent, keeping the local position", [](PlacementTree& t) { t.parent.setParent(&t.canvas, ParentPlacement::KeepLocalPosition); } },
        { "anchored position", [](PlacementTree& t) {
             auto& rect = *t.parent.component<RectTransform>();
             rect.setAnchoredPosition(rect.anchoredPosition());
         } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world(nullptr);
        PlacementTree tree(world);
        tree.lowerAll();
        c.set(tree);
        EXPECT_TRUE(tree.parent.placementChanged());
        EXPECT_TRUE(tree.child.placementChanged()) << "through its parent";
        EXPECT_TRUE(tree.grandchild.placementChanged()) << "through its grandparent";
        EXPECT_FALSE(tree.sibling.placementChanged());
        EXPECT_FALSE(tree.canvas.placementChanged());
    }
}

TEST(PlacementChanged, TheCanvasScaleFactorRaisesItForTheWholeLayer)
{
    World world(nullptr);
    PlacementTree tree(world);
    tree.lowerAll();
    tree.canvas.component<Canvas>()->setScaleFactor(1);
    for (GameObject* object : { &tree.canvas, &tree.parent, &tree.child, &tree.grandchild, &tree.sibling })
        EXPECT_TRUE(object->placementChanged()) << object->name();
}

TEST(PlacementChanged, OnlyCodeLowersIt)
{
    // Mover [Recorder]: a live object the frame loop walks over.
    TestGame game({ "Board", { scene("Board", { object("Mover", { { { "type", "Recorder" } } }, { object("Passenger") }) }) } }, {});
    game.frame();
    GameObject& mover = game.object("Mover");
    GameObject& passenger = game.object("Passenger");
    EXPECT_TRUE(mover.placementChanged()) << "a new object has not been drawn anywhere yet";
    game.frames(3);
    EXPECT_TRUE(mover.placementChanged()) << "frames leave it alone";

    mover.setPlacementChanged(false);
    passenger.setPlacementChanged(false);
    mover.setActive(false);
    mover.setActive(true);
    mover.setName("Moved");
    mover.addComponent<Image>();
    game.frames(2);
    EXPECT_FALSE(mover.placementChanged()) << "nothing but a placement raises it";

    passenger.setPlacementChanged(true);
    EXPECT_FALSE(mover.placementChanged()) << "a child's flag is its own";
    mover.setLocalPosition({ 1, 2, 0 });
    mover.setPlacementChanged(false);
    EXPECT_TRUE(passenger.placementChanged()) << "lowering a parent's flag leaves the children's";
}

TEST(CanvasScale, AnAnchoredMoveCoversScaleFactorTimesItsDistanceOnScreen)
{
    for (float scale : { 0.5f, 1.0f, 2.0f, 3.0f }) {
        SCOPED_TRACE(testing::Message() << "scale factor " << scale);
        World world(nullptr);
        GameObject& canvasObject = world.create("Canvas");
        canvasObject.addComponent<Canvas>().setScaleFactor(scale);
        GameObject& card = world.create("Card", &canvasObject);
        auto& rect = card.addComponent<RectTransform>();
        rect.sizeDelta = { 200, 100 };

        rect.setAnchoredPosition({ 0, 0 });
        EXPECT_EQ(card.worldPosition().xy(), (Vec2 { 540, 960 })) << "centred anchors put it mid-screen";
        const Vec3 before = card.worldPosition();
        const Rect rectBefore = rect.screenRect();
        rect.setAnchoredPosition({ 10, -20 });
        const Vec3 moved = card.worldPosition() - before;
        EXPECT_FLOAT_EQ(moved.x, 10 * scale);
        EXPECT_FLOAT_EQ(moved.y, -20 * scale);
        EXPECT_FLOAT_EQ(rect.screenRect().min.x - rectBefore.min.x, 10 * scale);
        EXPECT_FLOAT_EQ(rect.screenRect().min.y - rectBefore.min.y, -20 * scale);
        EXPECT_FLOAT_EQ(rect.screenRect().size().x, 200 * scale);
        EXPECT_EQ(rect.anchoredPosition(), (Vec2 { 10, -20 }));

        // Anchored to the bottom-left corner by its own bottom-left corner, it sits
        // at the screen's corner whatever the scale.
        rect.anchorMin = rect.anchorMax = rect.pivot = { 0, 0 };
        rect.setAnchoredPosition({ 0, 0 });
        EXPECT_NEAR(rect.screenRect().min.x, 0, 1e-3);
        EXPECT_NEAR(rect.screenRect().min.y, 0, 1e-3);
    }
}

}
}
