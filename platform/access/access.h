#pragma once

#include "platform/access/access_names.h"
#include "platform/access/access_view.h"
#include "platform/access/announcements.h"
#include "platform/access/control_finder.h"
#include "platform/access/keyboard_focus.h"
#include "platform/access/shown_screen.h"
#include "platform/access/stand_in_finger.h"
#include "platform/ui/draw_list.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sidethink {

class Effects;
class Input;
class World;

// The game for a player who cannot see the screen or touch it: each frame, what
// the screen offers in words (AccessView), and the ways to work it without a
// finger. Every way goes through the same contact a finger makes, so hit-testing,
// the pointer's capture, drags and drops, a covering advert and a held picture
// treat it exactly as they treat a finger.
class Access {
public:
    explicit Access(AccessNames names = {})
        : m_names(std::move(names))
    {
    }

    // Host side. Each is queued and carried out from the next frame's input step
    // on, one after another (see StandInFinger for the frames each takes).
    // A tap on the control; while something is carried, a drop on it.
    void activate(ObjectId control) { m_finger.activate(control); }
    // Picks the control up, as a finger that presses on it and starts a drag.
    void pickUp(ObjectId control) { m_finger.pickUp(control); }
    // Carries what was picked up onto the place and lets go there.
    void dropOn(ObjectId place) { m_finger.dropOn(place); }
    // Lets go of what is carried without dropping it anywhere: a lost press.
    void putBack() { m_finger.putBack(); }
    // A shake, as the accelerometer reads a shaken phone.
    void shake() { m_finger.shake(); }

    // The keyboard, on the view of the last frame (see KeyboardFocus).
    KeyOutcome key(AccessKey key, KeyModifiers modifiers = KeyModifiers::None) { return m_keyboard.press(key, modifiers, view(), m_finger); }

    // Whether the stand-in finger has something asked of it still to carry out.
    bool busy() const { return m_finger.busy(); }

    // The last frame's view; valid until the next draw step. Nothing is made for
    // it until a host first reads it (or presses a key): that first read makes
    // it from the screen as it stands, and every draw step after it brings it up
    // to date: its news, the focus, what listens for a shake and the held level
    // each frame, its controls and texts only when the screen shows something
    // else (see ShownScreen and AccessView::found).
    AccessView& view();
    // Whether a host has read the view, so each draw step makes it.
    bool read() const { return m_read; }

    // Engine side. At the input step, before the input's frame begins: the next
    // steps of what was asked go in as contact events.
    void feedInput(World& world, Input& input) { m_finger.feed(world, input); }
    // At the draw step, with what the frame shows (`shown`, before the focus
    // ring): the view of it, once a host reads it.
    void update(const World& world, const Effects& effects, const Input& input, std::string_view scene, std::span<const DrawCommand> shown);
    // The keyboard's focus ring, drawn over everything else; none when nothing has
    // the focus. Valid until the next call.
    std::span<const DrawCommand> focusRing();

private:
    // What the last draw step looked at, for a first read between frames.
    struct Sources {
        const World* world = nullptr;
        const Effects* effects = nullptr;
        const Input* input = nullptr;
        // The scene manager's own name of the active scene, which stays as it is
        // until the next frame's load: seen, not copied, on a frame nobody reads.
        std::string_view scene;
    };
    // The controls and texts are found anew only when asked, or the screen changed.
    enum class Find { Always, IfShownChanged };
    void make(const Sources& sources, Find find, std::span<const DrawCommand> shown = {});

    AccessNames m_names;
    Sources m_last;
    bool m_read = false;
    ControlFinder m_finder;
    Announcements m_announcements;
    StandInFinger m_finger;
    KeyboardFocus m_keyboard;
    AccessView m_view;
    ShownScreen m_shown;
    std::vector<DrawCommand> m_ring;
};

}
