#include "hosts/desktop/font_library.h"

#include "hosts/desktop/desktop_error.h"

#include <algorithm>
#include <climits>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sidethink::desktop {

namespace {

// The size the faces open at; any other is set as it is asked for.
constexpr int kOpeningSize = 32;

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
    for (bool bold : { false, true }) {
        const MappedFile& bytes = bold ? m_bold : m_regular;
        Face& face = m_faces[bold ? 1 : 0];
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.bytes(), static_cast<int>(bytes.size()));
        face.font.reset(stream ? TTF_OpenFontRW(stream, 1, kOpeningSize) : nullptr);
        if (!face.font)
            throw DesktopError(DesktopError::Kind::MissingFile,
                "cannot open the font " + (bold ? m_boldFile : m_regularFile).string() + ": " + sdlError());
        face.pixelSize = kOpeningSize;
    }
}

TTF_Font* FontLibrary::text(int pixelSize, bool bold)
{
    pixelSize = std::clamp(pixelSize, 1, 1000);
    Face& face = m_faces[bold ? 1 : 0];
    if (face.pixelSize != pixelSize) {
        // A size it would not take leaves the face at no size known, so the next call sets one again.
        face.pixelSize = TTF_SetFontSize(face.font.get(), pixelSize) == 0 ? pixelSize : 0;
        if (face.pixelSize == 0)
            return nullptr;
    }
    return face.font.get();
}

}
