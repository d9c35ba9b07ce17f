#pragma once

#include "support/engine_fixture.h"

#include "levels/cells/level_8_cell.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sidethink::celltest {

using Lines = std::vector<std::string>;

// Above the unit: denies the requests for the items it names, as a stricter level
// than 8 could.
class Denier final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "Denier";

    static void describe(ClassBuilder<Denier>& d) { d.message(std::string(DragAndDropCell_level8::kNotification), &Denier::heard); }
    std::vector<std::string> deniedItems;

private:
    void heard(DragAndDropCell_level8::DropEventDescriptor& desc);
};

// Writes "late frame" after every frame's updates and before the frame's end, so a
// log shows what came at once and what waited for the end of the frame. Armed with
// a target, it switches that object off there instead.
class FrameMarker final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "FrameMarker";

    static void describe(ClassBuilder<FrameMarker>&) { }
    ObjectRef switchOff;
    void onLateFrame() override;
};

// The board, canvas centre at (540, 960), scale 1; cells 200x200, items 150x150:
// Canvas [Canvas, Denier]
// ├── Unit [DummyControlUnit_level8]
// │   ├── Swap A (240, 1360) Swap ─ Apple      ├── Swap B (540, 1360) Swap ─ Ball
// │   ├── Swap Empty (840, 1360) Swap
// │   ├── Drag Source (240, 960) DragOnly ─ Cup ├── Unlimited (540, 960) DragOnly, unlimited ─ Star
// │   ├── Drag Empty (840, 960) DragOnly
// │   ├── Drop Box (240, 560) DropOnly          └── Drop Full (540, 560) DropOnly ─ Duck
// └── Pebble (840, 560) [item in no cell]
// Marker [FrameMarker]
// Next Level: an empty scene, so a completed level has somewhere to go.
// Cells are coloured "#CCCCCC" when empty and "#336699" when full.
class CellBoard {
public:
    static const Color kEmpty;
    static const Color kFull;

    CellBoard();

    enginetest::TestGame& game() { return m_game; }
    GameObject& object(std::string_view name) { return m_game.object(name); }
    Vec2 centre(std::string_view name);

    // A drag with one finger from the centre of one object to the centre of another:
    // a press, moves over three frames, then the release in a frame of its own.
    // Answers the log lines written during the release's frame.
    Lines drag(std::string_view from, std::string_view to, std::int32_t pointer = 0);
    void press(std::string_view on, std::int32_t pointer = 0);
    void moveTo(std::string_view to, std::int32_t pointer = 0);
    Lines release(std::string_view on, std::int32_t pointer = 0);

    // Lines written since the last call.
    Lines newLines();
    // Where every item is, as "Item in Cell", in hierarchy order.
    Lines placements();
    DragAndDropItem_level8::DragState& dragState() { return DragAndDropItem_level8::dragState(m_game.world()); }
    std::int32_t lastLevel() { return m_game.engine().prefs().get("LastLevel"); }

private:
    void pointer(PointerInput::Kind kind, Vec2 at, std::int32_t pointer);

    enginetest::TestGame m_game;
    std::size_t m_readLines = 0;
};

}
