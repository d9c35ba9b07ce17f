#include "hosts/headless/scene_printer.h"

#include "platform/feel/draw_layers.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_frame.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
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

// What a command shows in words: a label's text, quoted, or an emoji picture's
// emoji, a still mark's name in brackets; nothing for plain pictures and the
// feedback's other shapes.
void addSeen(const DrawCommand& command, std::vector<SeenItem>& seen)
{
    if (command.kind == DrawCommand::Kind::Label)
        seen.push_back({ command.rect.centre(), "\"" + std::string(command.text) + "\"" });
    else if (command.kind == DrawCommand::Kind::Picture && command.sprite == SpriteKind::Emoji)
        seen.push_back({ command.rect.centre(), std::string(command.emoji) });
    else if (!command.mark.empty())
        seen.push_back({ command.rect.centre(), "[" + std::string(command.mark) + "]" });
}

// Top of the screen first (its origin is at the bottom), then left to right;
// things whose centres lie this close in height read as one row.
void printRows(std::vector<SeenItem>& seen, const std::string& indent, std::ostream& out)
{
    constexpr float kRowHeight = 60;
    std::stable_sort(seen.begin(), seen.end(), [](const SeenItem& a, const SeenItem& b) { return a.centre.y > b.centre.y; });
    for (std::size_t first = 0; first < seen.size();) {
        std::size_t end = first;
        while (end < seen.size() && seen[first].centre.y - seen[end].centre.y < kRowHeight)
            ++end;
        std::stable_sort(seen.begin() + static_cast<std::ptrdiff_t>(first), seen.begin() + static_cast<std::ptrdiff_t>(end),
            [](const SeenItem& a, const SeenItem& b) { return a.centre.x < b.centre.x; });
        out << indent;
        for (std::size_t i = first; i < end; ++i)
            out << " " << seen[i].shown;
        out << "\n";
        first = end;
    }
}

}

void printScreen(std::span<const DrawCommand> commands, const std::string& sceneName, std::int32_t points, std::ostream& out)
{
    out << "scene \"" << sceneName << "\", " << points << " points\n";
    std::vector<SeenItem> scene;
    std::vector<SeenItem> over;
    float overAlpha = 0;
    walkLayers(
        commands, [&](const DrawCommand& command) { addSeen(command, scene); },
        [&](const DrawCommand& begin, std::span<const DrawCommand> inside) {
            // A layer is a whole screen's picture: at full strength nothing below it shows.
            if (begin.color.a >= 1)
                scene.clear();
            over.clear();
            overAlpha = begin.color.a;
            for (const DrawCommand& command : inside)
                addSeen(command, over);
        });
    printRows(scene, " ", out);
    if (overAlpha <= 0)
        return;
    if (overAlpha >= 1)
        out << "  the last screen, held:\n";
    else
        out << "  the last screen, fading out (" << std::lround(overAlpha * 100) << "%):\n";
    printRows(over, "   ", out);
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
