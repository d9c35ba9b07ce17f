#include "hosts/desktop/text/text_layout.h"

#include "hosts/desktop/text/code_points.h"

#include <algorithm>
#include <span>

namespace sidethink::desktop {

namespace {

bool breaksAt(char32_t point) { return point == U' ' || point == U'\t'; }

// Sets one line from the code points given, from a pen at 0.
class LineSetter {
public:
    LineSetter(RenderedGlyphs& glyphs, LineMetrics metrics)
        : m_glyphs(glyphs)
        , m_metrics(metrics)
        , m_kerning(FT_HAS_KERNING(glyphs.face()))
    {
    }

    std::optional<TextLine> set(std::span<const char32_t> points)
    {
        TextLine line { {}, LineExtent(m_metrics.height) };
        FT_Face face = m_glyphs.face();
        FT_UInt previous = 0;
        FT_Pos pen = 0;
        for (char32_t point : points) {
            const FT_UInt index = FT_Get_Char_Index(face, point);
            if (m_kerning && previous && index) {
                FT_Vector kern {};
                if (FT_Get_Kerning(face, previous, index, FT_KERNING_UNFITTED, &kern) == 0)
                    pen += kern.x;
            }
            const RenderedGlyph* glyph = m_glyphs.get(index);
            if (!glyph)
                return std::nullopt;
            line.glyphs.push_back({ glyph, pen });
            line.extent.include(glyph->box, pen, m_metrics.ascent);
            pen += glyph->box.advance;
            previous = index;
        }
        line.extent.includePen(pen);
        return line;
    }

    // Whether the points fit `width` pixels, not counting the spaces they end with.
    bool fits(std::span<const char32_t> points, int width)
    {
        const std::optional<TextLine> line = set(withoutTrailingSpaces(points));
        return line && line->extent.width() <= width;
    }

    static std::span<const char32_t> withoutTrailingSpaces(std::span<const char32_t> points)
    {
        std::size_t end = points.size();
        while (end > 0 && breaksAt(points[end - 1]))
            --end;
        return points.first(end);
    }

private:
    RenderedGlyphs& m_glyphs;
    LineMetrics m_metrics;
    bool m_kerning;
};

// The lines of one paragraph wrapped greedily: each takes as many words as fit.
std::vector<std::span<const char32_t>> wrapParagraph(LineSetter& setter, std::span<const char32_t> paragraph, int wrapWidth)
{
    std::vector<std::span<const char32_t>> lines;
    std::size_t start = 0;
    while (start < paragraph.size()) {
        // The ends after each run of spaces, and the paragraph's end.
        std::size_t taken = 0;
        for (std::size_t end = start + 1; end <= paragraph.size(); ++end) {
            const bool wordEnds = end == paragraph.size() || (breaksAt(paragraph[end - 1]) && !breaksAt(paragraph[end]));
            if (!wordEnds)
                continue;
            if (!setter.fits(paragraph.subspan(start, end - start), wrapWidth))
                break;
            taken = end;
        }
        if (taken == 0) {
            // The first word alone is too wide: as many of its letters as fit, one at least.
            taken = start + 1;
            while (taken < paragraph.size() && !breaksAt(paragraph[taken]) && setter.fits(paragraph.subspan(start, taken + 1 - start), wrapWidth))
                ++taken;
            while (taken < paragraph.size() && breaksAt(paragraph[taken]))
                ++taken;
        }
        lines.push_back(LineSetter::withoutTrailingSpaces(paragraph.subspan(start, taken - start)));
        start = taken;
    }
    if (lines.empty())
        lines.push_back({});
    return lines;
}

}

std::optional<TextLayout> layOutText(RenderedGlyphs& glyphs, std::string_view text, int wrapWidth, Text::Alignment alignment)
{
    const std::optional<std::vector<char32_t>> points = decodeUtf8(text);
    if (!points)
        return std::nullopt;
    const LineMetrics metrics = lineMetrics(glyphs.face());
    LineSetter setter(glyphs, metrics);
    TextLayout layout;
    layout.ascent = metrics.ascent;
    layout.lineSkip = metrics.lineSkip;
    const std::span<const char32_t> all(*points);
    LineExtent whole(metrics.height);
    for (std::size_t start = 0;;) {
        const std::size_t end = std::find(all.begin() + static_cast<std::ptrdiff_t>(start), all.end(), U'\n') - all.begin();
        const std::span<const char32_t> paragraph = all.subspan(start, end - start);
        std::vector<std::span<const char32_t>> pieces = wrapWidth > 0 ? wrapParagraph(setter, paragraph, wrapWidth) : std::vector { paragraph };
        for (std::span<const char32_t> piece : pieces) {
            std::optional<TextLine> line = setter.set(piece);
            if (!line)
                return std::nullopt;
            whole.include(line->extent);
            layout.lines.push_back(std::move(*line));
        }
        if (end == all.size())
            break;
        start = end + 1;
    }
    const int lines = static_cast<int>(layout.lines.size());
    // Every line is as tall as the tallest, so the lines of a text stand evenly.
    layout.overshoot = -whole.minY();
    layout.height = std::max(whole.height(), metrics.lineSkip) + metrics.lineSkip * (lines - 1);
    if (wrapWidth <= 0)
        layout.width = whole.width();
    else if (lines == 1 && alignment == Text::Alignment::Left)
        layout.width = std::min(wrapWidth, whole.width());
    else
        layout.width = wrapWidth;
    return layout;
}

int lineStart(const TextLayout& layout, const TextLine& line, Text::Alignment alignment)
{
    const int room = layout.width - line.extent.width();
    switch (alignment) {
    case Text::Alignment::Left:
        break;
    case Text::Alignment::Centre:
        return room / 2 - line.extent.minX();
    case Text::Alignment::Right:
        return room - line.extent.minX();
    }
    return -line.extent.minX();
}

}
