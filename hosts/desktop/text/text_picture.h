#pragma once

#include "hosts/desktop/system/sdl_handles.h"
#include "platform/ui/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <optional>
#include <string_view>

namespace sidethink::desktop {

// How a label is set: its size in output pixels, face, colour and, when it wraps,
// the width its lines must fit (0: it breaks only where the text has line breaks).
struct TextStyle {
    int pixelSize = 16;
    bool bold = false;
    Text::Alignment alignment = Text::Alignment::Centre;
    SDL_Color color { 0, 0, 0, 255 }; // the alpha is applied when drawn, not here
    int wrapWidth = 0;
};

// A label's picture from `face`, already set to the style's size: ARGB8888 in the
// label's colour, the glyphs' coverage its (straight) alpha, blended where glyphs
// overlap. Null when the text is not UTF-8 or cannot be rendered.
SurfacePtr renderText(FT_Face face, std::string_view text, const TextStyle& style);

struct TextSize {
    int width = 0;
    int height = 0;
};
// The size renderText gives the text's picture; nothing when it gives none.
std::optional<TextSize> measureText(FT_Face face, std::string_view text, const TextStyle& style);

}
