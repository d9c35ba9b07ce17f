#include "platform/access/control_finder.h"

#include "platform/access/access_label.h"
#include "platform/input/hit_test.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_frame.h"
#include "platform/ui/placed_objects.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <array>
#include <optional>

namespace sidethink {

namespace {

std::size_t characters(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The texts shown on a control, leaving out those of the controls inside it (the
// picture in a cell).
void collectTexts(KindsOfObjects& kinds, const GameObject& object, std::string& out)
{
    if (!object.activeSelf())
        return;
    if (const Text* text = object.ui().text; text && !text->text.empty()) {
        if (!out.empty())
            out += ' ';
        out += text->text;
    }
    for (const GameObject* child : object.children())
        if (!kinds.of(*child).takesInput())
            collectTexts(kinds, *child, out);
}

const GameObject* findInside(const GameObject& object, std::string_view name)
{
    if (object.name() == name)
        return &object;
    for (const GameObject* child : object.children())
        if (const GameObject* found = findInside(*child, name))
            return found;
    return nullptr;
}

std::string_view firstText(const GameObject& object)
{
    if (const Text* text = object.ui().text; text && !text->text.empty())
        return text->text;
    for (const GameObject* child : object.children())
        if (const std::string_view found = firstText(*child); !found.empty())
            return found;
    return {};
}

// The first label of the object or of anything under it, switched on or not.
const Text* textInside(const GameObject& object)
{
    if (const Text* text = object.ui().text)
        return text;
    for (const GameObject* child : object.children())
        if (const Text* found = textInside(*child))
            return found;
    return nullptr;
}

// A sign on its own ("+", "−") shows what a button does to a number, but said aloud
// it is no name for the button.
bool isBareSign(std::string_view text)
{
    static constexpr std::string_view kSigns[] { "+", "-", "\u2212", "\u00d7", "\u00f7", "=" };
    return std::find(std::begin(kSigns), std::end(kSigns), text) != std::end(kSigns);
}

// The words it is given (AccessLabel), else what the control shows in words (the
// points card says what its number is), else its name less " Button".
void labelOf(KindsOfObjects& kinds, const GameObject& object, std::string_view pointsName, std::string& label)
{
    label.clear();
    if (const AccessLabel* given = kinds.of(object).label; given && !given->text.empty()) {
        label.assign(given->text);
        return;
    }
    if (const GameObject* points = findInside(object, pointsName)) {
        label.append(firstText(*points)).append(" points");
        return;
    }
    collectTexts(kinds, object, label);
    if (!label.empty() && !isBareSign(label))
        return;
    constexpr std::string_view kSuffix = " Button";
    std::string_view name = object.name();
    if (name.ends_with(kSuffix))
        name.remove_suffix(kSuffix.size());
    label.assign(name);
}

bool isEmojiPicture(const GameObject& object)
{
    const Image* image = object.ui().image;
    return image && image->sprite.starts_with("emoji:");
}

bool showsEmojiPicture(KindsOfObjects& kinds, const GameObject& object)
{
    return isEmojiPicture(object) || std::any_of(object.children().begin(), object.children().end(), [&](const GameObject* child) {
        return child->activeSelf() && !kinds.of(*child).takesInput() && showsEmojiPicture(kinds, *child);
    });
}

// A button that shows a picture among pictures that are no buttons (those that
// only wobble): a card of the puzzle, not one of the screen's buttons.
bool isPictureAmongPictures(KindsOfObjects& kinds, const GameObject& object)
{
    if (!showsEmojiPicture(kinds, object) || !object.parent())
        return false;
    return std::any_of(object.parent()->children().begin(), object.parent()->children().end(), [&](const GameObject* sibling) {
        const ObjectKinds its = kinds.of(*sibling);
        return sibling != &object && !its.button && (its.pointerDown || showsEmojiPicture(kinds, *sibling));
    });
}

Vec2 sizeOf(const GameObject& object)
{
    return object.ui().rect ? object.ui().rect->size() : Vec2 {};
}

// A keypad's key: a button of one character among buttons of its size that are all
// of one character (the cards of a puzzle that bear numbers of any length are not).
bool isKey(KindsOfObjects& kinds, const GameObject& object, std::string_view label)
{
    if (characters(label) != 1)
        return false;
    const GameObject* parent = object.parent();
    if (!parent)
        return true;
    const Vec2 size = sizeOf(object);
    for (const GameObject* sibling : parent->children()) {
        const Text* text = textInside(*sibling);
        if (kinds.of(*sibling).button && sizeOf(*sibling) == size && (!text || characters(text->text) != 1))
            return false;
    }
    return true;
}

std::optional<ControlRole> roleOf(KindsOfObjects& kinds, const GameObject& object, bool insideControl, std::string_view label)
{
    const ObjectKinds its = kinds.of(object);
    if (its.button) {
        // A picture of the puzzle that is a button, such as the answer among
        // pictures that only wobble, is a picture like the rest: its kind must not
        // give it away.
        if (isPictureAmongPictures(kinds, object))
            return ControlRole::Picture;
        return isKey(kinds, object, label) ? ControlRole::Key : ControlRole::Button;
    }
    if (its.drag)
        return ControlRole::Draggable;
    if (its.drop)
        return ControlRole::DropPlace;
    if (its.pointerDown)
        return ControlRole::Picture;
    if (!insideControl && isEmojiPicture(object) && !its.decoration)
        return ControlRole::Picture;
    return std::nullopt;
}

bool catchesAnything(const GameObject& object)
{
    if (!object.activeSelf())
        return false;
    const UiParts& ui = object.ui();
    if ((ui.image && ui.image->raycastTarget) || (ui.text && ui.text->raycastTarget))
        return true;
    return std::any_of(object.children().begin(), object.children().end(), [](const GameObject* child) { return catchesAnything(*child); });
}

// A stable sort that needs no buffer: a screen holds a few dozen items at most, and
// a frame should not allocate.
template<typename Item, typename Before>
void insertionSort(typename std::vector<Item>::iterator first, typename std::vector<Item>::iterator last, Before before)
{
    for (auto it = first; it != last; ++it)
        for (auto back = it; back != first && before(*back, *(back - 1)); --back)
            std::iter_swap(back, back - 1);
}

// Rows from the top of the screen (y up), each left to right.
template<typename Item>
void putInReadingOrder(std::vector<Item>& items)
{
    insertionSort<Item>(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.rect.centre().y > b.rect.centre().y; });
    for (std::size_t start = 0; start < items.size();) {
        const Rect& first = items[start].rect;
        std::size_t end = start + 1;
        while (end < items.size() && items[end].rect.centre().y >= first.min.y)
            ++end;
        insertionSort<Item>(items.begin() + std::ptrdiff_t(start), items.begin() + std::ptrdiff_t(end), [](const Item& a, const Item& b) { return a.rect.centre().x < b.rect.centre().x; });
        start = end;
    }
}

// The next item of a list filled afresh each frame, reusing what the last frame
// left there (a label's storage with it).
template<typename Item>
Item& nextOf(std::vector<Item>& items, std::size_t& used)
{
    if (used == items.size())
        items.emplace_back();
    return items[used++];
}

}

ControlPlace placeOf(const World& world, const GameObject& object, CanvasOrder& order)
{
    return placeWhere(world, object, order, [](const GameObject*) { return false; });
}

struct ControlFinder::Walk {
    const AccessNames& names;
    AccessView& view;
    std::uint32_t drawn = 0;
    std::uint32_t layer = 0;
    std::size_t controls = 0;
    std::size_t texts = 0;
};

void ControlFinder::find(const World& world, const AccessNames& names, std::optional<ObjectId> carried, AccessView& view)
{
    view.question.clear();
    view.hint.clear();
    view.points.clear();
    view.questionRect = view.hintRect = view.pointsRect = {};
    view.wayOut.reset();
    std::fill(m_drawIndex.begin(), m_drawIndex.end(), kNotDrawn);
    m_controlObjects.clear();
    m_wayOuts.clear();

    m_kinds.follow(world);
    Walk walk { names, view };
    for (const GameObject* layer : m_order.bottomFirst(world)) {
        const CanvasOrder::Start start = CanvasOrder::startOf(*layer);
        visit(*layer, start.parentFrame, start.alpha, false, walk);
        ++walk.layer;
    }
    view.controls.resize(walk.controls);
    view.texts.resize(walk.texts);

    for (std::size_t i = 0; i < view.controls.size(); ++i) {
        const GameObject& object = *m_controlObjects[i];
        // A picture that lets taps through reaches what lies beneath it, which is
        // what a finger on it reaches too: it is covered only by what lies over it.
        const bool passesTaps = !catchesAnything(object);
        const auto beneath = [&](const GameObject* hit) { return passesTaps && drawnBelow(hit, object); };
        const ControlPlace place = placeWhere(world, object, m_hitOrder, beneath);
        view.controls[i].tapPoint = place.point;
        view.controls[i].covered = !place.reachable && view.controls[i].id != carried;
    }
    // The box on top is the one to close: the way out in the topmost layer that a
    // tap reaches, the first of them drawn when it has several ("Back to the level"
    // before the bar's way to the start).
    const WayOutFound* best = nullptr;
    for (const WayOutFound& found : m_wayOuts)
        if (!view.controls[found.control].covered && (!best || found.layer > best->layer))
            best = &found;
    if (best)
        view.wayOut = view.controls[best->control].id;
    putInReadingOrder(view.controls);
    putInReadingOrder(view.texts);
}

std::uint32_t ControlFinder::drawIndexOf(const GameObject& object) const
{
    const std::uint32_t slot = object.id().index;
    return slot < m_drawIndex.size() ? m_drawIndex[slot] : kNotDrawn;
}

bool ControlFinder::drawnBelow(const GameObject* hit, const GameObject& object) const
{
    if (!hit)
        return true;
    const std::uint32_t hitIndex = drawIndexOf(*hit);
    const std::uint32_t objectIndex = drawIndexOf(object);
    return hitIndex != kNotDrawn && objectIndex != kNotDrawn && hitIndex < objectIndex;
}

void ControlFinder::visit(const GameObject& object, const LayoutFrame& parentFrame, float alpha, bool insideControl, Walk& walk)
{
    if (!object.activeSelf())
        return;
    const UiParts& ui = object.ui();
    if (ui.group)
        alpha *= std::clamp(ui.group->alpha, 0.0f, 1.0f);
    if (alpha <= 0)
        return;
    const LayoutFrame frame = childFrame(parentFrame, object);
    const std::uint32_t slot = object.id().index;
    if (slot >= m_drawIndex.size())
        m_drawIndex.resize(slot + 1, kNotDrawn);
    m_drawIndex[slot] = walk.drawn++;

    const ObjectKinds kinds = m_kinds.of(object);
    const Button* button = kinds.button;
    std::optional<ControlRole> role;
    if (frame.hasRect && (kinds.takesInput() || (!insideControl && isEmojiPicture(object)))) {
        labelOf(m_kinds, object, walk.names.points, m_label);
        role = roleOf(m_kinds, object, insideControl, m_label);
    }
    if (role) {
        const bool wayOut = kinds.wayOut;
        if (wayOut)
            m_wayOuts.push_back({ walk.layer, walk.controls });
        AccessControl& control = nextOf(walk.view.controls, walk.controls);
        control.id = object.id();
        control.role = *role;
        control.label.assign(m_label);
        control.rect = frame.rect;
        control.tapPoint = {};
        control.enabled = !button || button->interactable;
        control.covered = false;
        control.wayOut = wayOut;
        m_controlObjects.push_back(&object);
    }

    const std::string& name = object.name();
    if (name == walk.names.points) {
        walk.view.points.assign(firstText(object));
        walk.view.pointsRect = frame.rect;
    } else if (insideControl || role) {
        // a control's own texts are its label
    } else if (name == walk.names.question && walk.view.question.empty()) {
        walk.view.question.assign(firstText(object));
        walk.view.questionRect = frame.rect;
    } else if (name == walk.names.hint && walk.view.hint.empty()) {
        walk.view.hint.assign(firstText(object));
        walk.view.hintRect = frame.rect;
    } else if (ui.text && frame.hasRect && !ui.text->text.empty() && ui.text->color.a > 0) {
        AccessText& text = nextOf(walk.view.texts, walk.texts);
        text.id = object.id();
        text.text.assign(ui.text->text);
        text.rect = frame.rect;
    }

    for (const GameObject* child : object.children())
        if (!Canvas::startsNestedLayer(*child)) // walked in its own layer's turn
            visit(*child, frame, alpha, insideControl || role.has_value(), walk);
}

}
