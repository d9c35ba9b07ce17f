#pragma once

#include "platform/ui/draw_list.h"

#include <span>
#include <string>
#include <vector>

namespace sidethink {

// A copy of a drawn picture that outlives the objects it was drawn from: its texts
// and sprite names are its own, and it names no object. It reuses its storage.
class DrawSnapshot {
public:
    DrawSnapshot() = default;
    // A copy takes the picture afresh into storage of its own: copied member by
    // member, its views would point into the texts of the one it came from.
    // Moving copies too, as a short text lives inside the string that holds it.
    DrawSnapshot(const DrawSnapshot& other) { take(other.commands()); }
    DrawSnapshot& operator=(const DrawSnapshot& other)
    {
        if (this != &other)
            take(other.commands());
        return *this;
    }

    void take(std::span<const DrawCommand> commands);
    void clear();

    std::span<const DrawCommand> commands() const { return m_commands; }
    bool empty() const { return m_commands.empty(); }

private:
    std::vector<DrawCommand> m_commands;
    // Every text of the picture one after another; the commands' views point into it.
    std::string m_texts;
};

}
