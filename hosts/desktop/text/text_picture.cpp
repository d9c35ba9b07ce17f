#include "hosts/desktop/text/text_picture.h"

#include "hosts/desktop/text/text_layout.h"

#include <algorithm>
#include <cstdint>

namespace sidethink::desktop {

namespace {

// Lays `glyph` over the coverage already in `alpha` (width `width`), clipped to it.
void cover(std::vector<std::uint8_t>& alpha, int width, int height, const RenderedGlyph& glyph, GlyphSpot spot)
{
    const GlyphBox& box = glyph.box;
    for (int row = std::max(0, -spot.y); row < box.rows && spot.y + row < height; ++row) {
        const std::uint8_t* from = glyph.coverage.data() + static_cast<std::ptrdiff_t>(row) * box.width;
        std::uint8_t* to = alpha.data() + static_cast<std::ptrdiff_t>(spot.y + row) * width;
        for (int column = std::max(0, -spot.x); column < box.width && spot.x + column < width; ++column) {
            const unsigned over = from[column];
            const unsigned below = to[spot.x + column];
            to[spot.x + column] = static_cast<std::uint8_t>(over + below - (over * below + 127) / 255);
        }
    }
}

}

std::optional<TextSize> measureText(FT_Face face, std::string_view text, const TextStyle& style)
{
    RenderedGlyphs glyphs(face);
    const std::optional<TextLayout> layout = layOutText(glyphs, text, style.wrapWidth, style.alignment);
    if (!layout)
        return std::nullopt;
    return TextSize { layout->width, layout->height };
}

SurfacePtr renderText(FT_Face face, std::string_view text, const TextStyle& style)
{
    RenderedGlyphs glyphs(face);
    const std::optional<TextLayout> layout = layOutText(glyphs, text, style.wrapWidth, style.alignment);
    if (!layout || layout->width < 1 || layout->height < 1)
        return nullptr;
    const int width = layout->width;
    const int height = layout->height;
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(width) * height, 0);
    for (std::size_t index = 0; index < layout->lines.size(); ++index) {
        const TextLine& line = layout->lines[index];
        const int x = lineStart(*layout, line, style.alignment);
        const int y = static_cast<int>(index) * layout->lineSkip + layout->overshoot;
        for (const PlacedGlyph& placed : line.glyphs) {
            const GlyphSpot spot = spotOf(placed.glyph->box, placed.penX, layout->ascent);
            cover(alpha, width, height, *placed.glyph, { x + spot.x, y + spot.y });
        }
    }
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!picture)
        return nullptr;
    const std::uint32_t rgb = (std::uint32_t(style.color.r) << 16) | (std::uint32_t(style.color.g) << 8) | style.color.b;
    for (int row = 0; row < height; ++row) {
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(picture->pixels) + static_cast<std::ptrdiff_t>(row) * picture->pitch);
        const std::uint8_t* from = alpha.data() + static_cast<std::ptrdiff_t>(row) * width;
        for (int column = 0; column < width; ++column)
            to[column] = (std::uint32_t(from[column]) << 24) | rgb;
    }
    return picture;
}

}
