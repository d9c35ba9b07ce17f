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
    DrawSnapshot(const DrawSnapshot& other) { take(other.commands(), other.clips()); }
    DrawSnapshot& operator=(const DrawSnapshot& other)
    {
        if (this != &other)
            take(other.commands(), other.clips());
        return *this;
    }

    // With the clips the commands index (a list built with Clips::Kept), so the
    // picture can be drawn moving on as they would have.
    void take(std::span<const DrawCommand> commands, std::span<const ClipInPicture> clips = {});
    void clear();

    std::span<const DrawCommand> commands() const { return m_commands; }
    std::span<const ClipInPicture> clips() const { return m_clips; }
    bool empty() const { return m_commands.empty(); }

private:
    std::vector<DrawCommand> m_commands;
    std::vector<ClipInPicture> m_clips;
    // Every text of the picture one after another; the commands' views point into it.
    std::string m_texts;
};

}
