#include "support/engine_fixture.h"

#include "platform/access/access.h"
#include "platform/input/pointer_handlers.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace sidethink::enginetest {
namespace {

using Record = std::vector<std::string>;

// Follows the finger, letting it through while dragged so the drop reaches beneath.
class Dragger : public Behaviour, public PointerDownHandler, public DragHandler {
public:
    static constexpr ContentName kTypeName = "Dragger";
    void onPointerDown(const PointerEvent&) override { note(owner(), "pointer down"); }
    void onDragBegin(const PointerEvent&) override
    {
        note(owner(), "drag begin");
        owner().component<CanvasGroup>()->blocksRaycasts = false;
    }
    void onDragMove(const PointerEvent& event) override
    {
        const Vec3 at = owner().worldPosition();
        owner().setWorldPosition({ at.x + event.delta.x, at.y + event.delta.y, at.z });
    }
    void onDragEnd(const PointerEvent&) override
    {
        note(owner(), "drag end");
        owner().component<CanvasGroup>()->blocksRaycasts = true;
    }
};

// Reads the accelerometer every frame, as a shake level does.
class Listener : public Behaviour {
public:
    static constexpr ContentName kTypeName = "Listener";
    void onFrame() override { lastReading = engine().input().acceleration(); }
    Vec3 lastReading;
};

// On the screen (canvas centre at 540, 960, scale 1):
// Canvas [Canvas]
// ├── Zone, centre (540, 1560), 300x300 [Image, DropCatcher]
// ├── Go, centre (840, 960), 200x100 [Image, Button -> Brain's Counter.bump]
// │   └── Go Label [Text "Go on"]
// ├── Elsewhere, centre (240, 960), 200x100 [Image]: a backdrop, no control
// └── Tile, centre (540, 360), 200x200 [Image, CanvasGroup, Dragger]
// Box [Canvas, order 10], switched off: a full-screen backdrop over it all
// Brain [Counter, Listener]
GameContent boardContent()
{
    Json canvas = object("Canvas", { { { "type", "Canvas" } } },
        {
            uiObject("Zone", { 0, 600 }, { 300, 300 }, { { { "type", "DropCatcher" } } }),
            uiObject("Go", { 300, 0 }, { 200, 100 }, { { { "type", "Button" }, { "target", "Brain" }, { "behaviour", "Counter" }, { "operation", "bump" } } },
                { object("Go Label", { { { "type", "RectTransform" }, { "size", { 200, 100 } } }, { { "type", "Text" }, { "text", "Go on" } } }) }),
            uiObject("Elsewhere", { -300, 0 }, { 200, 100 }),
            uiObject("Tile", { 0, -600 }, { 200, 200 }, { { { "type", "CanvasGroup" } }, { { "type", "Dragger" } } }),
        });
    Json box = object("Box", { { { "type", "Canvas" }, { "sortingOrder", 10 } } }, { uiObject("Backdrop", { 0, 0 }, { 1080, 1920 }) });
    box["active"] = false;
    return { "Board", { scene("Board", { canvas, box, object("Brain", { { { "type", "Counter" } }, { { "type", "Listener" } } }) }) } };
}

void addBehaviours(ComponentRegistry& registry)
{
    registry.add<Counter>();
    registry.add<DropCatcher>();
    registry.add<Dragger>();
    registry.add<Listener>();
}

struct Board {
    Board()
        : game(boardContent(), addBehaviours)
    {
        game.frame();
        callRecord().clear();
    }
    Access& access() { return game.engine().access(); }
    const AccessView& view() { return access().view(); }
    ObjectId id(std::string_view name) { return game.object(name).id(); }
    int bumps() { return game.object("Brain").component<Counter>()->bumps; }
    // Frames until the finger has done all that was asked of it.
    void settle()
    {
        for (int frame = 0; frame < 100 && access().busy(); ++frame)
            game.frame();
        game.frame();
    }
    // What the UI objects heard.
    static Record heard() { return takeCallsExceptOf("Brain"); }

