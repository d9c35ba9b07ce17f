#pragma once

#include "platform/access/access_view.h"
#include "platform/ui/draw_list.h"

#include <optional>
#include <vector>

namespace sidethink {

class StandInFinger;

// The keys the game is played with when there is no finger.
enum class AccessKey { Tab, Enter, Space, Escape, Up, Down, Left, Right, S };
enum class KeyModifiers { None, Shift };
// Whether the game used a key; an Escape it did not use is the host's (quit).
enum class KeyOutcome { Used, Unused };

// The keyboard's focus over the controls of the last frame's view:
//   Tab and Shift+Tab  the next and the previous control in reading order, round
//                      and round; controls something covers are passed over;
//   the arrows         the nearest control that way, by their centres;
//   Enter, Space       a tap on the focused control (while a solved level is held,
//                      a tap on the screen, which ends the hold); on a Draggable, it is picked
//                      up and the focus goes on over the places it may go (every
//                      other control), where Enter drops it, and on itself puts it back;
//   Escape             puts back what is carried, else presses the topmost way out
//                      a tap reaches (WayOut), else is left to the host;
//   S                  shakes.
// A focused control that has gone takes the focus with it.
class KeyboardFocus {
public:
    KeyOutcome press(AccessKey key, KeyModifiers modifiers, AccessView& view, StandInFinger& finger);

    // At the draw step, with the new view: the focus follows its control.
    void follow(AccessView& view, const StandInFinger& finger);
    // The ring round the focused control, over everything: a dark band with a
    // light one inside it, so it shows on any colour.
    void appendRing(const AccessView& view, std::vector<DrawCommand>& out) const;

private:
    void moveInOrder(const AccessView& view, int step);
    void moveToward(const AccessView& view, Vec2 direction);
    bool canFocus(const AccessView& view, const AccessControl& control) const;

    std::optional<ObjectId> m_focus;
};

}
