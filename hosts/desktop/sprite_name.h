#pragma once

#include <string_view>

namespace sidethink::desktop {

// What an Image's sprite name asks for. Content names a colour emoji as
// "emoji:🍎" and the shapes drawn by code as "shape:rect", "shape:rounded",
// "shape:circle" or "shape:line"; no name at all is a plain coloured rectangle.
enum class SpriteKind { Plain, Emoji, Rounded, Circle, Line, Unknown };

struct SpriteName {
    SpriteKind kind = SpriteKind::Plain;
    std::string_view emoji; // the emoji's characters, for SpriteKind::Emoji
};

SpriteName parseSpriteName(std::string_view name);

}
