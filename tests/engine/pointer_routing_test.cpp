#include "support/engine_fixture.h"

#include "platform/input/pointer_handlers.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

namespace sidethink::enginetest {
namespace {

using Record = std::vector<std::string>;

std::string movement(Vec2 delta)
{
    return std::to_string(std::lround(delta.x)) + " " + std::to_string(std::lround(delta.y));
}

// A tile that follows the finger. With passThrough it lets the pointer through
// while it is dragged, so the drop reaches what lies beneath it.
class Dragger : public Behaviour, public PointerDownHandler, public DragHandler {
public:
    static constexpr ContentName kTypeName = "Dragger";

    static void describe(ClassBuilder<Dragger>& d) { d.field("passThrough", &Dragger::passThrough); }

    bool passThrough = false;
    std::vector<PointerEvent> events;

    void onPointerDown(const PointerEvent& event) override { heard("pointer down", event); }
    void onDragBegin(const PointerEvent& event) override
    {
        heard("drag begin", event);
        if (passThrough)
            owner().component<CanvasGroup>()->blocksRaycasts = false;
    }
    void onDragMove(const PointerEvent& event) override
    {
        heard("drag move " + movement(event.delta), event);
        const Vec3 at = owner().worldPosition();
        owner().setWorldPosition({ at.x + event.delta.x, at.y + event.delta.y, at.z });
    }
    void onDragEnd(const PointerEvent& event) override
    {
        heard("drag end", event);
        owner().component<CanvasGroup>()->blocksRaycasts = true;
    }

private:
    void heard(const std::string& what, const PointerEvent& event)
    {
        note(owner(), what);
        events.push_back(event);
    }
};

// On the screen (canvas centre at 540, 960, scale 1):
// Canvas [Canvas]
// ├── Target Zone, centre (540, 1560), 300x300 [Image, DropCatcher]
// ├── Go, centre (840, 960), 200x100 [Image, Button -> Brain's Counter.bump]
// │   └── Go Icon, 50x50 [Image]
// ├── Elsewhere, centre (240, 960), 200x100 [Image]
// └── Tile, centre (540, 360), 200x200 [Image, CanvasGroup, Dragger]
// Brain [Counter, Recorder]
constexpr Vec2 kGo { 840, 960 };
constexpr Vec2 kElsewhere { 240, 960 };
constexpr Vec2 kTile { 540, 360 };
constexpr Vec2 kZone { 540, 1560 };

GameContent boardContent(bool passThrough)
{
    Json canvas = object("Canvas", { { { "type", "Canvas" } } },
        {
            uiObject("Target Zone", { 0, 600 }, { 300, 300 }, { { { "type", "DropCatcher" } } }),
            uiObject("Go", { 300, 0 }, { 200, 100 }, { { { "type", "Button" }, { "target", "Brain" }, { "behaviour", "Counter" }, { "operation", "bump" } } },
                { uiObject("Go Icon", { 0, 0 }, { 50, 50 }) }),
            uiObject("Elsewhere", { -300, 0 }, { 200, 100 }),
            uiObject("Tile", { 0, -600 }, { 200, 200 }, { { { "type", "CanvasGroup" } }, { { "type", "Dragger" }, { "passThrough", passThrough } } }),
        });
    return { "Board", { scene("Board", { canvas, object("Brain", { { { "type", "Counter" } }, { { "type", "Recorder" } } }) }) } };
}

void addPointerBehaviours(ComponentRegistry& registry)
{
    registry.add<Counter>();
    registry.add<DropCatcher>();
    registry.add<Dragger>();
}

struct Board {
    explicit Board(bool passThrough = false)
        : game(boardContent(passThrough), addPointerBehaviours)
    {
        game.frame();
        callRecord().clear();
    }
    void pointer(PointerInput::Kind kind, Vec2 position) { game.engine().input().queuePointer({ kind, position, 0 }); }
    void press(Vec2 position) { pointer(PointerInput::Kind::Press, position); }
    void move(Vec2 position) { pointer(PointerInput::Kind::Move, position); }
    void release(Vec2 position) { pointer(PointerInput::Kind::Release, position); }
    void cancel() { game.engine().input().contactCancel(0); }
    int bumps() { return game.object("Brain").component<Counter>()->bumps; }
    Dragger& tile() { return *game.object("Tile").component<Dragger>(); }
    // What the UI objects heard, without the Brain's every-frame callbacks.
    static Record uiRecord() { return takeCallsExceptOf("Brain"); }

