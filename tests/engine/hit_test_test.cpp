/*
 * Checks which object a point on the screen hits, and the order of canvas layers that this rests
 * on. Layers builds two canvases whose pictures all overlap at the centre; a case alters a few
 * settings and names the object that should then be on top. Canvases are ranked by sorting order
 * and then by root order, and within a canvas children lie over their parent and later siblings
 * over earlier ones. The last test checks the layer order by itself.
 */
#include "support/engine_fixture.h"

#include "platform/input/hit_test.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_order.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <functional>

namespace sidethink::enginetest {
namespace {

// Back [Canvas, order 0]
// └── Floor, the whole screen [Image]
// Front [Canvas, order 1]
// ├── Card 400x400 [Image]
// │   └── Badge 100x100 [Image]
// ├── Cover 200x200 [Image]
// └── Caption 300x300 [Text]
// Everything is centred on the screen, at (540, 960).
struct Layers {
    // Members are initialised in the order of their declaration, so parents exist before their
    // children. Cover is made after Card and is thus the later sibling, which puts it on top.
    explicit Layers(World& world)
        : back(canvas(world, "Back", 0))
        , floor(picture(world, "Floor", back, kScreenSize))
        , front(canvas(world, "Front", 1))
        , card(picture(world, "Card", front, { 400, 400 }))
        , badge(picture(world, "Badge", card, { 100, 100 }))
        , cover(picture(world, "Cover", front, { 200, 200 }))
        , caption(world.create("Caption", &front))
    {
        caption.addComponent<RectTransform>().sizeDelta = { 300, 300 };
        // A text lets taps through unless told otherwise, so Caption, though last in Front, does
        // not hide Cover in the plain cases.
        caption.addComponent<Text>().text = "Tap";
    }
    static GameObject& canvas(World& world, const char* name, std::int32_t order)
    {
        // Made without a parent, so it is a root, and its place among the roots follows the order
        // of these calls.
        GameObject& made = world.create(name);
        made.addComponent<Canvas>().sortingOrder = order;
        return made;
    }
    static GameObject& picture(World& world, const char* name, GameObject& parent, Vec2 size)
    {
        GameObject& made = world.create(name, &parent);
        made.addComponent<RectTransform>().sizeDelta = size;
        made.addComponent<Image>();
        return made;
    }

