#include "hosts/desktop/text/rendered_glyphs.h"

#include <cstdlib>

namespace sidethink::desktop {

namespace {

std::optional<RenderedGlyph> render(FT_Face face, FT_UInt index)
{
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return std::nullopt;
    FT_GlyphSlot slot = face->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return std::nullopt;
    RenderedGlyph glyph { boxOfLoadedGlyph(slot), {} };
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.coverage.resize(static_cast<std::size_t>(bitmap.width) * bitmap.rows);
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        // A negative pitch counts rows from the bottom up.
        const unsigned char* from = bitmap.pitch >= 0 ? bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch
                                                      : bitmap.buffer + static_cast<std::ptrdiff_t>(bitmap.rows - 1 - row) * -bitmap.pitch;
        std::copy(from, from + bitmap.width, glyph.coverage.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width);
    }
    return glyph;
}

}

const RenderedGlyph* RenderedGlyphs::get(FT_UInt index)
{
    auto found = m_glyphs.find(index);
    if (found == m_glyphs.end())
        found = m_glyphs.emplace(index, render(m_face, index)).first;
    return found->second ? &*found->second : nullptr;
}

}
