#include "cells/cell_board.h"

#include "levels/cells/level_8.h"
#include "platform/ui/rect_transform.h"
#include "support/game_behaviours.h"

#include <algorithm>

namespace sidethink::celltest {

using enginetest::JsonList;
using enginetest::object;
using enginetest::scene;
using enginetest::uiObject;

const Color CellBoard::kEmpty { 0.8f, 0.8f, 0.8f, 1 };
const Color CellBoard::kFull { 0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1 };

void Denier::heard(DragAndDropCell_level8::DropEventDescriptor& desc)
{
    const auto* item = desc.item.get();
    if (desc.triggerType == DragAndDropCell_level8::TriggerType::DropRequest && item
        && std::find(deniedItems.begin(), deniedItems.end(), item->owner().name()) != deniedItems.end())
        desc.permission = false;
}

void FrameMarker::onLateFrame()
{
    if (GameObject* target = switchOff.get()) {
        target->setActive(false);
        switchOff = {};
        return;
    }
    engine().log().write("late frame");
}

namespace {

Json cell(std::string name, Vec2 position, int type, bool unlimited, JsonList items)
{
    Json behaviour { { "type", "DragAndDropCell_level8" }, { "cellType", type }, { "empty", "#CCCCCC" }, { "full", "#336699" }, { "unlimitedSource", unlimited } };
    return uiObject(std::move(name), position, { 200, 200 }, { behaviour }, std::move(items));
}

Json item(std::string name)
{
    return uiObject(std::move(name), { 0, 0 }, { 150, 150 }, { { { "type", "DragAndDropItem_level8" } } });
}

enginetest::GameContent boardContent()
{
    constexpr int kSwap = 0, kDropOnly = 1, kDragOnly = 2;
    Json unit = object("Unit", { { { "type", "DummyControlUnit_level8" } } },
        {
            cell("Swap A", { -300, 400 }, kSwap, false, { item("Apple") }),
            cell("Swap B", { 0, 400 }, kSwap, false, { item("Ball") }),
            cell("Swap Empty", { 300, 400 }, kSwap, false, {}),
            cell("Drag Source", { -300, 0 }, kDragOnly, false, { item("Cup") }),
            cell("Unlimited", { 0, 0 }, kDragOnly, true, { item("Star") }),
            cell("Drag Empty", { 300, 0 }, kDragOnly, false, {}),
            cell("Drop Box", { -300, -400 }, kDropOnly, false, {}),
            cell("Drop Full", { 0, -400 }, kDropOnly, false, { item("Duck") }),
        });
    Json pebble = uiObject("Pebble", { 300, -400 }, { 150, 150 }, { { { "type", "DragAndDropItem_level8" } } });
    Json canvas = object("Canvas", { { { "type", "Canvas" } }, { { "type", "Denier" } } }, { unit, pebble });
    Json marker = object("Marker", { { { "type", "FrameMarker" } } });
    return { "Board", { scene("Board", { canvas, marker }), scene("Next Level", {}) } };
}

void addBoardBehaviours(ComponentRegistry& registry)
{
    test::addGameBehaviours(registry);
    registry.add<Denier>();
    registry.add<FrameMarker>();
}

}

CellBoard::CellBoard()
    : m_game(boardContent(), addBoardBehaviours)
{
    m_game.frame();
    newLines();
}

Vec2 CellBoard::centre(std::string_view name)
{
    return object(name).component<RectTransform>()->screenRect().centre();
}

void CellBoard::pointer(PointerInput::Kind kind, Vec2 at, std::int32_t id)
{
    m_game.engine().input().queuePointer({ kind, at, id });
}

void CellBoard::press(std::string_view on, std::int32_t id)
{
    pointer(PointerInput::Kind::Press, centre(on), id);
    m_game.frame();
}

void CellBoard::moveTo(std::string_view to, std::int32_t id)
{
    const Vec2 start = m_game.engine().input().pointerPosition();
    const Vec2 end = centre(to);
    for (int step = 1; step <= 3; ++step) {
        pointer(PointerInput::Kind::Move, start + (end - start) * (step / 3.0f), id);
        m_game.frame();
    }
}

Lines CellBoard::release(std::string_view on, std::int32_t id)
{
    pointer(PointerInput::Kind::Release, centre(on), id);
    newLines();
    m_game.frame();
    return newLines();
}

Lines CellBoard::drag(std::string_view from, std::string_view to, std::int32_t id)
{
    press(from, id);
    moveTo(to, id);
    return release(to, id);
}

Lines CellBoard::newLines()
{
    Lines lines;
    Log& log = m_game.log();
    for (; m_readLines < log.lineCount(); ++m_readLines)
        if (const std::string* line = log.line(m_readLines))
            lines.push_back(*line);
    return lines;
}

Lines CellBoard::placements()
{
    Lines found;
    m_game.world().forEachActive([&](GameObject& object) {
        if (object.component<DragAndDropItem_level8>())
            found.push_back(object.name() + " in " + (object.parent() ? object.parent()->name() : std::string("nothing")));
    });
    return found;
}

}
