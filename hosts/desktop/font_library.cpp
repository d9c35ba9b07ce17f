#include "hosts/desktop/font_library.h"

#include "hosts/desktop/desktop_error.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace sidethink::desktop {

namespace {

// Sizes unused for this many frames are closed; a label that animates its size
// would otherwise keep one open font per size it passed through.
constexpr std::uint64_t kKeepFrames = 600;

// The whole file in one read into a buffer of its exact size: a font is a few
// hundred kilobytes, read at every start.
std::vector<unsigned char> readFont(const std::filesystem::path& file, const char* package)
{
    auto unreadable = [&] {
        return DesktopError(DesktopError::Kind::MissingFile,
            "the font " + file.string() + " is missing or unreadable (it comes with Debian's " + package + ")");
    };
    std::error_code failed;
    const std::uintmax_t size = std::filesystem::file_size(file, failed);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (failed || !in)
        throw unreadable();
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    if (std::fread(bytes.data(), 1, bytes.size(), in.get()) != bytes.size())
        throw unreadable();
    return bytes;
}

}

FontFiles FontFiles::debian()
{
    return {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
    };
}

FontLibrary::FontLibrary(const FontFiles& files)
    : m_regular(readFont(files.regular, "fonts-dejavu-core"))
    , m_bold(readFont(files.bold, "fonts-dejavu-core"))
    , m_regularFile(files.regular)
    , m_boldFile(files.bold)
{
    if (!std::filesystem::exists(files.emoji))
        throw DesktopError(DesktopError::Kind::MissingFile,
            "the emoji font " + files.emoji.string() + " is missing (it comes with Debian's fonts-noto-color-emoji)");
    m_emoji.reset(TTF_OpenFont(files.emoji.string().c_str(), kEmojiStrikeSize));
    if (!m_emoji)
        throw DesktopError(DesktopError::Kind::MissingFile, "cannot open the emoji font " + files.emoji.string() + ": " + sdlError());
    // Open one text size now, so a damaged file is found at start rather than mid-game.
    for (bool bold : { false, true })
        if (!text(32, bold))
            throw DesktopError(DesktopError::Kind::MissingFile,
                "cannot open the font " + (bold ? m_boldFile : m_regularFile).string() + ": " + sdlError());
}

TTF_Font* FontLibrary::text(int pixelSize, bool bold)
{
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto [found, added] = m_sized.try_emplace({ pixelSize, bold });
    if (added) {
        const std::vector<unsigned char>& bytes = bold ? m_bold : m_regular;
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        found->second.font.reset(stream ? TTF_OpenFontRW(stream, 1, pixelSize) : nullptr);
        if (!found->second.font) {
            m_sized.erase(found);
            return nullptr;
        }
    }
    found->second.lastUsed = m_frame;
    return found->second.font.get();
}

void FontLibrary::endFrame()
{
    ++m_frame;
    std::erase_if(m_sized, [&](const auto& entry) { return m_frame - entry.second.lastUsed > kKeepFrames; });
}

}
