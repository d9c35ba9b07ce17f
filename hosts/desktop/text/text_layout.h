#pragma once

#include "hosts/desktop/text/rendered_glyphs.h"
#include "platform/ui/text.h"

#include <optional>
#include <string_view>
#include <vector>

namespace sidethink::desktop {

struct PlacedGlyph {
    const RenderedGlyph* glyph = nullptr;
    FT_Pos penX = 0; // 26.6, from the line's start
};

struct TextLine {
    std::vector<PlacedGlyph> glyphs;
    LineExtent extent { 0 };
};

// A text set in lines: the picture's size and, for each line, where its glyphs go.
struct TextLayout {
    std::vector<TextLine> lines;
    int width = 0;
    int height = 0;
    int ascent = 0;
    int lineSkip = 0;
    // How far the highest glyph of any line reaches above its line's top: every
    // line is lowered by as much, so the lines stay a line's skip apart.
    int overshoot = 0;
};

// Lines break at each line break and, when `wrapWidth` is more than 0, at the last
// space that lets a line fit that many pixels (a word longer than a line is broken
// where it must). A wrapped text's picture is the wrap width across, so each line
// can be aligned in it, but for a single left-aligned line that fits. Pen positions
// are kept in 26.6 with the face's kerning. Nothing when the text is not UTF-8 or a
// glyph cannot be rendered.
std::optional<TextLayout> layOutText(RenderedGlyphs& glyphs, std::string_view text, int wrapWidth, Text::Alignment alignment);

// Where a line's pen starts in the picture, from its left edge.
int lineStart(const TextLayout& layout, const TextLine& line, Text::Alignment alignment);

}
