#pragma once

#include "hosts/desktop/system/sdl_handles.h"
#include "hosts/desktop/text/text_picture.h"

#include <optional>
#include <string>
#include <string_view>

namespace sidethink::desktop {

// An emoji's picture from the emoji font's strike, ARGB8888 with straight alpha:
// its glyphs side by side on one line as tall as the font's, each decoded once.
// Null when the font cannot draw it.
SurfacePtr renderEmoji(FT_Face emojiFont, std::string_view emoji);

// The size renderEmoji gives the emoji's picture, from the strike's measures
// alone: no glyph's image is decoded. Nothing when the font cannot draw it.
std::optional<TextSize> emojiPictureSize(FT_Face emojiFont, std::string_view emoji);

// Why the emoji font cannot draw a sequence ("no glyph for U+1F9FF"), or nothing
// when it can.
std::optional<std::string> emojiProblem(FT_Face emojiFont, std::string_view emoji);

}
