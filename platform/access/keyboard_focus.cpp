#include "platform/access/keyboard_focus.h"

#include "platform/access/stand_in_finger.h"
#include "platform/ui/placed_objects.h"

#include <cmath>
#include <limits>

namespace sidethink {

namespace {

constexpr Color kRingDark { 0.08f, 0.12f, 0.2f, 1 };
constexpr Color kRingLight { 1, 1, 1, 1 };
constexpr float kRingGap = 10;
constexpr float kDarkWidth = 12;
constexpr float kLightWidth = 5;

// One side of a ring: a bar from one corner to the next.
DrawCommand side(Vec2 from, Vec2 to, float width, Color colour)
{
    const Vec2 along = to - from;
    const float length = std::hypot(along.x, along.y) + width;
    const Vec2 centre = (from + to) * 0.5f;
    DrawCommand bar;
    bar.kind = DrawCommand::Kind::Bar;
    bar.rect = { { centre.x - length / 2, centre.y - width / 2 }, { centre.x + length / 2, centre.y + width / 2 } };
    bar.color = colour;
    bar.angle = std::atan2(along.y, along.x);
    return bar;
}

void appendFrame(Rect rect, float width, Color colour, std::vector<DrawCommand>& out)
{
    const Vec2 a = rect.min, b { rect.max.x, rect.min.y }, c = rect.max, d { rect.min.x, rect.max.y };
    out.push_back(side(a, b, width, colour));
    out.push_back(side(b, c, width, colour));
    out.push_back(side(c, d, width, colour));
    out.push_back(side(d, a, width, colour));
}


}

bool KeyboardFocus::canFocus(const AccessView& view, const AccessControl& control) const
{
    return !control.covered || (view.carried && control.id == *view.carried);
}

KeyOutcome KeyboardFocus::press(AccessKey key, KeyModifiers modifiers, AccessView& view, StandInFinger& finger)
{
    switch (key) {
    case AccessKey::Tab:
        moveInOrder(view, modifiers == KeyModifiers::Shift ? -1 : 1);
        break;
    case AccessKey::Down:
        moveToward(view, { 0, -1 });
        break;
    case AccessKey::Up:
        moveToward(view, { 0, 1 });
        break;
    case AccessKey::Left:
        moveToward(view, { -1, 0 });
        break;
    case AccessKey::Right:
        moveToward(view, { 1, 0 });
        break;
    case AccessKey::Enter:
    case AccessKey::Space: {
        // The held solved level is what the player sees: a tap anywhere ends the hold.
        if (view.holding && !finger.carried()) {
            finger.tapAt(kScreenSize * 0.5f);
            break;
        }
        const AccessControl* focused = m_focus ? view.control(*m_focus) : nullptr;
        if (!focused)
            break;
        if (finger.carried()) {
            if (*finger.carried() == focused->id)
                finger.putBack();
            else
                finger.dropOn(focused->id);
        } else if (focused->role == ControlRole::Draggable) {
            finger.pickUp(focused->id);
        } else {
            finger.activate(focused->id);
        }
        break;
    }
    case AccessKey::Escape: {
        if (finger.carried()) {
            finger.putBack();
            break;
        }
        if (!view.wayOut)
            return KeyOutcome::Unused;
        finger.activate(*view.wayOut);
        break;
    }
    case AccessKey::S:
        finger.shake();
        break;
    }
    view.focus = m_focus;
    view.carried = finger.carried();
    return KeyOutcome::Used;
}

void KeyboardFocus::moveInOrder(const AccessView& view, int step)
{
    const auto count = static_cast<int>(view.controls.size());
    if (count == 0)
        return;
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (m_focus && view.controls[std::size_t(i)].id == *m_focus)
            at = i;
    if (at < 0)
        at = step > 0 ? -1 : count;
    for (int tried = 0; tried < count; ++tried) {
        at = ((at + step) % count + count) % count;
        const AccessControl& control = view.controls[std::size_t(at)];
        if (canFocus(view, control)) {
            m_focus = control.id;
            return;
        }
    }
}

// The nearest control whose centre lies that way (within a wide wedge), counting
// what lies off to the side twice over, so a keypad's arrow goes to the next key
// in the row or column. With nothing that way the focus stays.
void KeyboardFocus::moveToward(const AccessView& view, Vec2 direction)
{
    const AccessControl* from = m_focus ? view.control(*m_focus) : nullptr;
    if (!from) {
        moveInOrder(view, direction.x > 0 || direction.y < 0 ? 1 : -1);
        return;
    }
    const Vec2 start = from->rect.centre();
    const AccessControl* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const AccessControl& control : view.controls) {
        if (control.id == from->id || !canFocus(view, control))
            continue;
        const Vec2 offset = control.rect.centre() - start;
        const float ahead = offset.x * direction.x + offset.y * direction.y;
        if (ahead <= 1)
            continue;
        const float aside = std::abs(offset.x * direction.y - offset.y * direction.x);
        if (aside > 2 * ahead)
            continue; // more off to the side than that way
        const float score = ahead + 2 * aside;
        if (score < bestScore) {
            bestScore = score;
            best = &control;
        }
    }
    if (best)
        m_focus = best->id;
}

void KeyboardFocus::follow(AccessView& view, const StandInFinger& finger)
{
    if (m_focus && !view.control(*m_focus))
        m_focus.reset();
    view.focus = m_focus;
    view.carried = finger.carried();
}

void KeyboardFocus::appendRing(const AccessView& view, std::vector<DrawCommand>& out) const
{
    const AccessControl* focused = m_focus ? view.control(*m_focus) : nullptr;
    if (!focused)
        return;
    const Rect around = grown(focused->rect, kRingGap + kDarkWidth / 2);
    appendFrame(around, kDarkWidth, kRingDark, out);
    appendFrame(grown(around, -(kDarkWidth + kLightWidth) / 2), kLightWidth, kRingLight, out);
}

}
