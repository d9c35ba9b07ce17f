#include "platform/ui/text_room.h"

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_fit.h"

#include <algorithm>
#include <vector>

namespace sidethink {

namespace {

// A box this close to its parent's edge lies on it: content places things in
// whole pixels.
constexpr float kSlack = 0.5f;

// How far growing text keeps from what it was further from: the gap content
// leaves between a panel and the next thing, at the least.
constexpr float kGap = 24;

// Boxes that only touch do not overlap.
bool overlapping(const Rect& a, const Rect& b)
{
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool within(const Rect& inner, const Rect& outer)
{
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack && inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

bool isAncestorOf(const GameObject& ancestor, const GameObject& object)
{
    for (const GameObject* up = object.parent(); up; up = up->parent())
        if (up == &ancestor)
            return true;
    return false;
}

bool related(const GameObject& a, const GameObject& b)
{
    return &a == &b || isAncestorOf(a, b) || isAncestorOf(b, a);
}

const GameObject& rootOf(const GameObject& object)
{
    const GameObject* root = &object;
    while (root->parent())
        root = root->parent();
    return *root;
}

bool catchesTaps(const GameObject& object)
{
    const UiParts& ui = object.ui();
    return object.component<Button>() || (ui.image && ui.image->raycastTarget) || (ui.text && ui.text->raycastTarget);
}

// A round badge keeps its shape: its label grows inside it.
bool isRound(const GameObject& object)
{
    const Image* image = object.ui().image;
    return image && image->sprite == "shape:circle";
}

// A picture that shows: a sprite or a colour one can see.
bool drawsPicture(const GameObject& object)
{
    const Image* image = object.ui().image;
    return image && !(image->sprite.empty() && image->color.a == 0);
}

// What growing text must keep clear of: anything drawn or tapped.
bool takesRoom(const GameObject& object)
{
    return object.ui().text || drawsPicture(object) || catchesTaps(object);
}

// Every object with a rectangle, as the content places it and as the room laid
// out so far places it.
struct Placed {
    const GameObject* object = nullptr;
    const GameObject* root = nullptr;
    Rect own;
    Rect now;
    float scale = 1;
};

void collect(const GameObject& object, const LayoutFrame& parentFrame, std::vector<Placed>& placed)
{
    const LayoutFrame frame = childFrame(parentFrame, object);
    if (frame.hasRect)
        placed.push_back({ &object, &rootOf(object), frame.rect, frame.rect, frame.scale });
    for (const GameObject* child : object.children())
        collect(*child, frame, placed);
}

// A panel that gives way to one label and grows for another takes both changes.
void add(RoomChange& to, const RoomChange& change)
{
    to.down += change.down;
    to.lower += change.lower;
    to.widen += change.widen;
    to.raise += change.raise;
}

// How much more a label needs than its box: to each side, and downwards in all.
struct Need {
    float wider = 0;
    float taller = 0;
};

Need needOf(const Placed& label, float textScale, bool mayWiden)
{
    const Text& text = *label.object->ui().text;
    const float wanted = text.fontSize * label.scale * textScale;
    const Vec2 box = label.own.size();
    Vec2 extent = estimatedTextExtent(text.text, wanted, box.x, text.bold, text.wrap);
    Need need;
    if (mayWiden && extent.x > box.x) {
        need.wider = (extent.x - box.x) / 2;
        extent = estimatedTextExtent(text.text, wanted, extent.x, text.bold, text.wrap);
    }
    need.taller = std::max(0.0f, extent.y - box.y);
    return need;
}

Rect inflated(const Rect& rect, float by)
{
    return { { rect.min.x - by, rect.min.y - by }, { rect.max.x + by, rect.max.y + by } };
}

// Whether a box that moved from `before` to `after` now lies on, or comes closer
// than the gap to, something it was clear of.
bool crowds(const Rect& before, const Rect& after, const Rect& otherBefore, const Rect& otherNow)
{
    return (!overlapping(before, otherBefore) && overlapping(after, otherNow))
        || (!overlapping(inflated(before, kGap), otherBefore) && overlapping(inflated(after, kGap), otherNow));
}

bool onScreen(const Rect& rect)
{
    return rect.min.x >= 0 && rect.min.y >= 0 && rect.max.x <= kScreenSize.x && rect.max.y <= kScreenSize.y;
}

// On a panel that grows with it; within a control or a round badge, whose shape
// stays; on a backdrop that is mostly picture, inside which it grows as one alone
// would; or alone.
enum class Kind { OnPanel, Within, OnBackdrop, Alone };

// A panel is mostly its labels, such as a question's panel or a caption's card;
// a backdrop with a name on it is a picture first.
constexpr float kPanelTextShare = 0.25f;

// One thing that grows: a panel with the labels on it that need room, or one label.
struct Unit {
    Kind kind = Kind::Alone;
    std::size_t box = 0; // index into the placed objects
    std::vector<std::pair<std::size_t, Need>> labels;
};

class Layout {
public:
    Layout(std::span<GameObject* const> roots, float textScale, std::span<const Rect> keptClear)
        : m_scale(std::clamp(textScale, 1.0f, kLargestTextScale))
        , m_keptClear(keptClear)
    {
        for (const GameObject* root : roots)
            collect(*root, LayoutFrame::screen(), m_placed);
        for (std::size_t i = 0; i < m_placed.size(); ++i)
            m_index[m_placed[i].object] = i;
    }

    void run(std::unordered_map<const GameObject*, RoomChange>& changes)
    {
        if (!(m_scale > 1))
            return;
        for (Unit& unit : units())
            settle(unit, changes);
    }

private:
    const Placed* placedOf(const GameObject* object) const
    {
        const auto found = object ? m_index.find(object) : m_index.end();
        return found == m_index.end() ? nullptr : &m_placed[found->second];
    }

    static std::size_t labelsOn(const GameObject& panel)
    {
        return static_cast<std::size_t>(std::count_if(panel.children().begin(), panel.children().end(), [](const GameObject* child) { return child->ui().text != nullptr; }));
    }

    // How much of a panel its labels cover, as the content places them.
    float textShare(const GameObject& panel) const
    {
        const Vec2 size = placedOf(&panel)->own.size();
        float covered = 0;
        for (const GameObject* child : panel.children())
            if (const Placed* placed = placedOf(child); placed && child->ui().text)
                covered += placed->own.size().x * placed->own.size().y;
        return covered / std::max(size.x * size.y, 1.0f);
    }

    std::vector<Unit> units() const
    {
        std::vector<Unit> units;
        for (std::size_t i = 0; i < m_placed.size(); ++i) {
            const Placed& label = m_placed[i];
            const Text* text = label.object->ui().text;
            if (!text || text->text.empty() || text->raycastTarget)
                continue;
            const GameObject* parent = label.object->parent();
            const Placed* panel = placedOf(parent);
            const bool lies = panel && drawsPicture(*parent) && within(label.own, panel->own);
            // A badge's one word (a price) cannot take more lines: it grows within it.
            const bool badge = text->text.find(' ') == std::string::npos && labelsOn(*parent) == 1;
            const Kind kind = !lies ? Kind::Alone
                : catchesTaps(*parent) || isRound(*parent) || badge ? Kind::Within
                : textShare(*parent) < kPanelTextShare     ? Kind::OnBackdrop
                                                            : Kind::OnPanel;
            const Need need = needOf(label, m_scale, kind != Kind::OnPanel);
            if (need.taller <= 0 && need.wider <= 0)
                continue;
            if (kind != Kind::OnPanel) {
                units.push_back({ kind, i, { { i, need } } });
                continue;
            }
            const std::size_t box = m_index.at(parent);
            const auto same = std::find_if(units.begin(), units.end(), [&](const Unit& unit) { return unit.kind == Kind::OnPanel && unit.box == box; });
            if (same != units.end())
                same->labels.push_back({ i, need });
            else
                units.push_back({ kind, box, { { i, need } } });
        }
        return units;
    }

    // The changes a unit makes when it takes `share` (0 to 1) of what its labels need.
    std::vector<std::pair<std::size_t, RoomChange>> changesOf(const Unit& unit, float share) const
    {
        std::vector<std::pair<std::size_t, RoomChange>> changes;
        if (unit.kind != Kind::OnPanel) {
            const Need need = unit.labels.front().second;
            RoomChange change { .widen = need.wider * share };
            if (unit.kind == Kind::Within)
                change.lower = change.raise = need.taller * share / 2;
            else
                change.lower = need.taller * share;
            changes.push_back({ unit.box, change });
            return changes;
        }
        // On a panel, what lies below a growing label, across from it, moves down by
        // as much as it grows; the panel's bottom goes down as far as its lowest child.
        const GameObject& panel = *m_placed[unit.box].object;
        float lowest = 0;
        for (const GameObject* child : panel.children()) {
            const Placed* placed = placedOf(child);
            if (!placed)
                continue;
            const std::size_t at = m_index.at(child);
            RoomChange change;
            for (const auto& [label, need] : unit.labels) {
                const Rect& grows = m_placed[label].own;
                if (label == at)
                    change.lower = need.taller * share;
                else if (placed->own.max.y <= grows.min.y + kSlack && placed->own.min.x < grows.max.x && grows.min.x < placed->own.max.x)
                    change.down += need.taller * share;
            }
            lowest = std::max(lowest, change.down + change.lower);
            if (!change.none())
                changes.push_back({ at, change });
        }
        changes.push_back({ unit.box, RoomChange { .lower = lowest } });
        return changes;
    }

    bool fits(const Unit& unit, const std::vector<std::pair<std::size_t, RoomChange>>& changes) const
    {
        const Placed& box = m_placed[unit.box];
        const GameObject* container = unit.kind == Kind::Within || unit.kind == Kind::OnBackdrop ? box.object->parent() : nullptr;
        for (const auto& [at, change] : changes) {
            const Placed& moved = m_placed[at];
            const Rect rect = placedWith(moved.now, change);
            if (onScreen(moved.own) && !onScreen(rect))
                return false;
            for (const Rect& clear : m_keptClear)
                if (crowds(moved.own, rect, clear, clear))
                    return false;
            if (container && !within(rect, placedOf(container)->now))
                return false;
            // Inside a panel a child keeps inside it and clear of the children
            // that stay; a control there never moves.
            if (at != unit.box) {
                if (change.down > 0 && holdsControl(*moved.object))
                    return false;
                if (within(moved.own, box.own) && !within(rect, placedWith(box.now, changes.back().second)))
                    return false;
            }
            for (const Placed& other : m_placed) {
                // What another top-level tree shows (an advert over the game) is
                // laid over this one as a whole, not beside its labels.
                if (other.root != moved.root)
                    continue;
                if (related(*other.object, *moved.object) || !takesRoom(*other.object) || changed(other.object, changes))
                    continue;
                // The panel itself is checked against what lies outside it only.
                if (at == unit.box && isAncestorOf(*box.object, *other.object))
                    continue;
                if (at != unit.box && !isAncestorOf(*box.object, *other.object))
                    continue;
                if (at == unit.box && unit.kind == Kind::OnPanel && yields(other, moved))
                    continue;
                if (crowds(moved.own, rect, other.own, other.now))
                    return false;
            }
        }
        return true;
    }

    // A backdrop under a growing panel (the picture's own panel below the
    // question's) gives way: its top edge comes down, clear of the panel, while
    // what lies on it stays where it is and keeps clear of the panel itself.
    static bool yields(const Placed& backdrop, const Placed& panel)
    {
        const GameObject& object = *backdrop.object;
        const Image* image = object.ui().image;
        return drawsPicture(object) && !catchesTaps(object) && !object.ui().text && !image->sprite.starts_with("emoji:") && !object.children().empty()
            && backdrop.own.max.y <= panel.own.min.y && backdrop.own.min.x < panel.own.max.x && panel.own.min.x < backdrop.own.max.x;
    }

    void giveWay(const Placed& panel, std::unordered_map<const GameObject*, RoomChange>& out)
    {
        for (Placed& other : m_placed) {
            if (other.root != panel.root || related(*other.object, *panel.object) || !yields(other, panel))
                continue;
            const float top = panel.now.min.y - kGap;
            if (other.now.max.y <= top)
                continue;
            add(out[other.object], RoomChange { .raise = top - other.now.max.y });
            other.now.max.y = top;
        }
    }

    bool changed(const GameObject* object, const std::vector<std::pair<std::size_t, RoomChange>>& changes) const
    {
        return std::any_of(changes.begin(), changes.end(), [&](const auto& change) { return m_placed[change.first].object == object; });
    }

    static bool holdsControl(const GameObject& object)
    {
        if (catchesTaps(object))
            return true;
        return std::any_of(object.children().begin(), object.children().end(), [](const GameObject* child) { return holdsControl(*child); });
    }

    // Takes all the unit needs when it fits, or the largest share that does.
    void settle(const Unit& unit, std::unordered_map<const GameObject*, RoomChange>& out)
    {
        float share = 1;
        if (!fits(unit, changesOf(unit, 1))) {
            float low = 0;
            float high = 1;
            for (int step = 0; step < 14; ++step) {
                const float middle = (low + high) / 2;
                (fits(unit, changesOf(unit, middle)) ? low : high) = middle;
            }
            share = low;
        }
        if (!(share > 0))
            return;
        for (const auto& [at, change] : changesOf(unit, share)) {
            add(out[m_placed[at].object], change);
            if (at == unit.box && unit.kind == Kind::OnPanel) {
                m_placed[at].now = placedWith(m_placed[at].now, change);
                giveWay(m_placed[at], out);
                continue;
            }
            m_placed[at].now = placedWith(m_placed[at].now, change);
            if (change.down != 0)
                for (Placed& inside : m_placed)
                    if (isAncestorOf(*m_placed[at].object, *inside.object))
                        inside.now = placedWith(inside.now, RoomChange { .down = change.down });
        }
    }

    float m_scale;
    std::span<const Rect> m_keptClear;
    std::vector<Placed> m_placed;
    std::unordered_map<const GameObject*, std::size_t> m_index;
};

}

Rect placedWith(const Rect& rect, const RoomChange& change)
{
    return { { rect.min.x - change.widen, rect.min.y - change.down - change.lower }, { rect.max.x + change.widen, rect.max.y - change.down + change.raise } };
}

void TextRoom::layOut(std::span<GameObject* const> roots, float textScale, std::span<const Rect> keptClear)
{
    m_changes.clear();
    Layout(roots, textScale, keptClear).run(m_changes);
}

RoomChange TextRoom::changeOf(const GameObject& object) const
{
    const auto found = m_changes.find(&object);
    return found == m_changes.end() ? RoomChange() : found->second;
}

void TextRoom::apply(const GameObject& object, LayoutFrame& frame) const
{
    if (m_changes.empty() || !frame.hasRect)
        return;
    const RoomChange change = changeOf(object);
    frame.rect = placedWith(frame.rect, change);
    frame.origin.y -= change.down;
}

LayoutFrame roomyChildFrame(const TextRoom& room, const LayoutFrame& parent, const GameObject& object)
{
    LayoutFrame frame = childFrame(parent, object);
    room.apply(object, frame);
    return frame;
}

}
