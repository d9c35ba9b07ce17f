#pragma once

#include "hosts/desktop/text/glyph_run.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace sidethink::desktop {

// A glyph of a text face rendered at the face's current size: unhinted, anti-aliased,
// its coverage one byte a pixel, row after row.
struct RenderedGlyph {
    GlyphBox box;
    std::vector<std::uint8_t> coverage;
};

// The glyphs of one text picture, each rendered once however often it comes and
// whether it is measured or drawn. Unhinted: at the sizes the game draws hinting
// changes nothing one sees, and running it costs more than the rest.
class RenderedGlyphs {
public:
    explicit RenderedGlyphs(FT_Face face)
        : m_face(face)
    {
    }

    FT_Face face() const { return m_face; }
    // Null when the face cannot render the glyph.
    const RenderedGlyph* get(FT_UInt index);

private:
    FT_Face m_face;
    std::unordered_map<FT_UInt, std::optional<RenderedGlyph>> m_glyphs;
};

}
