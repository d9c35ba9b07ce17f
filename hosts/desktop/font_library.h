#pragma once

#include "hosts/desktop/sdl_handles.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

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

// The game's fonts. The text faces are mapped into memory once and opened at each
// pixel size on first use; the emoji face has a single bitmap strike (136x128),
// opened once at the size that selects it, and its glyphs are scaled when drawn.
// TTF_Init must have been called; the library must go before TTF_Quit.
class FontLibrary {
public:
    static constexpr int kEmojiStrikeSize = 109;

    // Throws DesktopError naming the file (and the package it comes from) when a
    // font is missing or unreadable.
    explicit FontLibrary(const FontFiles& files);

    TTF_Font* text(int pixelSize, bool bold);
    TTF_Font* emoji() const { return m_emoji.get(); }

    // Closes the sizes not asked for in a while; call once a frame.
    void endFrame();
    std::size_t openSizes() const { return m_sized.size(); }

private:
    struct Sized {
        FontPtr font;
        std::uint64_t lastUsed = 0;
    };

    MappedFile m_regular;
    MappedFile m_bold;
    std::filesystem::path m_regularFile;
    std::filesystem::path m_boldFile;
    FontPtr m_emoji;
    std::map<std::pair<int, bool>, Sized> m_sized;
    std::uint64_t m_frame = 0;
};

}
