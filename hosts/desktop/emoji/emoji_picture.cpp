#include "hosts/desktop/emoji/emoji_picture.h"

#include "hosts/desktop/text/code_points.h"
#include "hosts/desktop/text/glyph_run.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace sidethink::desktop {

namespace {

struct EmojiGlyph {
    FT_UInt index = 0;
    GlyphBox box;
    FT_Pos penX = 0;
};

// Where each glyph of the emoji goes and the picture's size, from the glyphs'
// measures; nothing when the font lacks one of them.
struct EmojiLayout {
    std::vector<EmojiGlyph> glyphs;
    LineExtent extent { 0 };
    int ascent = 0;
};

std::optional<EmojiLayout> layOutEmoji(FT_Face face, std::string_view emoji)
{
    const std::optional<std::vector<char32_t>> points = decodeUtf8(emoji);
    if (!points)
        return std::nullopt;
    const std::vector<char32_t> glyphPoints = emojiGlyphCodePoints(*points);
    if (glyphPoints.empty())
        return std::nullopt;
    const LineMetrics metrics = lineMetrics(face);
    EmojiLayout layout { {}, LineExtent(metrics.height), metrics.ascent };
    FT_Pos pen = 0;
    for (char32_t point : glyphPoints) {
        const FT_UInt index = FT_Get_Char_Index(face, point);
        // The strike's measures come with its glyphs, read without decoding their images.
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_COLOR | FT_LOAD_BITMAP_METRICS_ONLY) != 0)
            return std::nullopt;
        const GlyphBox box = boxOfLoadedGlyph(face->glyph);
        layout.glyphs.push_back({ index, box, pen });
        layout.extent.include(box, pen, metrics.ascent);
        pen += box.advance;
    }
    layout.extent.includePen(pen);
    return layout;
}

// Lays a decoded glyph's premultiplied BGRA over the premultiplied picture so far.
bool paint(std::vector<std::uint8_t>& premultiplied, int width, int height, FT_GlyphSlot slot, GlyphSpot spot)
{
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || bitmap.pitch < 0)
        return false;
    for (int row = std::max(0, -spot.y); row < static_cast<int>(bitmap.rows) && spot.y + row < height; ++row) {
        const std::uint8_t* from = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::uint8_t* to = premultiplied.data() + (static_cast<std::ptrdiff_t>(spot.y + row) * width) * 4;
        for (int column = std::max(0, -spot.x); column < static_cast<int>(bitmap.width) && spot.x + column < width; ++column) {
            const std::uint8_t* source = from + column * 4;
            std::uint8_t* target = to + (spot.x + column) * 4;
            const unsigned keep = 255u - source[3];
            for (int channel = 0; channel < 4; ++channel)
                target[channel] = static_cast<std::uint8_t>(source[channel] + (target[channel] * keep + 127) / 255);
        }
    }
    return true;
}

std::uint32_t straightArgb(const std::uint8_t* bgra)
{
    const unsigned alpha = bgra[3];
    if (alpha == 0)
        return 0;
    auto unpremultiply = [alpha](unsigned channel) { return std::min(255u, (channel * 255 + alpha / 2) / alpha); };
    return (alpha << 24) | (unpremultiply(bgra[2]) << 16) | (unpremultiply(bgra[1]) << 8) | unpremultiply(bgra[0]);
}

}

std::optional<TextSize> emojiPictureSize(FT_Face emojiFont, std::string_view emoji)
{
    const std::optional<EmojiLayout> layout = layOutEmoji(emojiFont, emoji);
    if (!layout)
        return std::nullopt;
    return TextSize { layout->extent.width(), layout->extent.height() };
}

SurfacePtr renderEmoji(FT_Face emojiFont, std::string_view emoji)
{
    const std::optional<EmojiLayout> layout = layOutEmoji(emojiFont, emoji);
    if (!layout)
        return nullptr;
    const int width = layout->extent.width();
    const int height = layout->extent.height();
    if (width < 1 || height < 1)
        return nullptr;
    std::vector<std::uint8_t> premultiplied(static_cast<std::size_t>(width) * height * 4, 0);
    for (const EmojiGlyph& glyph : layout->glyphs) {
        if (FT_Load_Glyph(emojiFont, glyph.index, FT_LOAD_COLOR) != 0)
            return nullptr;
        const GlyphSpot spot = spotOf(boxOfLoadedGlyph(emojiFont->glyph), glyph.penX, layout->ascent);
        if (!paint(premultiplied, width, height, emojiFont->glyph, { spot.x - layout->extent.minX(), spot.y - layout->extent.minY() }))
            return nullptr;
    }
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!picture)
        return nullptr;
    for (int row = 0; row < height; ++row) {
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(picture->pixels) + static_cast<std::ptrdiff_t>(row) * picture->pitch);
        const std::uint8_t* from = premultiplied.data() + static_cast<std::ptrdiff_t>(row) * width * 4;
        for (int column = 0; column < width; ++column)
            to[column] = straightArgb(from + column * 4);
    }
    return picture;
}

std::optional<std::string> emojiProblem(FT_Face emojiFont, std::string_view emoji)
{
    const auto points = decodeUtf8(emoji);
    if (!points)
        return "it is not valid UTF-8";
    const std::vector<char32_t> glyphs = emojiGlyphCodePoints(*points);
    if (glyphs.empty())
        return "it names no character";
    for (char32_t point : glyphs)
        if (FT_Get_Char_Index(emojiFont, point) == 0)
            return "the emoji font has no glyph for " + codePointName(point);
    return std::nullopt;
}

}
