#include "hosts/headless/scene_printer.h"

#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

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
