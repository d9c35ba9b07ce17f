#pragma once

#include "hosts/desktop/text/freetype_handles.h"
#include "hosts/desktop/system/mapped_file.h"

#include <filesystem>

namespace sidethink::desktop {

// Where the fonts come from: Debian's fonts-dejavu-core and fonts-noto-color-emoji.
struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;
    std::filesystem::path emoji;

    static FontFiles debian();
};

// The game's fonts, each mapped into memory and opened once with FreeType. The
// text faces are set to the pixel size asked for as they are used. The emoji face
// has a single bitmap strike (136x128), selected when it opens; its glyphs are
// scaled when drawn. The start-up worker opens them, then the main thread uses
// them. The emoji face has a FreeType library of its own, so that its pictures can
// be rendered on another thread while the text faces render labels; each face
// belongs to one thread at a time.
class FontLibrary {
public:
    // Throws DesktopError naming the file (and the package it comes from) when a
    // font is missing or unreadable.
    explicit FontLibrary(const FontFiles& files);

    // The face set to `pixelSize`, until the next call asks for another size; null
    // when the face will not take that size.
    FT_Face text(int pixelSize, bool bold);
    FT_Face emoji() const { return m_emoji.get(); }

private:
    struct TextFace {
        FacePtr face;
        int pixelSize = 0;
    };

    MappedFile m_regularBytes;
    MappedFile m_boldBytes;
    MappedFile m_emojiBytes;
    // After the bytes and before the faces, so the faces close first.
    FreeTypePtr m_library;
    FreeTypePtr m_emojiLibrary;
    TextFace m_faces[2];
    FacePtr m_emoji;
};

}
