#include "platform/ui/draw_snapshot.h"

namespace sidethink {

namespace {

std::size_t textSize(const DrawCommand& command) { return command.spriteName.size() + command.emoji.size() + command.text.size(); }

}

void DrawSnapshot::take(std::span<const DrawCommand> commands, std::span<const ClipInPicture> clips)
{
    clear();
    m_clips.assign(clips.begin(), clips.end());
    std::size_t total = 0;
    for (const DrawCommand& command : commands)
        total += textSize(command);
    // Reserved in full first, so the views taken below stay where they point.
    m_texts.reserve(total);
    const auto own = [this](std::string_view text) {
        const std::size_t start = m_texts.size();
        m_texts.append(text);
        return std::string_view(m_texts).substr(start, text.size());
    };
    m_commands.reserve(commands.size());
    for (const DrawCommand& command : commands) {
        DrawCommand& copy = m_commands.emplace_back(command);
        copy.object = nullptr;
        copy.spriteName = own(command.spriteName);
        copy.emoji = own(command.emoji);
        copy.text = own(command.text);
        if (copy.clip >= 0 && std::size_t(copy.clip) >= m_clips.size())
            copy.clip = -1;
    }
}

void DrawSnapshot::clear()
{
    m_commands.clear();
    m_clips.clear();
    m_texts.clear();
}

}