    TestGame game;
};

TEST(PointerRouting, AButtonIsClickedByAPressAndAReleaseOnIt)
{
    struct Case {
        const char* name;
        Vec2 pressAt;
        Vec2 releaseAt;
        std::function<void(Board&)> betweenFrames;
        int clicks;
    };
    const Case cases[] {
        { "press and release on it", kGo + Vec2 { 70, 0 }, kGo + Vec2 { 70, 0 }, {}, 1 },
        { "on a picture inside it", kGo, kGo + Vec2 { 10, 10 }, {}, 1 },
        { "press on it, release elsewhere", kGo, kElsewhere, {}, 0 },
        { "press elsewhere, release on it", kElsewhere, kGo, {}, 0 },
        { "wandering off and back before the release", kGo, kGo, [](Board& b) {
             b.move(kElsewhere);
             b.move(kGo);
         }, 1 },
        { "not interactable", kGo, kGo, [](Board& b) { b.game.object("Go").component<Button>()->interactable = false; }, 0 },
        { "switched off before the release", kGo, kGo, [](Board& b) { b.game.object("Go").setActive(false); }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        ASSERT_TRUE(board.game.object("Go").component<Button>()->isBound());
        board.press(c.pressAt);
        board.game.frame();
        if (c.betweenFrames)
            c.betweenFrames(board);
        board.release(c.releaseAt);
        board.game.frame();
        EXPECT_EQ(board.bumps(), c.clicks);
    }
}

// A press shows a ripple where it went down when it reaches nothing that takes it:
// no object, or only ones with no button, drag or press handler above them (a
// backdrop that catches taps, a drop zone, a disabled button).
TEST(PointerRouting, APressThatReachesNothingShowsARipple)
{
    struct Case {
        const char* name;
        Vec2 at;
        std::function<void(Board&)> before;
        bool ripple;
    };
    const Case cases[] {
        { "a button", kGo + Vec2 { 70, 0 }, {}, false },
        { "a picture inside a button", kGo, {}, false },
        { "a tile that drags", kTile, {}, false },
        { "a picture that catches taps and has no handler", kElsewhere, {}, true },
        { "a drop zone, with nothing dragged", kZone, {}, true },
        { "a disabled button", kGo, [](Board& b) { b.game.object("Go").component<Button>()->interactable = false; }, true },
        { "no object at all", { 100, 1800 }, {}, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        if (c.before)
            c.before(board);
        board.press(c.at);
        board.game.frame();
        const Effects& effects = board.game.engine().effects();
        ASSERT_EQ(effects.showing(Effects::Kind::Ripple), c.ripple ? 1u : 0u);
        if (c.ripple) {
            EXPECT_EQ(effects.active().back().at, c.at);
        }
        board.release(c.at);
        board.game.frame();
        EXPECT_EQ(effects.showing(Effects::Kind::Ripple), c.ripple ? 1u : 0u) << "the release adds none";
    }
}

// A double tap on a button that opens a scene: its second press lands in the new
// scene before the player has seen it, and must press nothing there.
TEST(PointerRouting, TheSecondTapOfADoubleTapIsIgnoredInTheSceneTheFirstOpened)
{
    struct Case {
        const char* name;
        bool sceneChanged;
        int framesBetween; // from the first release to the second press, at 1/60 s
        Vec2 secondAt;
        int clicks;
    };
    const Case cases[] {
        { "quick, same place, new scene", true, 9, kGo, 0 },
        { "quick, a little off, new scene", true, 9, kGo + Vec2 { 40, 30 }, 0 },
        { "quick, same place, same scene", false, 9, kGo, 1 },
        { "slow, same place, new scene", true, 19, kGo, 1 },
        { "quick, a key away, new scene", true, 9, kGo + Vec2 { 0, 120 }, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        board.game.object("Go").component<RectTransform>()->sizeDelta = { 400, 600 };
        board.press(kGo);
        board.game.frame();
        board.release(kGo);
        board.game.frame();
        const int afterFirst = board.bumps();
        if (c.sceneChanged)
            board.game.engine().pointer().sceneChanged();
        for (int i = 1; i < c.framesBetween; ++i)
            board.game.frame();
        board.press(c.secondAt);
        board.game.frame();
        board.release(c.secondAt);
        board.game.frame();
        EXPECT_EQ(board.bumps() - afterFirst, c.clicks);
    }
}

TEST(PointerRouting, PointerEventsArriveBeforeThePerFrameCallbacks)
{
    Board board;
    board.press(kTile);
    board.game.frame();
    EXPECT_EQ(callRecord(), (Record { "Tile pointer down", "Brain frame", "Brain late frame" }));
    EXPECT_EQ(board.game.engine().input().pointerPosition(), kTile);
    EXPECT_EQ(board.game.engine().pointer().pressedObject().get(), &board.game.object("Tile"));
}

TEST(PointerRouting, ADragBeginsPastTheThresholdAndItsFirstMoveCarriesAllSincePress)
{
    struct Case {
        const char* name;
        std::vector<Vec2> moves; // offsets from the press, one frame each
        Record heard;
    };
    const Case cases[] {
        { "5 pixels is still a press", { { 5, 0 } }, { "Tile pointer down" } },
        { "just short of 10 pixels", { { 9.9f, 0 } }, { "Tile pointer down" } },
        { "10 pixels begins a drag", { { 10, 0 } }, { "Tile pointer down", "Tile drag begin", "Tile drag move 10 0" } },
        { "10 pixels on a slant", { { 6, 8 } }, { "Tile pointer down", "Tile drag begin", "Tile drag move 6 8" } },
        { "a small move then one past the threshold", { { 5, 0 }, { 12, 0 } }, { "Tile pointer down", "Tile drag begin", "Tile drag move 12 0" } },
        { "later moves carry their own step", { { 12, 0 }, { 20, 5 }, { 20, 5 } },
            { "Tile pointer down", "Tile drag begin", "Tile drag move 12 0", "Tile drag move 8 5", "Tile drag move 0 0" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        board.press(kTile);
        board.game.frame();
        for (Vec2 offset : c.moves) {
            board.move(kTile + offset);
            board.game.frame();
        }
        EXPECT_EQ(Board::uiRecord(), c.heard);
        const bool dragging = c.heard.size() > 1;
        EXPECT_EQ(board.game.engine().pointer().isDragging(), dragging);
        if (!dragging)
            continue;
        const PointerEvent& begin = board.tile().events.at(1);
        EXPECT_EQ(begin.pressPosition, kTile);
        EXPECT_EQ(begin.pointerDrag.get(), &board.tile().owner());
        EXPECT_EQ(begin.pointerPress.get(), &board.tile().owner());
        const Vec3 tileAt = board.tile().owner().worldPosition();
        EXPECT_EQ(tileAt.xy(), kTile + c.moves.back()) << "the tile stays under the finger";
    }
}

TEST(PointerRouting, TheDropGoesToWhatLiesUnderThePointerBeforeTheDragEnds)
{
    struct Case {
        const char* name;
        bool passThrough;
        Record heard;
    };
    const Record dragged { "Tile pointer down", "Tile drag begin", "Tile drag move 0 20", "Tile drag move 0 1180" };
    auto then = [&](Record tail) {
        Record all = dragged;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    const Case cases[] {
        { "through a dragged tile that lets the pointer pass", true, then({ "Target Zone drop of Tile", "Tile drag end" }) },
        { "a dragged tile that still blocks hides the zone", false, then({ "Tile drag end" }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board(c.passThrough);
        board.press(kTile);
        board.game.frame();
        board.move(kTile + Vec2 { 0, 20 });
        board.move(kZone);
        board.game.frame();
        board.release(kZone);
        board.game.frame();
        EXPECT_EQ(Board::uiRecord(), c.heard);
        EXPECT_FALSE(board.game.engine().pointer().isDragging());
        EXPECT_EQ(board.tile().events.back().position, kZone);
    }
}

TEST(PointerRouting, ALostPressClicksNothingAndDropsNothing)
{
    Board board;
    board.press(kGo);
    board.game.frame();
    board.cancel();
    board.game.frame();
    board.release(kGo);
    board.game.frame();
    EXPECT_EQ(board.bumps(), 0);

    // The dragged tile hears its drag end where the finger was last seen, with no
    // drop on the zone beneath it.
    Board dragged(true);
    dragged.press(kTile);
    dragged.game.frame();
    dragged.move(kZone);
    dragged.game.frame();
    Board::uiRecord();
    dragged.cancel();
    dragged.game.frame();
    EXPECT_EQ(Board::uiRecord(), (Record { "Tile drag end" }));
    EXPECT_EQ(dragged.tile().events.back().position, kZone);
    EXPECT_FALSE(dragged.game.engine().pointer().isDragging());
    dragged.release(kZone);
    dragged.game.frame();
    EXPECT_EQ(Board::uiRecord(), Record {}) << "the release after the cancel belongs to no press";
}

TEST(Touches, PhasesAdvanceOncePerFrame)
{
    struct Expected {
        std::int32_t id;
        TouchPhase phase;
        Vec2 position;
    };
    struct Frame {
        const char* name;
        std::function<void(Input&)> host;
        std::vector<Expected> touches;
    };
    const Frame frames[] {
        { "a finger goes down", [](Input& in) { in.touchDown(1, { 10, 10 }); }, { { 1, TouchPhase::Began, { 10, 10 } } } },
        { "it rests", {}, { { 1, TouchPhase::Stationary, { 10, 10 } } } },
        { "it moves", [](Input& in) { in.touchMove(1, { 20, 10 }); }, { { 1, TouchPhase::Moved, { 20, 10 } } } },
        { "a move to where it is", [](Input& in) { in.touchMove(1, { 20, 10 }); }, { { 1, TouchPhase::Stationary, { 20, 10 } } } },
        { "a second finger goes down and moves at once",
            [](Input& in) {
                in.touchDown(2, { 50, 50 });
                in.touchMove(2, { 55, 50 });
            },
            { { 1, TouchPhase::Stationary, { 20, 10 } }, { 2, TouchPhase::Began, { 55, 50 } } } },
        { "the first is lifted", [](Input& in) { in.touchUp(1); }, { { 1, TouchPhase::Ended, { 20, 10 } }, { 2, TouchPhase::Stationary, { 55, 50 } } } },
        { "the second is cancelled", [](Input& in) { in.touchCancel(2); }, { { 2, TouchPhase::Cancelled, { 55, 50 } } } },
        { "no finger is left", {}, {} },
        { "a third goes down", [](Input& in) { in.touchDown(3, { 5, 5 }); }, { { 3, TouchPhase::Began, { 5, 5 } } } },
        { "a move reported after the lift in the same frame",
            [](Input& in) {
                in.touchUp(3);
                in.touchMove(3, { 6, 6 });
            },
            { { 3, TouchPhase::Ended, { 5, 5 } } } },
        { "a lifted finger does not linger", {}, {} },
    };
    Input input;
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.name);
        if (frame.host)
            frame.host(input);
        input.beginFrame();
        ASSERT_EQ(input.touches().size(), frame.touches.size());
        for (std::size_t i = 0; i < frame.touches.size(); ++i) {
            const Touch& touch = input.touches()[i];
            EXPECT_EQ(touch.id, frame.touches[i].id);
            EXPECT_EQ(touch.phase, frame.touches[i].phase) << "touch " << touch.id;
            EXPECT_EQ(touch.position, frame.touches[i].position) << "touch " << touch.id;
        }
    }
}

}
}
