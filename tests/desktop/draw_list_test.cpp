#include "desktop_fixture.h"

#include "platform/ui/animation.h"
#include "platform/input/hit_test.h"
#include "platform/scene/world.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/layout_frame.h"

#include <gtest/gtest.h>

using namespace sidethink;
using namespace sidethink::desktoptest;

namespace {

struct Drawn {
    std::string object;
    DrawCommand::Kind kind;
    float alpha;
    friend bool operator==(const Drawn&, const Drawn&) = default;
};

std::ostream& operator<<(std::ostream& out, const Drawn& drawn)
{
    return out << drawn.object << (drawn.kind == DrawCommand::Kind::Picture ? " picture" : " label") << " at alpha " << drawn.alpha;
}

std::vector<Drawn> described(std::span<const DrawCommand> commands)
{
    std::vector<Drawn> out;
    for (const DrawCommand& command : commands)
        out.push_back({ command.object->name(), command.kind, command.color.a });
    return out;
}

// The engine on a scene, past its first frame.
struct Started {
    explicit Started(const SceneContent& scene)
        : engine(scene.content(), log)
    {
        engine.start();
        engine.runFrame(1.0 / 60);
    }
    Log log { LogEcho::Off };
    Engine engine;
};

}

// Front [Canvas, order 1]  └── Cyan
// Back [Canvas, order 0]   ├── Red
//                          ├── Faded [CanvasGroup 0.5] └── Blue, with a label
//                          ├── Hidden, switched off
//                          ├── Empty bar, filled to 0
//                          └── Clear, fully transparent
// Every host draws what this list says, in its order: the desktop's pictures show
// the same scenes pixel by pixel (scene_drawer_test.cpp).
TEST(DrawList, ListsWhatShowsBottomFirstWithGroupAlphasAndKeepsItsStorage)
{
    const std::string labelled = R"({"type": "Text", "text": "hi", "color": "#ffffff"})";
    const std::string faded = R"({"name": "Faded", "components": [{"type": "CanvasGroup", "alpha": 0.5}], "children": [)"
        + picture("Blue", 540, 1720, 200, 200, R"("color": "#0000ff")", labelled) + "]}";
    const SceneContent scene("[" + canvas("Front", 1, picture("Cyan", 880, 1000, 200, 200, R"("color": "#00ffff")"))
        + "," + canvas("Back", 0,
            picture("Red", 200, 1720, 200, 200, R"("color": "#ff0000")") + "," + faded + ","
            + picture("Hidden", 880, 1720, 200, 200, R"("color": "#00ff00")").insert(1, R"("active": false, )") + ","
            + picture("Empty bar", 540, 1300, 400, 100, R"("color": "#000000", "fillAmount": 0)") + ","
            + picture("Clear", 540, 1000, 100, 100, R"("color": "#00000000")"))
        + "]");
    Started started(scene);
    Engine& engine = started.engine;

    DrawList list;
    const std::vector<Drawn> expected {
        { "Red", DrawCommand::Kind::Picture, 1 },
        { "Blue", DrawCommand::Kind::Picture, 0.5f },
        { "Blue", DrawCommand::Kind::Label, 0.5f },
        { "Cyan", DrawCommand::Kind::Picture, 1 },
    };
    EXPECT_EQ(described(list.build(engine.world())), expected);

    // A frame once warmed up reuses the list's storage: drawing allocates nothing.
    const DrawCommand* storage = list.commands().data();
    EXPECT_EQ(described(list.build(engine.world())), expected);
    EXPECT_EQ(list.commands().data(), storage);
}

// Picture [Canvas] ├── Rat, 200×200 at (540, 500), with an Animation playing "peek"
//                  │   └── Whiskers, a label on the rat
//                  └── Wall, a picture beside it with no clip
// A playing clip moves what is drawn, the rat with what it carries, and only that:
// the rat itself stays where the scene put it, and so do its hit tests.
TEST(DrawList, ShowsAPlayingClipsMotionWithoutMovingTheObject)
{
    const std::string whiskers = R"({"name": "Whiskers", "components": [{"type": "RectTransform", "size": [100, 40]}, {"type": "Text", "text": "squeak"}]})";
    const std::string rat = picture("Rat", 540, 500, 200, 200, R"("sprite": "shape:circle")", R"({"type": "Animation", "clip": "peek"})");
    const SceneContent scene("[" + canvas("Picture", 0, rat.substr(0, rat.size() - 1) + R"(, "children": [)" + whiskers + "]}," + picture("Wall", 200, 500, 100, 100, "")) + "]");
    Started started(scene);
    Engine& engine = started.engine;

    GameObject& ratObject = *engine.world().findByName("Rat");
    const Vec3 placed = ratObject.worldPosition();
    const Rect rest { { 440, 400 }, { 640, 600 } };
    auto drawnRat = [&](DrawList& list) -> const DrawCommand* {
        for (const DrawCommand& command : list.build(engine.world()))
            if (command.object == &ratObject && command.kind == DrawCommand::Kind::Picture)
                return &command;
        return nullptr;
    };
    DrawList list;
    ASSERT_NE(drawnRat(list), nullptr);
    EXPECT_EQ(drawnRat(list)->rect.centre(), rest.centre()) << "not playing: drawn in its place";

    const AnimationClip& peek = *findClip(kAnimationClips, "peek");
    ratObject.component<Animation>()->play();
    EXPECT_EQ(drawnRat(list), nullptr) << "the clip starts fully faded";

    // A third of the way through, the rat is drawn below its place, smaller and faint,
    // its label with it; the wall beside it is not touched.
    engine.runFrame(peek.seconds / 3);
    const DrawCommand* midway = drawnRat(list);
    ASSERT_NE(midway, nullptr);
    EXPECT_LT(midway->rect.centre().y, rest.centre().y);
    EXPECT_FLOAT_EQ(midway->rect.centre().x, rest.centre().x);
    EXPECT_LT(midway->rect.size().x, rest.size().x);
    EXPECT_GT(midway->color.a, 0);
    EXPECT_LT(midway->color.a, 1);
    for (const DrawCommand& command : list.commands()) {
        if (command.kind == DrawCommand::Kind::Label) {
            EXPECT_EQ(command.rect.centre(), midway->rect.centre()) << "the label moves with its picture";
        }
        if (command.object->name() == "Wall") {
            EXPECT_EQ(command.rect.centre(), (Vec2 { 200, 500 }));
        }
    }
    EXPECT_EQ(ratObject.worldPosition(), placed) << "only the drawing moves";
    EXPECT_EQ(frameOf(ratObject).rect.centre(), rest.centre());

    // Once the clip has run its course the rat is drawn in its place, fully there.
    engine.runFrame(peek.seconds);
    ASSERT_NE(drawnRat(list), nullptr);
    EXPECT_EQ(drawnRat(list)->rect.centre(), rest.centre());
    EXPECT_EQ(drawnRat(list)->rect.size(), rest.size());
    EXPECT_EQ(drawnRat(list)->color.a, 1);
}

// Front [Canvas, order 1]  └── Cover, over the whole middle
// Back [Canvas, order 0]   ├── Red
//                          └── Faded [CanvasGroup 0.5]
//                              └── Popup [Canvas overriding sorting, order 2], a picture
// A canvas inside another that overrides sorting is a layer of its own: drawn, and
// hit, over a later canvas of a lower order, laid out in its place in the tree, with
// the alphas of the groups above it. A group above it that lets hits pass lets them
// pass through it too.
TEST(DrawList, DrawsANestedCanvasThatOverridesSortingInItsOwnLayer)
{
    auto sceneWith = [](bool fadedBlocks) {
        const std::string popup = R"({"name": "Popup", "components": [{"type": "RectTransform", "size": [300, 300], "anchoredPosition": [100, 0]},
            {"type": "Canvas", "overrideSorting": true, "sortingOrder": 2}, {"type": "Image", "color": "#00ff00"}]})";
        const std::string faded = R"({"name": "Faded", "components": [{"type": "RectTransform", "size": [400, 400]}, {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": )"
            + std::string(fadedBlocks ? "true" : "false") + R"(}], "children": [)" + popup + "]}";
        return "[" + canvas("Front", 1, picture("Cover", 540, 960, 1000, 1000, R"("color": "#0000ff")")) + ","
            + canvas("Back", 0, picture("Red", 200, 1720, 200, 200, R"("color": "#ff0000")") + "," + faded) + "]";
    };
    for (const bool fadedBlocks : { true, false }) {
        SCOPED_TRACE(fadedBlocks ? "the group above takes hits" : "the group above lets hits pass");
        const SceneContent scene(sceneWith(fadedBlocks));
        Started started(scene);
        Engine& engine = started.engine;

        DrawList list;
        const std::vector<Drawn> expected {
            { "Red", DrawCommand::Kind::Picture, 1 },
            { "Cover", DrawCommand::Kind::Picture, 1 },
            { "Popup", DrawCommand::Kind::Picture, 0.5f },
        };
        EXPECT_EQ(described(list.build(engine.world())), expected);
        const DrawCommand& popup = list.commands().back();
        EXPECT_EQ(popup.rect.centre(), (Vec2 { 640, 960 })) << "laid out where its parent puts it";

        const GameObject* hit = hitTest(engine.world(), { 700, 960 });
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), fadedBlocks ? "Popup" : "Cover");
    }
}
