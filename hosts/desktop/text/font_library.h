#pragma once

#include "hosts/desktop/text/freetype_handles.h"
#include "hosts/desktop/system/read_only_file.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace sidethink::desktop {

// Where the fonts come from: Debian's fonts-dejavu-core and fonts-noto-color-emoji.
struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;
    std::filesystem::path emoji;

    static FontFiles debian();
};

// The game's font files, open for as long as this lives. They are only ever read,
// at an offset, so faces may be opened on them on any thread; each face is then its
// opener's alone (FontLibrary, EmojiFace).
class FontBytes {
public:
    // Throws DesktopError naming the file (and the package it comes from) when a
    // font is missing or unreadable.
    explicit FontBytes(const FontFiles& files);

    const FontFiles files;
    const ReadOnlyFile regular;
    const ReadOnlyFile bold;
    const ReadOnlyFile emoji;
};

// A face read from its font's file through a stream of its own: FreeType copies
// into its memory the tables and glyphs it reads, and only those. (On the file
// mapped, each table or glyph looked at brought its neighbours' pages in too: the
// emoji font, 10 MB of pictures, held 600 KB of the first frame's memory that way.)
class FontFace {
public:
    // Throws DesktopError naming the file, what it is and its package when
    // FreeType cannot read it.
    FontFace(FT_Library library, const ReadOnlyFile& file, const std::filesystem::path& path, const char* what, const char* package);

    FT_Face get() const { return m_face.get(); }

private:
    std::unique_ptr<FT_StreamRec> m_stream; // outlives the face read through it
    FacePtr m_face;
};

// The emoji face, with a FreeType library of its own, so that each thread that
// draws or measures emoji opens one and none is ever shared: the frame loop's (in
// its FontLibrary), the start's for its sprite check, and the emoji-ahead
// worker's. It has a single bitmap strike (136x128), selected when it opens; its
// glyphs are scaled when drawn.
class EmojiFace {
public:
    // Throws DesktopError when the emoji font cannot be opened.
    explicit EmojiFace(std::shared_ptr<const FontBytes> bytes);

    FT_Face get() const { return m_face.get(); }

private:
    std::shared_ptr<const FontBytes> m_bytes; // outlives the face opened on it
    FreeTypePtr m_library;
    FontFace m_face;
};

// The fonts of the thread that draws text, opened by it and used by it alone.
// The text faces are set to the pixel size asked for as they are used.
class FontLibrary {
public:
    // Opens the files and the faces; throws DesktopError naming the file (and
    // the package it comes from) when a font is missing or unreadable.
    explicit FontLibrary(const FontFiles& files);
    // Opens the faces on files opened before (by another thread, maybe).
    explicit FontLibrary(std::shared_ptr<const FontBytes> bytes);

    // The face set to `pixelSize`, until the next call asks for another size; null
    // when the face will not take that size.
    FT_Face text(int pixelSize, bool bold);
    FT_Face emoji() const { return m_emoji.get(); }
    // The open files, for another thread to open faces of its own on.
    const std::shared_ptr<const FontBytes>& bytes() const { return m_bytes; }

private:
    struct TextFace {
        std::optional<FontFace> face;
        int pixelSize = 0;
    };

    std::shared_ptr<const FontBytes> m_bytes;
    // After the bytes and before the faces, so the faces close first.
    FreeTypePtr m_library;
    TextFace m_faces[2];
    EmojiFace m_emoji;
};

}