    // References into the world given to the constructor, which must outlive the layers.
    GameObject& back;
    GameObject& floor;
    GameObject& front;
    GameObject& card;
    GameObject& badge;
    GameObject& cover;
    GameObject& caption;
};

TEST(HitTest, FindsTheTopmostObjectThatCatchesThePointer)
{
    // Around this point Card covers x from 340 to 740, Cover 440 to 640 and Badge 490 to 590, so
    // the case at 540 + 150 = 690 meets Card but neither Cover nor Badge.
    constexpr Vec2 centre { 540, 960 };
    struct Case {
        const char* name;
        // Left empty where the plain layout is the case. Calling an empty std::function throws,
        // hence the check before the call.
        std::function<void(Layers&)> arrange;
        Vec2 point;
        const char* hit; // nullptr: nothing
    };
    const Case cases[] {
        { "the last sibling drawn", {}, centre, "Cover" },
        { "a switched-off object is skipped", [](Layers& l) { l.cover.setActive(false); }, centre, "Badge" },
        { "a picture that lets taps through", [](Layers& l) { l.cover.component<Image>()->raycastTarget = false; }, centre, "Badge" },
        { "a child is drawn over its parent", [](Layers& l) {
                l.cover.setActive(false);
                // With only Cover off, Badge would be hit, so it must go too before Card can be.
                l.badge.setActive(false);
            }, centre, "Card" },
        { "the parent where no child covers it", {}, { 540 + 150, 960 }, "Card" },
        { "a label that catches taps", [](Layers& l) { l.caption.component<Text>()->raycastTarget = true; }, centre, "Caption" },
        { "a group that lets taps through skips its whole subtree",
            [](Layers& l) {
                // Badge has no group of its own but is skipped along with its parent, so the point
                // falls through to Floor on the other canvas.
                l.card.addComponent<CanvasGroup>().blocksRaycasts = false;
                l.cover.setActive(false);
            },
            centre, "Floor" },
        { "a group that blocks changes nothing",
            [](Layers& l) {
                // A new group blocks by default, so Badge is hit just as it is without one.
                l.card.addComponent<CanvasGroup>();
                l.cover.setActive(false);
            },
            centre, "Badge" },
        { "a lower sorting order goes under", [](Layers& l) { l.front.component<Canvas>()->sortingOrder = -1; }, centre, "Floor" },
        { "a higher sorting order wins wherever its root is", [](Layers& l) { l.back.component<Canvas>()->sortingOrder = 2; }, centre, "Floor" },
        { "among equal orders the later root is on top", [](Layers& l) { l.front.component<Canvas>()->sortingOrder = 0; }, centre, "Cover" },
        { "among equal orders, moving a root last puts it on top",
            [](Layers& l) {
                l.front.component<Canvas>()->sortingOrder = 0;
                // Back already has no parent; setting none again moves it to the end of the roots,
                // after Front, and with both orders at 0 the later root wins.
                l.back.setParent(nullptr, ParentPlacement::KeepWorldPosition);
            },
            centre, "Floor" },
        { "a switched-off canvas", [](Layers& l) { l.front.setActive(false); }, centre, "Floor" },
        { "off the screen", {}, { -5, -5 }, nullptr },
        { "nothing that catches", [](Layers& l) {
                l.floor.setActive(false);
                l.front.setActive(false);
            }, centre, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, since the changes are never undone.
        World world(nullptr);
        Layers layers(world);
        if (c.arrange)
            c.arrange(layers);
        GameObject* hit = hitTest(world, c.point);
        EXPECT_EQ(hit ? hit->name() : "nothing", c.hit ? c.hit : "nothing");
    }
}

TEST(HitTest, RectanglesFollowTheCanvasScaleFactor)
{
    World world(nullptr);
    Layers layers(world);
    // Card's half width becomes 400 pixels and its right edge 540 + 400 = 940. The point at 890 is
    // inside it; the one at 990 is past it and meets Floor.
    layers.front.component<Canvas>()->setScaleFactor(2);
    layers.cover.setActive(false);
    // Card is 400 units wide: 800 pixels on a canvas scaled by 2.
    EXPECT_EQ(hitTest(world, { 540 + 350, 960 })->name(), "Card");
    EXPECT_EQ(hitTest(world, { 540 + 450, 960 })->name(), "Floor");
}

TEST(HitTest, EveryCanvasCountsHoweverManyThereAre)
{
    World world(nullptr);
    Layers layers(world);
    // These stand between the layers, at orders 0 and 1, and Top at 3. Top is the 43rd root, so
    // Lid is hit only if the canvases are not cut off before it.
    for (int i = 0; i < 40; ++i)
        Layers::canvas(world, "Empty", 2);
    GameObject& top = Layers::canvas(world, "Top", 3);
    Layers::picture(world, "Lid", top, { 100, 100 });
    EXPECT_EQ(hitTest(world, { 540, 960 })->name(), "Lid");
}

// The drawer draws the layers in this order and the hit test walks it backwards,
// so both agree on what is on top.
TEST(CanvasOrder, ActiveRootCanvasesBySortingOrderThenRootOrder)
{
    struct Case {
        const char* name;
        std::function<void(World&)> arrange;
        std::vector<std::string> bottomFirst;
    };
    auto add = [](World& world, const char* name, std::int32_t order) -> GameObject& { return Layers::canvas(world, name, order); };
    const Case cases[] {
        { "by sorting order, whatever the roots' order", [&](World& w) {
             // The roots stand as B, A, C, but the orders -1, 2 and 7 must give A, B, C.
             add(w, "B", 2);
             add(w, "A", -1);
             add(w, "C", 7);
         }, { "A", "B", "C" } },
        { "equal orders keep the roots' order", [&](World& w) {
             add(w, "First", 0);
             // Higher stands between two roots of order 0. It must move behind both, while First
             // and Second keep their turn.
             add(w, "Higher", 1);
             add(w, "Second", 0);
         }, { "First", "Second", "Higher" } },
        { "a switched-off root is no layer", [&](World& w) {
             add(w, "Shown", 0);
             add(w, "Off", 1).setActive(false);
         }, { "Shown" } },
        { "roots without a canvas and canvases under a root are no layers", [&](World& w) {
             GameObject& plain = w.create("Plain");
             add(w, "Layer", 0);
             // Plain is a root without a canvas and Inner a canvas that is no root, so one tree
             // covers both exclusions.
             w.create("Inner", &plain).addComponent<Canvas>();
         }, { "Layer" } },
        { "a tree still being built is not in the scene yet", [&](World& w) {
             add(w, "Live", 0);
             // build, unlike create, leaves the object waiting to be brought to life, so its
             // canvas must not count as a layer yet.
             w.build("Building", nullptr).addComponent<Canvas>();
         }, { "Live" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world(nullptr);
        c.arrange(world);
        CanvasOrder order;
        std::vector<std::string> names;
        for (const GameObject* root : order.bottomFirst(world))
            names.push_back(root->name());
        EXPECT_EQ(names, c.bottomFirst);
    }
}

}
}
