#include "cells/cell_board.h"

#include "levels/cells/level_8.h"
#include "platform/ui/image.h"

#include <gtest/gtest.h>

#include <ostream>

namespace sidethink::celltest {
namespace {

const Lines kStart { "Apple in Swap A", "Ball in Swap B", "Cup in Drag Source", "Star in Unlimited", "Duck in Drop Full", "Pebble in Canvas" };

// One drop per row: which item is dragged onto which cell, which requests the
// listener above the unit denies, the log lines of the release's frame ("late frame"
// parts what came at once from what waited for the frame's end), where the items
// are afterwards and whether level 8 was completed.
struct DropCase {
    const char* name;
    const char* dragged;
    const char* onto;
    std::vector<std::string> denied;
    Lines lines;
    Lines placements;
    bool completes;
};

const DropCase kDropCases[] = {
    { "DropOnlyPlacesAndCompletes", "Apple", "Drop Box", {},
        { "Request Apple from Unit to Unit", "late frame", "Successful drop Apple from Unit to Unit" },
        { "Ball in Swap B", "Cup in Drag Source", "Star in Unlimited", "Apple in Drop Box", "Duck in Drop Full", "Pebble in Canvas" }, true },
    { "DropOnlyFullReplacesItsItem", "Apple", "Drop Full", {},
        { "Request Apple from Unit to Unit", "Item Duck will be destroyed from Unit", "late frame", "Successful drop Apple from Unit to Unit" },
        { "Ball in Swap B", "Cup in Drag Source", "Star in Unlimited", "Apple in Drop Full", "Pebble in Canvas" }, true },
    { "DropOnlyDeniedStillCompletes", "Apple", "Drop Box", { "Apple" },
        { "Request Apple from Unit to Unit", "late frame", "Denied drop Apple from Unit to Unit" }, kStart, true },
    { "FromDragOnlyIntoOccupiedSwap", "Cup", "Swap B", {},
        { "Request Cup from Unit to Unit", "Item Ball will be destroyed from Unit", "late frame", "Successful drop Cup from Unit to Unit" },
        { "Apple in Swap A", "Cup in Swap B", "Star in Unlimited", "Duck in Drop Full", "Pebble in Canvas" }, false },
    { "FromDragOnlyIntoEmptySwap", "Cup", "Swap Empty", {},
        { "Request Cup from Unit to Unit", "late frame", "Successful drop Cup from Unit to Unit" },
        { "Apple in Swap A", "Ball in Swap B", "Cup in Swap Empty", "Star in Unlimited", "Duck in Drop Full", "Pebble in Canvas" }, false },
    { "FromDropOnlyNothingLeaves", "Duck", "Swap Empty", {}, { "late frame" }, kStart, false },
    { "SwapIntoEmptySwap", "Apple", "Swap Empty", {},
        { "Request Apple from Unit to Unit", "late frame", "Successful drop Apple from Unit to Unit" },
        { "Ball in Swap B", "Apple in Swap Empty", "Cup in Drag Source", "Star in Unlimited", "Duck in Drop Full", "Pebble in Canvas" }, false },
    { "SwapWithSwap", "Apple", "Swap B", {},
        { "Request Apple from Unit to Unit", "Request Ball from Unit to Unit", "late frame", "Successful drop Apple from Unit to Unit",
            "Successful drop Ball from Unit to Unit" },
        { "Ball in Swap A", "Apple in Swap B", "Cup in Drag Source", "Star in Unlimited", "Duck in Drop Full", "Pebble in Canvas" }, false },
    { "SwapWithSecondRequestDenied", "Apple", "Swap B", { "Ball" },
        { "Request Apple from Unit to Unit", "Request Ball from Unit to Unit", "Item Ball will be destroyed from Unit", "late frame",
            "Successful drop Apple from Unit to Unit", "Denied drop Ball from Unit to Unit" },
        { "Apple in Swap B", "Cup in Drag Source", "Star in Unlimited", "Duck in Drop Full", "Pebble in Canvas" }, false },
    { "SwapDeniedSendsNoSecondRequest", "Apple", "Swap B", { "Apple" },
        { "Request Apple from Unit to Unit", "late frame", "Denied drop Apple from Unit to Unit" }, kStart, false },
    { "OntoDragOnlyNothing", "Apple", "Drag Empty", {}, { "late frame" }, kStart, false },
    { "OntoItsOwnCellNothing", "Apple", "Swap A", {}, { "late frame" }, kStart, false },
    { "UnlimitedSourceCopiesIntoEmptySwap", "Star", "Swap Empty", {},
        { "Request Star from Unit to Unit", "late frame", "Successful drop Star from Unit to Unit" },
        { "Apple in Swap A", "Ball in Swap B", "Star in Swap Empty", "Cup in Drag Source", "Star in Unlimited", "Duck in Drop Full", "Pebble in Canvas" },
        false },
    { "UnlimitedSourceCopyReplaces", "Star", "Swap B", {},
        { "Request Star from Unit to Unit", "Item Ball will be destroyed from Unit", "late frame", "Successful drop Star from Unit to Unit" },
        { "Apple in Swap A", "Star in Swap B", "Cup in Drag Source", "Star in Unlimited", "Duck in Drop Full", "Pebble in Canvas" }, false },
    // An item in no cell is dragged, but its drop changes nothing and loses nothing.
    { "LooseItemOntoSwapStays", "Pebble", "Swap Empty", {}, { "late frame" }, kStart, false },
    { "LooseItemOntoDropOnlyStays", "Pebble", "Drop Box", {}, { "late frame" }, kStart, false },
};

// Names the row in test output instead of dumping its bytes.
void PrintTo(const DropCase& row, std::ostream* out)
{
    *out << row.name;
}

class DropDecision : public testing::TestWithParam<DropCase> { };

TEST_P(DropDecision, NotifiesInOrderAndMovesWhatTheTableSays)
{
    const DropCase& row = GetParam();
    CellBoard board;
    board.object("Canvas").component<Denier>()->deniedItems = row.denied;
    ASSERT_EQ(board.placements(), kStart);

    EXPECT_EQ(board.drag(row.dragged, row.onto), row.lines);
    EXPECT_EQ(board.placements(), row.placements);
    EXPECT_EQ(board.lastLevel(), row.completes ? 9 : 0);
    EXPECT_FALSE(board.dragState().dragging());
    EXPECT_EQ(board.game().world().findByName("Icon"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cells, DropDecision, testing::ValuesIn(kDropCases), [](const testing::TestParamInfo<DropCase>& row) { return std::string(row.param.name); });

TEST(DragAndDrop, IconFollowsThePointerWhileTheItemStaysAndItemsLetThePointerThrough)
{
    CellBoard board;
    board.press("Apple");
    board.moveTo("Swap Empty");
    GameObject& icon = board.object("Icon");
    EXPECT_EQ(icon.parent()->name(), "DragAndDropCanvas");
    EXPECT_NEAR(icon.worldPosition().x, board.centre("Swap Empty").x, 0.01);
    EXPECT_NEAR(icon.worldPosition().y, board.centre("Swap Empty").y, 0.01);
    EXPECT_EQ(board.object("Apple").parent()->name(), "Swap A");
    for (const char* item : { "Apple", "Ball", "Cup" })
        EXPECT_FALSE(board.object(item).component<Image>()->raycastTarget) << item;
    board.release("Drag Empty");
    for (const char* item : { "Apple", "Ball", "Cup" })
        EXPECT_TRUE(board.object(item).component<Image>()->raycastTarget) << item;
}

TEST(DragAndDrop, DropOnlyItemIconIsHiddenFromTheStart)
{
    CellBoard board;
    board.press("Duck");
    board.moveTo("Drop Box");
    EXPECT_FALSE(board.object("DragAndDropCanvas").children().front()->activeSelf());
    EXPECT_EQ(board.release("Drop Box"), Lines { "late frame" });
    EXPECT_EQ(board.lastLevel(), 0);
}

TEST(DragAndDrop, BackgroundsShowWhetherACellHoldsAnItem)
{
    CellBoard board;
    EXPECT_EQ(board.object("Swap A").component<Image>()->color, CellBoard::kFull);
    EXPECT_EQ(board.object("Swap Empty").component<Image>()->color, CellBoard::kEmpty);
    board.drag("Apple", "Swap Empty");
    EXPECT_EQ(board.object("Swap A").component<Image>()->color, CellBoard::kEmpty);
    EXPECT_EQ(board.object("Swap Empty").component<Image>()->color, CellBoard::kFull);
}

TEST(DragAndDrop, DestinationSwitchedOffBeforeTheFrameEndsSendsNoEndNotification)
{
    CellBoard board;
    board.press("Apple");
    board.moveTo("Swap Empty");
    board.object("Marker").component<FrameMarker>()->switchOff = board.object("Swap Empty").ref();
    EXPECT_EQ(board.release("Swap Empty"), Lines { "Request Apple from Unit to Unit" });
    board.game().frame();
    EXPECT_EQ(board.newLines(), Lines { "late frame" });
}

TEST(DragAndDrop, AnItemSwitchedOffMidDragEndsTheDrag)
{
    CellBoard board;
    board.press("Apple");
    board.moveTo("Swap Empty");
    ASSERT_TRUE(board.dragState().dragging());
    board.object("Cup").setActive(false);
    EXPECT_FALSE(board.dragState().dragging());
    EXPECT_FALSE(board.object("DragAndDropCanvas").children().front()->activeSelf());
    EXPECT_TRUE(board.object("Apple").component<Image>()->raycastTarget);
    EXPECT_EQ(board.release("Swap Empty"), Lines { "late frame" });
    EXPECT_EQ(board.object("Apple").parent()->name(), "Swap A");
}

TEST(DragAndDrop, ASecondFingerNeitherTakesOverNorEndsTheDrag)
{
    CellBoard board;
    board.press("Apple", 0);
    board.moveTo("Swap Empty", 0);
    board.press("Ball", 1);
    board.moveTo("Swap Empty", 1);
    EXPECT_EQ(board.release("Swap Empty", 1), Lines { "late frame" });
    EXPECT_TRUE(board.dragState().dragging());
    EXPECT_EQ(board.dragState().draggedItem.get(), board.object("Apple").component<DragAndDropItem_level8>());
    EXPECT_EQ(board.release("Swap Empty", 0),
        (Lines { "Request Apple from Unit to Unit", "late frame", "Successful drop Apple from Unit to Unit" }));
    EXPECT_EQ(board.object("Apple").parent()->name(), "Swap Empty");
    EXPECT_EQ(board.object("Ball").parent()->name(), "Swap B");
}

TEST(DragAndDrop, DisabledDragsShowNoIconAndDropNothingButStillEnd)
{
    CellBoard board;
    board.dragState().dragDisabled = true;
    board.press("Apple");
    board.moveTo("Swap Empty");
    EXPECT_EQ(board.game().world().findByName("Icon"), nullptr);
    board.object("Apple").component<Image>()->raycastTarget = false;
    EXPECT_EQ(board.release("Swap Empty"), Lines { "late frame" });
    // The end's refresh made the item catch the pointer again.
    EXPECT_TRUE(board.object("Apple").component<Image>()->raycastTarget);
}

TEST(DragAndDrop, TwoEnginesNeverShareADrag)
{
    CellBoard dragging;
    CellBoard idle;
    dragging.press("Apple");
    dragging.moveTo("Swap Empty");
    EXPECT_TRUE(dragging.dragState().dragging());
    EXPECT_FALSE(idle.dragState().dragging());
    EXPECT_EQ(idle.drag("Ball", "Swap Empty"), (Lines { "Request Ball from Unit to Unit", "late frame", "Successful drop Ball from Unit to Unit" }));
}

TEST(DragAndDrop, EachSceneMakesItsOwnDragCanvas)
{
    CellBoard board;
    const ObjectRef first = board.object("DragAndDropCanvas").ref();
    board.game().engine().scenes().load("Board");
    board.game().frame();
    EXPECT_FALSE(first);
    EXPECT_EQ(board.drag("Apple", "Swap Empty"), (Lines { "Request Apple from Unit to Unit", "late frame", "Successful drop Apple from Unit to Unit" }));
}

DummyControlUnit_level8& unitOf(CellBoard& board)
{
    return *board.object("Unit").component<DummyControlUnit_level8>();
}

DragAndDropItem_level8* itemNamed(CellBoard& board, std::string_view name)
{
    return board.object(name).component<DragAndDropItem_level8>();
}

TEST(ControlUnit, AddItemInFreeCellFillsTheFirstEmptyCellUntilNoneIsLeft)
{
    CellBoard board;
    DummyControlUnit_level8& unit = unitOf(board);
    DragAndDropItem_level8* pebble = itemNamed(board, "Pebble");
    unit.AddItemInFreeCell(pebble);
    EXPECT_EQ(board.newLines(), Lines { "Item Pebble added into Unit" });
    EXPECT_EQ(board.object("Swap Empty").children().size(), 1u);
    EXPECT_EQ(board.object("Swap Empty").component<Image>()->color, CellBoard::kFull);
    for (const char* cell : { "Drag Empty", "Drop Box" }) {
        unit.AddItemInFreeCell(pebble);
        EXPECT_EQ(board.object(cell).children().size(), 1u) << cell;
    }
    board.newLines();
    unit.AddItemInFreeCell(pebble);
    unit.AddItemInFreeCell(nullptr);
    EXPECT_EQ(board.newLines(), Lines {});
    EXPECT_EQ(pebble->owner().parent()->name(), "Canvas");
}

TEST(ControlUnit, RemoveFirstItemEmptiesCellsInOrderThenDoesNothing)
{
    CellBoard board;
    DummyControlUnit_level8& unit = unitOf(board);
    for (const char* item : { "Apple", "Ball", "Cup", "Star", "Duck" }) {
        unit.RemoveFirstItem();
        EXPECT_EQ(board.newLines(), Lines { std::string("Item ") + item + " will be destroyed from Unit" });
    }
    unit.RemoveFirstItem();
    EXPECT_EQ(board.newLines(), Lines {});
    board.game().frame();
    EXPECT_EQ(board.placements(), Lines { "Pebble in Canvas" });
}

TEST(ControlUnit, AddingToAnOccupiedCellAnnouncesTheOldItemFirst)
{
    CellBoard board;
    auto& ballCell = *board.object("Swap B").component<DragAndDropCell_level8>();
    ballCell.AddItem(itemNamed(board, "Pebble"));
    EXPECT_EQ(board.newLines(), (Lines { "Item Ball will be destroyed from Unit", "Item Pebble added into Unit" }));
    ballCell.AddItem(nullptr);
    EXPECT_EQ(board.newLines(), Lines {});
    board.game().frame();
    EXPECT_EQ(board.object("Pebble").parent()->name(), "Swap B");
}

}
}
