#include "support/engine_fixture.h"

#include "levels/drag/level_03.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

namespace sidethink::enginetest {
namespace {

using nlohmann::json;

// Canvas [Canvas, scale factor s]
// └── Tile [RectTransform at (0, 0), 100×100, CanvasGroup, drag_level3]
// The tile sits at the screen's centre, (540, 960), whatever the scale.
GameContent tileOnCanvas(float scale)
{
    const json canvas { { "type", "Canvas" }, { "scaleFactor", scale } };
    const json tile = uiObject("Tile", { 0, 0 }, { 100, 100 }, { json { { "type", "CanvasGroup" } }, json { { "type", "drag_level3" }, { "canvas", "Canvas" } } });
    return { "Drag", { scene("Drag", { object("Canvas", { canvas }, { tile }) }) } };
}

void addFollower(ComponentRegistry& registry) { registry.add<drag_level3>("drag_level3"); }

void pointer(TestGame& game, PointerInput::Kind kind, Vec2 at)
{
    game.engine().input().queuePointer({ kind, at, 0 });
    game.frame();
}

TEST(DragFollower, MovesByThePointerMovementOverTheCanvasScaleFactor)
{
    struct Case {
        float scale;
        Vec2 anchoredMove;
    };
    for (const Case& c : { Case { 1, { 100, 50 } }, Case { 2, { 50, 25 } } }) {
        SCOPED_TRACE(c.scale);
        TestGame game(tileOnCanvas(c.scale), addFollower);
        game.frame();
        GameObject& tile = game.object("Tile");
        RectTransform& rect = *tile.component<RectTransform>();

        pointer(game, PointerInput::Kind::Press, { 540, 960 });
        pointer(game, PointerInput::Kind::Move, { 640, 1010 });
        EXPECT_EQ(rect.anchoredPosition(), c.anchoredMove);
        // Either way the tile is still centred under the finger on the screen.
        EXPECT_EQ(rect.screenRect().centre(), (Vec2 { 640, 1010 }));
        EXPECT_FALSE(tile.component<CanvasGroup>()->blocksRaycasts) << "hits pass through a dragged tile";

        pointer(game, PointerInput::Kind::Release, { 640, 1010 });
        EXPECT_EQ(rect.anchoredPosition(), c.anchoredMove) << "a released tile stays where it was let go";
        EXPECT_TRUE(tile.component<CanvasGroup>()->blocksRaycasts);
    }
}

}
}