    TestGame game;
};

TEST(AccessView, ListsWhatCanBeWorkedInReadingOrder)
{
    Board board;
    const AccessView& view = board.view();
    ASSERT_EQ(view.controls.size(), 3u) << "the backdrop and the button's own label are no controls";
    EXPECT_EQ(view.controls[0].label, "Zone");
    EXPECT_EQ(view.controls[0].role, ControlRole::DropPlace);
    EXPECT_EQ(view.controls[1].label, "Go on");
    EXPECT_EQ(view.controls[1].role, ControlRole::Button);
    EXPECT_EQ(view.controls[2].label, "Tile");
    EXPECT_EQ(view.controls[2].role, ControlRole::Draggable);
    EXPECT_EQ(view.controls[1].rect.centre(), (Vec2 { 840, 960 }));
    EXPECT_FALSE(view.controls[1].covered);
    EXPECT_TRUE(view.listensForShake);
}

// Nothing is made for a frame nobody reads; the first read, through the frame's
// output as a host reads it, has the screen as it stands, and every frame after it
// follows the screen.
TEST(AccessView, IsMadeFromTheFirstReadOn)
{
    Board board;
    EXPECT_FALSE(board.access().read());
    GameObject& go = board.game.object("Go");
    go.setActive(false);
    board.game.frame();
    const AccessView* view = board.game.engine().frameOutput().access;
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(board.access().read());
    ASSERT_EQ(view->controls.size(), 2u) << "the switched-off button has gone";
    go.setActive(true);
    board.game.frame();
    EXPECT_EQ(board.view().controls.size(), 3u);
    EXPECT_EQ(board.access().key(AccessKey::Tab), KeyOutcome::Used);
    board.game.frame();
    EXPECT_TRUE(board.view().focus);
}

// A synthesized tap that skipped hit-testing would press a button an open box
// covers; the finger's tap lands on the box instead.
TEST(StandInFinger, ATapGoesWhereAFingersWould)
{
    struct Case {
        const char* name;
        bool boxOpen;
        bool disabled;
        int bumps;
    };
    const Case cases[] {
        { "nothing over it", false, false, 1 },
        { "a box over it", true, false, 0 },
        { "not interactable", false, true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        if (c.boxOpen) {
            for (GameObject* root : board.game.world().roots())
                if (root->name() == "Box")
                    root->setActive(true);
        }
        board.game.object("Go").component<Button>()->interactable = !c.disabled;
        board.game.frame();
        const AccessControl* go = board.view().control(board.id("Go"));
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->covered, c.boxOpen);
        EXPECT_EQ(go->enabled, !c.disabled);
        board.access().activate(go->id);
        board.settle();
        EXPECT_EQ(board.bumps(), c.bumps);
    }
}

TEST(StandInFinger, PickUpAndDropMakeAFingersDragAndDrop)
{
    Board board;
    board.access().pickUp(board.id("Tile"));
    board.settle();
    EXPECT_EQ(board.heard(), (Record { "Tile pointer down", "Tile drag begin" }));
    EXPECT_EQ(board.game.object("Tile").worldPosition().y, 360) << "picking up does not move it";
    ASSERT_TRUE(board.view().carried);
    board.access().dropOn(board.id("Zone"));
    board.settle();
    EXPECT_EQ(board.heard(), (Record { "Zone drop of Tile", "Tile drag end" }));
    EXPECT_EQ(board.game.object("Tile").worldPosition().y, 1560);
    EXPECT_FALSE(board.view().carried);
    EXPECT_EQ(board.game.engine().input().touchCount(), 0u) << "the finger has left the screen";
}

TEST(StandInFinger, PuttingBackDropsNothing)
{
    Board board;
    board.access().pickUp(board.id("Tile"));
    board.access().putBack();
    board.settle();
    EXPECT_EQ(board.heard(), (Record { "Tile pointer down", "Tile drag begin", "Tile drag end" }));
    EXPECT_EQ(board.game.object("Tile").worldPosition().y, 360);
    // A drop with nothing carried does nothing at all.
    board.access().dropOn(board.id("Zone"));
    board.settle();
    EXPECT_EQ(board.heard(), Record {});
}

TEST(StandInFinger, AShakeReadsAsAShakenPhoneForAFewFrames)
{
    Board board;
    board.access().shake();
    board.game.frame();
    const Vec3 shaken = board.game.object("Brain").component<Listener>()->lastReading;
    EXPECT_GT(std::abs(shaken.x), 2.0f);
    board.game.frames(30);
    EXPECT_EQ(board.game.object("Brain").component<Listener>()->lastReading, (Vec3 { 0, 0, -1 }));
}

TEST(StandInFinger, AControlGoneBeforeItsTurnIsPassedOver)
{
    Board board;
    const ObjectId go = board.id("Go");
    board.access().activate(go);
    board.game.object("Go").setActive(false);
    board.access().pickUp(board.id("Tile"));
    board.settle();
    EXPECT_EQ(board.bumps(), 0);
    EXPECT_EQ(board.heard(), (Record { "Tile pointer down", "Tile drag begin" }));
}

// The ring is in the frame's own commands, over everything, so every host draws it;
// it goes where the focus goes, and with no focus there is none.
TEST(KeyboardFocus, TheRingIsDrawnRoundTheFocusedControl)
{
    Board board;
    const auto ringBars = [&] {
        std::vector<DrawCommand> bars;
        for (const DrawCommand& command : board.game.engine().frameOutput().commands)
            if (command.kind == DrawCommand::Kind::Bar)
                bars.push_back(command);
        return bars;
    };
    EXPECT_TRUE(ringBars().empty());
    board.access().key(AccessKey::Tab);
    board.access().key(AccessKey::Tab);
    board.game.frame();
    EXPECT_EQ(board.view().focus, board.id("Go"));
    const std::vector<DrawCommand> bars = ringBars();
    ASSERT_EQ(bars.size(), 8u) << "four sides, dark then light";
    EXPECT_EQ(board.game.engine().frameOutput().commands.back().kind, DrawCommand::Kind::Bar) << "drawn last, over the scene";
    // Round the button (740..940 by 910..1010): close to its edges, clear of its middle.
    const Rect near { { 700, 870 }, { 980, 1050 } };
    for (const DrawCommand& bar : bars) {
        EXPECT_TRUE(near.contains(bar.rect.centre()));
        EXPECT_FALSE(Rect({ { 750, 920 }, { 930, 1000 } }).contains(bar.rect.centre())) << "over the button itself";
    }
    // On a screen that stays as it was, the view is not found again, and the ring
    // still goes where the focus goes.
    const std::uint64_t found = board.view().found;
    board.access().key(AccessKey::Tab, KeyModifiers::Shift);
    board.game.frame();
    EXPECT_EQ(board.view().focus, board.id("Zone"));
    EXPECT_EQ(board.view().found, found);
    const Rect nearZone { { 350, 1370 }, { 730, 1750 } };
    ASSERT_EQ(ringBars().size(), 8u);
    for (const DrawCommand& bar : ringBars())
        EXPECT_TRUE(nearZone.contains(bar.rect.centre()));
    board.game.object("Zone").setActive(false);
    board.game.frame();
    EXPECT_FALSE(board.view().focus) << "the focus went with its control";
    EXPECT_TRUE(ringBars().empty());
}

// A wobble runs for many frames; it is news once, and again when it starts again.
TEST(Announcements, EachEffectIsSaidOnceWhenItStarts)
{
    Board board;
    std::vector<std::string> said;
    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            board.game.frame();
            said.insert(said.end(), board.view().announcements.begin(), board.view().announcements.end());
        }
    };
    board.game.engine().effects().wobble(board.game.object("Tile"));
    run(10);
    EXPECT_EQ(said, (std::vector<std::string> { "Not that one" }));
    board.game.engine().effects().wobble(board.game.object("Tile"));
    run(1);
    board.game.engine().effects().risingText("+10", { 540, 960 });
    run(5);
    EXPECT_EQ(said, (std::vector<std::string> { "Not that one", "Not that one", "+10 points" }));
}

