#include "hosts/headless/scene_printer.h"

#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_frame.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <vector>

#include <ostream>

namespace sidethink::headless {

static void printObject(const GameObject& object, int depth, std::ostream& out)
{
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.name();
    if (!object.activeSelf())
        out << " (off)";
    if (!object.tag().empty())
        out << " #" << object.tag();
    if (!object.components().empty()) {
        out << " [";
        for (std::size_t i = 0; i < object.components().size(); ++i) {
            const Component& component = *object.components()[i];
            out << (i ? ", " : "") << component.typeName();
            if (auto* label = dynamic_cast<const Text*>(&component))
                out << " \"" << label->text << "\"";
            if (auto* image = dynamic_cast<const Image*>(&component); image && image->fillAmount() < 1)
                out << " fill " << image->fillAmount();
        }
        out << "]";
    }
    out << "\n";
    for (const GameObject* child : object.children())
        printObject(*child, depth + 1, out);
}

void printTree(const World& world, const std::string& sceneName, std::ostream& out)
{
    out << "scene \"" << sceneName << "\"\n";
    for (const GameObject* root : world.roots())
        printObject(*root, 1, out);
}

namespace {

struct SeenItem {
    Vec2 centre;
    std::string shown;
};

void collectSeen(const GameObject& object, std::vector<SeenItem>& seen)
{
    if (!object.activeSelf())
        return;
    const Text* label = object.component<Text>();
    const Image* image = object.component<Image>();
    constexpr std::string_view kEmoji = "emoji:";
    const bool emoji = image && image->sprite.starts_with(kEmoji);
    if ((label && !label->text.empty()) || emoji) {
        if (const LayoutFrame frame = frameOf(object); frame.hasRect) {
            if (emoji)
                seen.push_back({ frame.rect.centre(), image->sprite.substr(kEmoji.size()) });
            if (label && !label->text.empty())
                seen.push_back({ frame.rect.centre(), "\"" + label->text + "\"" });
        }
    }
    for (const GameObject* child : object.children())
        collectSeen(*child, seen);
}

}

void printScreen(const World& world, const std::string& sceneName, std::int32_t points, std::ostream& out)
{
    out << "scene \"" << sceneName << "\", " << points << " points\n";
    std::vector<SeenItem> seen;
    for (const GameObject* root : world.roots())
        collectSeen(*root, seen);
    // Top of the screen first (its origin is at the bottom), then left to right;
    // things whose centres lie this close in height read as one row.
    constexpr float kRowHeight = 60;
    std::stable_sort(seen.begin(), seen.end(), [](const SeenItem& a, const SeenItem& b) { return a.centre.y > b.centre.y; });
    for (std::size_t first = 0; first < seen.size();) {
        std::size_t end = first;
        while (end < seen.size() && seen[first].centre.y - seen[end].centre.y < kRowHeight)
            ++end;
        std::stable_sort(seen.begin() + static_cast<std::ptrdiff_t>(first), seen.begin() + static_cast<std::ptrdiff_t>(end),
            [](const SeenItem& a, const SeenItem& b) { return a.centre.x < b.centre.x; });
        out << " ";
        for (std::size_t i = first; i < end; ++i)
            out << " " << seen[i].shown;
        out << "\n";
        first = end;
    }
}

std::string logSince(const Log& log, std::size_t first)
{
    std::string lines;
    for (std::size_t number = first; number < log.lineCount(); ++number)
        if (const std::string* line = log.line(number))
            lines += "    " + std::to_string(number + 1) + ": " + *line + "\n";
    if (lines.empty())
        lines = "    (nothing)\n";
    return lines;
}

}
