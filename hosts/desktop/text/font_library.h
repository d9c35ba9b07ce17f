#pragma once

#include "hosts/desktop/text/freetype_handles.h"
#include "hosts/desktop/system/mapped_file.h"

#include <filesystem>
#include <memory>

namespace sidethink::desktop {

// Where the fonts come from: Debian's fonts-dejavu-core and fonts-noto-color-emoji.
struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;
    std::filesystem::path emoji;

    static FontFiles debian();
};

// The game's font files, mapped into memory for as long as this lives. The bytes
// are only ever read, so faces may be opened on them on any thread; each face is
// then its opener's alone (FontLibrary, EmojiFace).
class FontBytes {
public:
    // Throws DesktopError naming the file (and the package it comes from) when a
    // font is missing or unreadable.
    explicit FontBytes(const FontFiles& files);

    const FontFiles files;
    const MappedFile regular;
    const MappedFile bold;
    const MappedFile emoji;
};

// The emoji face, with a FreeType library of its own, so that each thread that
// draws or measures emoji opens one and none is ever shared: the frame loop's (in
// its FontLibrary), the start's for its sprite check, and the emoji-ahead
// worker's. It has a single bitmap strike (136x128), selected when it opens; its
// glyphs are scaled when drawn. Opening one on bytes already mapped costs some
// tens of microseconds.
class EmojiFace {
public:
    // Throws DesktopError when the emoji font cannot be opened.
    explicit EmojiFace(std::shared_ptr<const FontBytes> bytes);

    FT_Face get() const { return m_face.get(); }

private:
    std::shared_ptr<const FontBytes> m_bytes; // outlives the face opened on it
    FreeTypePtr m_library;
    FacePtr m_face;
};

// The fonts of the thread that draws text, opened by it and used by it alone.
// The text faces are set to the pixel size asked for as they are used.
class FontLibrary {
public:
    // Maps the files and opens the faces; throws DesktopError naming the file (and
    // the package it comes from) when a font is missing or unreadable.
    explicit FontLibrary(const FontFiles& files);
    // Opens the faces on bytes mapped before (by another thread, maybe).
    explicit FontLibrary(std::shared_ptr<const FontBytes> bytes);

    // The face set to `pixelSize`, until the next call asks for another size; null
    // when the face will not take that size.
    FT_Face text(int pixelSize, bool bold);
    FT_Face emoji() const { return m_emoji.get(); }
    // The mapped files, for another thread to open faces of its own on.
    const std::shared_ptr<const FontBytes>& bytes() const { return m_bytes; }

private:
    struct TextFace {
        FacePtr face;
        int pixelSize = 0;
    };

    std::shared_ptr<const FontBytes> m_bytes;
    // After the bytes and before the faces, so the faces close first.
    FreeTypePtr m_library;
    TextFace m_faces[2];
    EmojiFace m_emoji;
};

}
