#pragma once

#include "platform/core/result.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace sidethink::desktop {

// The emoji sheet of the vector emoji package: one SVG document that holds every
// emoji as an <svg> element of its own, its id the emoji's code points
// ("1F590-FE0F"). Only read as text: nothing in it is run or followed.
class EmojiSheet {
public:
    explicit EmojiSheet(std::string text);

    // How many drawings the sheet holds.
    std::size_t size() const { return m_drawings.size(); }

    // The drawing whose id has the key `key` (emojiArtKey), as an SVG document of
    // its own; or why there is none: no such drawing, or one that needs parts of
    // the sheet outside itself.
    Result<std::string> drawing(std::string_view key) const;

private:
    struct Span {
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    std::string m_text;
    std::map<std::string, Span, std::less<>> m_drawings;
};

}
