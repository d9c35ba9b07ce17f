#include "support/engine_fixture.h"

#include "levels/drag/drag_follower.h"
#include "levels/drag/level_7.h"
#include "progress/progress.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

namespace sidethink::enginetest {
namespace {


// Canvas [Canvas, scale factor s]
// └── Tile [RectTransform at (0, 0), 100×100, CanvasGroup, drag_level3]
// The tile sits at the screen's centre, (540, 960), whatever the scale.
GameContent tileOnCanvas(float scale)
{
    const Json canvas { { "type", "Canvas" }, { "scaleFactor", scale } };
    const Json tile = uiObject("Tile", { 0, 0 }, { 100, 100 }, { Json { { "type", "CanvasGroup" } }, Json { { "type", "drag_level3" }, { "canvas", "Canvas" } } });
    return { "Drag", { scene("Drag", { object("Canvas", { canvas }, { tile }) }) } };
}

void addFollower(ComponentRegistry& registry) { registry.add<drag_level3>(); }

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

// Canvas
// └── Slider [RectTransform at (x - 540, 0), CanvasGroup, drag_level7]
TEST(Level7Slider, StartingFarEnoughLeftSolvesTheLevelOnTheFirstFrame)
{
    struct Case {
        float worldX;
        std::int32_t lastLevel;
    };
    for (const Case& c : { Case { 90, 8 }, Case { 91, 7 } }) {
        SCOPED_TRACE(c.worldX);
        const Json slider = uiObject("Slider", { c.worldX - 540, 0 }, { 100, 100 }, { Json { { "type", "CanvasGroup" } }, Json { { "type", "drag_level7" }, { "canvas", "Canvas" } } });
        const GameContent content { "Slide", { scene("Slide", { object("Canvas", { Json { { "type", "Canvas" } } }, { slider }) }) } };
        TestGame game(content, [](ComponentRegistry& registry) { registry.add<drag_level7>(); });
        game.engine().prefs().set(progress::kLastLevel, 7);
        game.frame();
        EXPECT_EQ(game.engine().prefs().get(progress::kLastLevel), c.lastLevel);
    }
}

}
}
