#pragma once

#include "platform/access/access_view.h"
#include "platform/ui/letterbox.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sidethink::web {

// Hands the screen in words (the frame's AccessView) to the page's accessible layer
// (hosts/web/page_access.js), as little and as seldom as it can: the list of what is
// on the screen only when something in it changes (a control comes or goes, a label
// or a role changes, something is picked up), the places of its items only when one
// of them moves by a pixel of the logical screen, the screen's place on the canvas
// when the canvas changes size, and each announcement once. A still screen costs
// the page nothing at all, and the game no more than a look at AccessView::found.
class WebAccess {
public:
    // Call once a frame, after it has run.
    void follow(const AccessView& view, const Letterbox& box);

private:
    // One thing of the layer: a control (that nothing covers) or a label.
    struct Item {
        ObjectId id;
        // A control's role, or a label's.
        std::string_view role;
        std::string label;
        bool enabled = true;
        friend bool operator==(const Item&, const Item&) = default;
    };
    struct Said {
        std::string scene;
        std::string question;
        std::string hint;
        std::string points;
        bool listensForShake = false;
        std::optional<ObjectId> carried;
        std::vector<Item> items;
        friend bool operator==(const Said&, const Said&) = default;
    };

    // The controls and the labels in one reading order, from the top.
    void gather(const AccessView& view);
    void sendList() const;
    // Each of the frame's announcements, once.
    void say(const AccessView& view) const;
    // Adds where the rectangle lies to the next places.
    void place(const Rect& rect);

    Said m_sent;
    Said m_next;
    // x, y (from the top), width and height, in whole logical pixels, of the
    // question, the hint and the points, then of each item.
    std::vector<std::int32_t> m_places;
    std::vector<std::int32_t> m_nextPlaces;
    Letterbox m_box { .scale = 0 };
    // The view's AccessView::found when it was last gathered; none yet.
    std::optional<std::uint64_t> m_found;
};

}
