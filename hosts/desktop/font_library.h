#pragma once

#include "hosts/desktop/sdl_handles.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace sidethink::desktop {

// Where the fonts come from: Debian's fonts-dejavu-core and fonts-noto-color-emoji.
struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;
    std::filesystem::path emoji;

    static FontFiles debian();
};

// A file's bytes, mapped read-only for as long as this lives; no bytes when it
// cannot be opened or mapped.
class MappedFile {
public:
    explicit MappedFile(const std::filesystem::path& file);
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&&) = delete;
    ~MappedFile();

    const void* bytes() const { return m_bytes; }
    std::size_t size() const { return m_size; }

private:
    void* m_bytes = nullptr;
    std::size_t m_size = 0;
};

// The game's fonts. The text faces are mapped into memory and opened once, each
// set to the pixel size asked for as it is used: a face opened afresh for every
// size would load its shaping tables and plans anew each time, a few hundred
// microseconds a size on a screen that has half a dozen. The emoji face has a
// single bitmap strike (136x128), opened once at the size that selects it, and its
// glyphs are scaled when drawn. TTF_Init must have been called; the library must
// go before TTF_Quit.
class FontLibrary {
public:
    static constexpr int kEmojiStrikeSize = 109;

    // Throws DesktopError naming the file (and the package it comes from) when a
    // font is missing or unreadable.
    explicit FontLibrary(const FontFiles& files);

    // The face set to `pixelSize`, until the next call asks for another size.
    TTF_Font* text(int pixelSize, bool bold);
    TTF_Font* emoji() const { return m_emoji.get(); }

private:
    struct Face {
        FontPtr font;
        int pixelSize = 0;
    };

    MappedFile m_regular;
    MappedFile m_bold;
    std::filesystem::path m_regularFile;
    std::filesystem::path m_boldFile;
    FontPtr m_emoji;
    Face m_faces[2];
};

}
