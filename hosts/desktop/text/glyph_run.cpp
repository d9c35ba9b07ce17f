#include "hosts/desktop/text/glyph_run.h"

#include <algorithm>

namespace sidethink::desktop {

namespace {

int ceilPixels(FT_Pos value) { return static_cast<int>((value + 63) >> 6); }
int floorPixels(FT_Pos value) { return static_cast<int>(value >> 6); }

}

LineMetrics lineMetrics(FT_Face face)
{
    if (!FT_IS_SCALABLE(face)) {
        // A bitmap strike says its own measures in pixels.
        const FT_Size_Metrics& metrics = face->size->metrics;
        return { ceilPixels(metrics.ascender), ceilPixels(metrics.ascender - metrics.descender), ceilPixels(metrics.height) };
    }
    // From the unrounded design measures: rounding the ascender and descender
    // apart would make a line a pixel taller at some sizes.
    const FT_Fixed scale = face->size->metrics.y_scale;
    return {
        ceilPixels(FT_MulFix(face->ascender, scale)),
        ceilPixels(FT_MulFix(face->ascender - face->descender, scale)),
        ceilPixels(FT_MulFix(face->height, scale)),
    };
}

GlyphBox boxOfLoadedGlyph(FT_GlyphSlot slot)
{
    return { slot->bitmap_left, slot->bitmap_top, static_cast<int>(slot->bitmap.width), static_cast<int>(slot->bitmap.rows), slot->advance.x };
}

GlyphSpot spotOf(const GlyphBox& box, FT_Pos penX, int ascent)
{
    return { floorPixels(penX) + box.left, ascent - box.top };
}

void LineExtent::include(const GlyphBox& box, FT_Pos penX, int ascent)
{
    const GlyphSpot spot = spotOf(box, penX, ascent);
    m_minX = std::min(m_minX, spot.x);
    m_maxX = std::max(m_maxX, spot.x + box.width);
    m_minY = std::min(m_minY, spot.y);
    m_maxY = std::max(m_maxY, spot.y + box.rows);
}

void LineExtent::includePen(FT_Pos penX)
{
    m_maxX = std::max(m_maxX, floorPixels(penX));
}

void LineExtent::include(const LineExtent& other)
{
    m_minX = std::min(m_minX, other.m_minX);
    m_maxX = std::max(m_maxX, other.m_maxX);
    m_minY = std::min(m_minY, other.m_minY);
    m_maxY = std::max(m_maxY, other.m_maxY);
}

}
