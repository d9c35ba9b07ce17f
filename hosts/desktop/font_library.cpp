#include "hosts/desktop/font_library.h"

#include "hosts/desktop/desktop_error.h"

#include <algorithm>
#include <climits>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sidethink::desktop {

namespace {

// Sizes unused for this many frames are closed; a label that animates its size
// would otherwise keep one open font per size it passed through.
constexpr std::uint64_t kKeepFrames = 600;

// The file mapped read-only: its pages are the system's file cache, shared with
// every other program using the font, read only where FreeType looks and never
// copied.
MappedFile mapFont(const std::filesystem::path& file, const char* package)
{
    MappedFile mapped(file);
    if (!mapped.bytes())
        throw DesktopError(DesktopError::Kind::MissingFile,
            "the font " + file.string() + " is missing or unreadable (it comes with Debian's " + package + ")");
    return mapped;
}

}

MappedFile::MappedFile(const std::filesystem::path& file)
{
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    struct stat status {};
    // An empty file or one past what SDL can hand over is no font of ours.
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 && status.st_size <= INT_MAX) {
        void* mapped = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (mapped != MAP_FAILED) {
            m_bytes = mapped;
            m_size = static_cast<std::size_t>(status.st_size);
        }
    }
    close(descriptor);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : m_bytes(std::exchange(other.m_bytes, nullptr))
    , m_size(std::exchange(other.m_size, 0))
{
}

MappedFile::~MappedFile()
{
    if (m_bytes)
        munmap(m_bytes, m_size);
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
    : m_regular(mapFont(files.regular, "fonts-dejavu-core"))
    , m_bold(mapFont(files.bold, "fonts-dejavu-core"))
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
        const MappedFile& bytes = bold ? m_bold : m_regular;
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.bytes(), static_cast<int>(bytes.size()));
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
