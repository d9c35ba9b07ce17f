#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sidethink::desktop {

// The code points of a UTF-8 text, or nothing when it is not valid UTF-8.
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text);

// The code points of an emoji sequence that must have a glyph of their own: the
// joiners and presentation selectors between them only steer how the font combines them.
std::vector<char32_t> emojiGlyphCodePoints(const std::vector<char32_t>& sequence);

std::string codePointName(char32_t codePoint); // "U+1F34E"

}