// A label whose text the game changes while the screen stays: what a screen reader
// hears of each change. A count going down beside the same words is said only when
// it comes into sight; an entry, a count going up and new words are all news.
TEST(Announcements, ALabelsChangeIsNewsButACountdownsStepIsNot)
{
    struct Case {
        const char* what;
        const char* before;
        const char* after;
        bool said;
    };
    const Case cases[] {
        { "a countdown's step", "Reward in 5 s", "Reward in 4 s", false },
        { "a countdown's step to fewer digits", "Wait 10 s", "Wait 9 s", false },
        { "the countdown's end", "Reward in 1 s", "Reward earned", true },
        { "a count going up", "Caught 3", "Caught 4", true },
        { "a number entered", "5", "3", true },
        { "other words beside the number", "Reward in 5 s", "Closes in 4 s", true },
        { "two numbers", "3 of 5", "2 of 5", true },
        { "new words", "Almost", "Nearly", true },
    };
    const auto shownAt = [](const char* text) {
        return uiObject("Notice", { 0, 0 }, { 600, 100 }, {}, { object("Line", { { { "type", "RectTransform" }, { "size", { 600, 100 } } }, { { "type", "Text" }, { "text", text } } }) });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame game(GameContent { "Notice", { scene("Notice", { object("Canvas", { { { "type", "Canvas" } } }, { shownAt(c.before) }) }) } }, [](ComponentRegistry&) { });
        Access& access = game.engine().access();
        access.view();
        game.frame();
        game.object("Line").component<Text>()->text = c.after;
        game.frame();
        EXPECT_EQ(access.view().announcements, c.said ? std::vector<std::string> { c.after } : std::vector<std::string> {});
    }
}

}
}
