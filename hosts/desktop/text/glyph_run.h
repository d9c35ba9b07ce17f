#pragma once

#include "hosts/desktop/text/freetype_handles.h"

namespace sidethink::desktop {

// The vertical measures of a face at its current size, in whole pixels: where the
// baseline lies below a line's top, how tall a line's picture is at least, and how
// far apart the lines of a text stand.
struct LineMetrics {
    int ascent = 0;
    int height = 0;
    int lineSkip = 0;
};
LineMetrics lineMetrics(FT_Face face);

// Where a glyph's picture lies from its pen position, in whole pixels, and how far
// it moves the pen.
struct GlyphBox {
    int left = 0; // from the pen to the picture's left column
    int top = 0;  // from the baseline up to the picture's top row
    int width = 0;
    int rows = 0;
    FT_Pos advance = 0; // 26.6
};
GlyphBox boxOfLoadedGlyph(FT_GlyphSlot slot);

// A glyph's picture as it is placed in a line: on the whole pixel at or left of its
// pen, and `ascent` below the line's top.
struct GlyphSpot {
    int x = 0;
    int y = 0;
};
GlyphSpot spotOf(const GlyphBox& box, FT_Pos penX, int ascent);

// The pixels a line covers, from its pen's start and its top. It is at least as tall
// as the face's line and as wide as its pen moved, and grows where glyphs stand out
// (a mark above the ascent, a letter reaching left of the start).
class LineExtent {
public:
    explicit LineExtent(int lineHeight)
        : m_maxY(lineHeight)
    {
    }

    void include(const GlyphBox& box, FT_Pos penX, int ascent);
    void includePen(FT_Pos penX);
    void include(const LineExtent& other);

    int minX() const { return m_minX; }
    int minY() const { return m_minY; }
    int width() const { return m_maxX - m_minX; }
    int height() const { return m_maxY - m_minY; }

private:
    int m_minX = 0;
    int m_maxX = 0;
    int m_minY = 0;
    int m_maxY = 0;
};

}
