#pragma once

#include <string>
#include <string_view>

namespace sidethink {

// What an Image's sprite name asks for. Content names a colour emoji as
// "emoji:🍎" and the shapes drawn by code as "shape:rect", "shape:rounded",
// "shape:circle" or "shape:line"; no name at all is a plain coloured rectangle.
enum class SpriteKind { Plain, Emoji, Rounded, Circle, Line, Unknown };

struct SpriteName {
    SpriteKind kind = SpriteKind::Plain;
    std::string_view emoji; // the emoji's characters, for SpriteKind::Emoji
};

SpriteName parseSpriteName(std::string_view name);

// Why content may not name this sprite, or an empty text when it may. Whether a
// host's font holds an emoji is the host's to say.
std::string spriteNameProblem(std::string_view name);

}
