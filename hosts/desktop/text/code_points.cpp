#include "hosts/desktop/text/code_points.h"

#include <array>
#include <cstdio>

namespace sidethink::desktop {

namespace {

bool steersOnly(char32_t c)
{
    return c == 0x200D                   // zero-width joiner
        || c == 0xFE0E || c == 0xFE0F    // text and emoji presentation
        || (c >= 0xE0020 && c <= 0xE007F); // tags of subdivision flags
}

}

std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text)
{
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return std::nullopt;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2)
                return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        constexpr std::array<char32_t, 5> kSmallest { 0, 0, 0x80, 0x800, 0x10000 };
        if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return std::nullopt;
        points.push_back(point);
        i += length;
    }
    return points;
}

std::vector<char32_t> emojiGlyphCodePoints(const std::vector<char32_t>& sequence)
{
    std::vector<char32_t> glyphs;
    for (char32_t c : sequence)
        if (!steersOnly(c))
            glyphs.push_back(c);
    return glyphs;
}

std::string codePointName(char32_t codePoint)
{
    std::array<char, 16> text {};
    std::snprintf(text.data(), text.size(), "U+%04X", static_cast<unsigned>(codePoint));
    return text.data();
}

}
