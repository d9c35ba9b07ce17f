#pragma once

#include "platform/access/keyboard_focus.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace sidethink {
struct AccessView;
}

namespace sidethink::headless {

// A key as a script names it: Tab, Shift+Tab, Enter, Space, Escape, Up, Down,
// Left, Right or S.
struct ScriptKey {
    AccessKey key;
    KeyModifiers modifiers = KeyModifiers::None;
};
std::optional<ScriptKey> parseScriptKey(std::string_view word);
inline constexpr std::string_view kScriptKeyNames = "Tab, Shift+Tab, Enter, Space, Escape, Up, Down, Left, Right or S";

// `print access`: the screen in words, as a screen reader has it, a line each:
// the scene, question, hint and points, then the controls in reading order
// ("[button] Hint 25", marked "focused", "carried", "covered", "disabled" or
// "way out"), then the other texts.
void printAccess(const AccessView& view, std::ostream& out);

// The focused control's label, or "nothing".
std::string focusedLabel(const AccessView& view);

}
