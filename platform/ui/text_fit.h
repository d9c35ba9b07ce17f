#pragma once

#include "platform/core/vector.h"

#include <string_view>

namespace sidethink {

// How large a label is set when the player asks for larger text: its size times the
// text-size factor (1 to 2, the browser's text-size setting or the window's flag),
// as far as its words still fit its box when wrapped, and never smaller than the
// content's own size. Widths are the game's fonts' widest, so the host's own line
// breaking never takes more lines than this allows.
inline constexpr float kLargestTextScale = 2.0f;
inline constexpr float kLineHeight = 1.2f; // in font sizes, as the hosts set lines

float fittedFontSize(std::string_view text, float fontSize, float textScale, Vec2 box, bool bold, bool wrap);

// The height the text takes at a size, wrapped into `width` (one line when `wrap`
// is off), and the width of its widest line.
Vec2 estimatedTextExtent(std::string_view text, float fontSize, float width, bool bold, bool wrap);

}
