#include "hosts/headless/access_commands.h"

#include "platform/access/access_view.h"

#include <array>
#include <ostream>
#include <utility>

namespace sidethink::headless {

std::optional<ScriptKey> parseScriptKey(std::string_view word)
{
    static constexpr std::array<std::pair<std::string_view, ScriptKey>, 10> kKeys { {
        { "Tab", { AccessKey::Tab } },
        { "Shift+Tab", { AccessKey::Tab, KeyModifiers::Shift } },
        { "Enter", { AccessKey::Enter } },
        { "Space", { AccessKey::Space } },
        { "Escape", { AccessKey::Escape } },
        { "Up", { AccessKey::Up } },
        { "Down", { AccessKey::Down } },
        { "Left", { AccessKey::Left } },
        { "Right", { AccessKey::Right } },
        { "S", { AccessKey::S } },
    } };
    for (const auto& [name, key] : kKeys)
        if (name == word)
            return key;
    return std::nullopt;
}

std::string focusedLabel(const AccessView& view)
{
    const AccessControl* focused = view.focus ? view.control(*view.focus) : nullptr;
    return focused ? focused->label : "nothing";
}

void printAccess(const AccessView& view, std::ostream& out)
{
    out << "scene: " << view.scene << "\n";
    if (!view.question.empty())
        out << "question: " << view.question << "\n";
    if (!view.hint.empty())
        out << "hint: " << view.hint << "\n";
    if (!view.points.empty())
        out << "points: " << view.points << "\n";
    if (view.listensForShake)
        out << "listens for a shake\n";
    if (view.holding)
        out << "holding the solved level\n";
    for (const AccessControl& control : view.controls) {
        out << "[" << roleName(control.role) << "] " << control.label;
        if (view.focus && *view.focus == control.id)
            out << " (focused)";
        if (view.carried && *view.carried == control.id)
            out << " (carried)";
        if (control.covered)
            out << " (covered)";
        if (!control.enabled)
            out << " (disabled)";
        if (control.wayOut)
            out << " (way out)";
        out << "\n";
    }
    for (const AccessText& text : view.texts)
        out << "text: " << text.text << "\n";
}

}
