#include "platform/ui/text_fit.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace sidethink {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// A character's advance in font sizes, rounded up from the game's fonts: a plain
// Latin letter, a capital, a digit, a space, or anything else (an emoji, a sign),
// taken as a full square and a little over.
float advanceOf(unsigned char lead, bool bold)
{
    const float heavier = bold ? 0.08f : 0.0f;
    if (lead == ' ')
        return 0.34f;
    if (lead >= 0x80)
        return 1.25f;
    if (lead == 'm' || lead == 'w' || lead == 'M' || lead == 'W')
        return 0.95f + heavier;
    if (lead >= 'A' && lead <= 'Z')
        return 0.74f + heavier;
    if (lead >= '0' && lead <= '9')
        return 0.66f + heavier;
    if (lead >= 'a' && lead <= 'z')
        return 0.6f + heavier;
    // The signs as wide as a digit or wider: a price's plus, an equals sign.
    if (std::string_view("+=<>~#%&@").find(static_cast<char>(lead)) != std::string_view::npos)
        return 0.84f + heavier;
    return 0.5f + heavier;
}

// The width of a run of text, in font sizes.
float widthOf(std::string_view text, bool bold)
{
    float width = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (!isContinuation(byte))
            width += advanceOf(byte, bold);
    }
    return width;
}

}

Vec2 estimatedTextExtent(std::string_view text, float fontSize, float width, bool bold, bool wrap)
{
    const float space = advanceOf(' ', bold) * fontSize;
    int lines = 0;
    float widest = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        float line = -1;
        ++lines;
        std::size_t at = 0;
        while (at < paragraph.size()) {
            const std::size_t wordEnd = std::min(paragraph.find(' ', at), paragraph.size());
            const float word = widthOf(paragraph.substr(at, wordEnd - at), bold) * fontSize;
            if (line < 0) {
                line = word;
            } else if (!wrap || line + space + word <= width) {
                line += space + word;
            } else {
                widest = std::max(widest, line);
                ++lines;
                line = word;
            }
            at = wordEnd + 1;
        }
        widest = std::max(widest, std::max(line, 0.0f));
        start = end + 1;
    }
    return { widest, static_cast<float>(lines) * kLineHeight * fontSize };
}

float fittedFontSize(std::string_view text, float fontSize, float textScale, Vec2 box, bool bold, bool wrap)
{
    const float scale = std::clamp(textScale, 1.0f, kLargestTextScale);
    if (!(scale > 1) || text.empty())
        return fontSize;
    const auto fits = [&](float size) {
        const Vec2 extent = estimatedTextExtent(text, size, box.x, bold, wrap);
        return extent.x <= box.x && extent.y <= box.y;
    };
    const float wanted = fontSize * scale;
    if (fits(wanted))
        return wanted;
    // The largest size between the content's own and the one asked for that fits,
    // found by halving; the content's own when even that does not.
    float low = fontSize;
    float high = wanted;
    for (int step = 0; step < 12; ++step) {
        const float middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

}
