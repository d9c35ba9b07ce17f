#include "hosts/desktop/sprite_name.h"

#include <array>

namespace sidethink::desktop {

namespace {

constexpr std::string_view kEmojiPrefix = "emoji:";

constexpr std::array<std::pair<std::string_view, SpriteKind>, 4> kShapes { {
    { "shape:rect", SpriteKind::Plain },
    { "shape:rounded", SpriteKind::Rounded },
    { "shape:circle", SpriteKind::Circle },
    { "shape:line", SpriteKind::Line },
} };

}

SpriteName parseSpriteName(std::string_view name)
{
    if (name.empty())
        return { SpriteKind::Plain, {} };
    if (name.starts_with(kEmojiPrefix) && name.size() > kEmojiPrefix.size())
        return { SpriteKind::Emoji, name.substr(kEmojiPrefix.size()) };
    for (auto& [shape, kind] : kShapes)
        if (name == shape)
            return { kind, {} };
    return { SpriteKind::Unknown, {} };
}

}
