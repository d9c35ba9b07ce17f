/*
 * Sorts a sprite name into a kind, and builds the content error from that same parse, so the check
 * and the parser cannot disagree on which names are known.
 */
#include "platform/ui/sprite_name.h"

#include <array>
#include <utility>

namespace sidethink {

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
    // A bare "emoji:" falls through to Unknown. The returned view points into the caller's text,
    // which must outlive it.
    if (name.starts_with(kEmojiPrefix) && name.size() > kEmojiPrefix.size())
        return { SpriteKind::Emoji, name.substr(kEmojiPrefix.size()) };
    for (auto& [shape, kind] : kShapes)
        if (name == shape)
            return { kind, {} };
    return { SpriteKind::Unknown, {} };
}

std::string spriteNameProblem(std::string_view name)
{
    if (parseSpriteName(name).kind != SpriteKind::Unknown)
        return {};
    return "unknown sprite \"" + std::string(name) + "\" (sprites are \"emoji:<emoji>\" or shape:rect, shape:rounded, shape:circle, shape:line)";
}

}
