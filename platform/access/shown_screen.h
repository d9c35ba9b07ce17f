#pragma once

#include "platform/scene/object_ref.h"
#include "platform/ui/draw_list.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sidethink {

// What the screen in words was last found from: of each command drawn for an
// object, the object, what kind of thing it draws, where, the object's text, the
// picture's name, and whether the object catches taps; the world's shape (its
// structure version: objects and components that come, go or switch on or off,
// drawn or not), the scene, and what the stand-in finger carries. The controls, their labels and roles, where a tap reaches them
// and what covers them follow from the objects on the screen, so while none of
// this changes, neither does what was found. The feedback's own shapes (bursts,
// rings, the old screen fading out) draw no object and count for nothing here:
// what they say is news, which is collected every frame.
// What it cannot see is a change that neither shows nor reshapes the world: a
// button switched to take no press that looks the same, a see-through picture
// that catches taps moved on its own. The game makes none of these (a test plays
// every script and checks each frame's view against a fresh look).
// It keeps copies, never the world's texts, and never follows a pointer it kept.
class ShownScreen {
public:
    // True when this differs from what was last taken, or nothing was (see
    // forget); then it takes this.
    bool changed(std::span<const DrawCommand> commands, std::uint64_t structure, std::string_view scene, std::optional<ObjectId> carried);
    // The next frame counts as changed, whatever it shows.
    void forget() { m_known = false; }

private:
    // Where a text lies in m_texts.
    struct Span {
        std::uint32_t start = 0;
        std::uint32_t size = 0;
    };
    struct Drawn {
        const GameObject* object = nullptr;
        ObjectId id;
        DrawCommand::Kind kind = DrawCommand::Kind::Picture;
        Rect rect;
        std::uint8_t catches = 0;
        Span text;
        Span sprite;
        Span emoji;
    };

    bool same(std::span<const DrawCommand> commands, std::uint64_t structure, std::string_view scene, std::optional<ObjectId> carried) const;
    void take(std::span<const DrawCommand> commands, std::uint64_t structure, std::string_view scene, std::optional<ObjectId> carried);
    std::string_view textOf(Span span) const { return std::string_view(m_texts).substr(span.start, span.size); }
    Span keep(std::string_view text);

    bool m_known = false;
    std::uint64_t m_structure = 0;
    std::string m_scene;
    std::optional<ObjectId> m_carried;
    std::vector<Drawn> m_drawn;
    // Every text of m_drawn one after another.
    std::string m_texts;
};

}
