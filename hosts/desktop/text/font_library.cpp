#include "hosts/desktop/text/font_library.h"

#include "hosts/desktop/system/desktop_error.h"

#include <algorithm>
#include <utility>

namespace sidethink::desktop {

namespace {

// What a font's file should say of itself, for messages.
struct FontFile {
    const std::filesystem::path& path;
    const char* what;    // "font", "emoji font"
    const char* package; // the Debian package it comes with
};

ReadOnlyFile openFont(const FontFile& file)
{
    ReadOnlyFile opened(file.path);
    if (!opened.open() || opened.size() == 0)
        throw DesktopError(DesktopError::Kind::MissingFile,
            std::string("the ") + file.what + " " + file.path.string() + " is missing or unreadable (it comes with Debian's " + file.package + ")");
    return opened;
}

// FreeType's reading of a stream: `count` bytes at `offset`, or with no count a
// seek, which answers 0 when the offset lies in the file.
unsigned long readFont(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
{
    const auto* file = static_cast<const ReadOnlyFile*>(stream->descriptor.pointer);
    if (count == 0)
        return offset <= file->size() ? 0 : 1;
    return file->readAt(offset, buffer, count);
}

constexpr const char* kTextPackage = "fonts-dejavu-core";
constexpr const char* kEmojiPackage = "fonts-noto-color-emoji";
FontFile textFont(const std::filesystem::path& path) { return { path, "font", kTextPackage }; }
FontFile emojiFont(const std::filesystem::path& path) { return { path, "emoji font", kEmojiPackage }; }

FreeTypePtr startFreeType()
{
    FT_Library library = nullptr;
    if (const FT_Error error = FT_Init_FreeType(&library))
        throw DesktopError(DesktopError::Kind::Failed, "the font library would not start: " + freeTypeError(error));
    return FreeTypePtr(library);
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

FontBytes::FontBytes(const FontFiles& fontFiles)
    : files(fontFiles)
    , regular(openFont(textFont(files.regular)))
    , bold(openFont(textFont(files.bold)))
    , emoji(openFont(emojiFont(files.emoji)))
{
}

FontFace::FontFace(FT_Library library, const ReadOnlyFile& file, const std::filesystem::path& path, const char* what, const char* package)
    : m_stream(std::make_unique<FT_StreamRec>())
{
    m_stream->size = static_cast<unsigned long>(file.size());
    m_stream->descriptor.pointer = const_cast<ReadOnlyFile*>(&file);
    m_stream->read = readFont;
    FT_Open_Args arguments {};
    arguments.flags = FT_OPEN_STREAM;
    arguments.stream = m_stream.get();
    FT_Face face = nullptr;
    if (const FT_Error error = FT_Open_Face(library, &arguments, 0, &face))
        throw DesktopError(DesktopError::Kind::MissingFile,
            std::string("cannot open the ") + what + " " + path.string() + ": it is not a font FreeType can read (" + freeTypeError(error) + "; it comes with Debian's " + package + ")");
    m_face.reset(face);
}

EmojiFace::EmojiFace(std::shared_ptr<const FontBytes> bytes)
    : m_bytes(std::move(bytes))
    , m_library(startFreeType())
    , m_face(m_library.get(), m_bytes->emoji, m_bytes->files.emoji, "emoji font", kEmojiPackage)
{
    if (m_face.get()->num_fixed_sizes < 1 || FT_Select_Size(m_face.get(), 0) != 0)
        throw DesktopError(DesktopError::Kind::MissingFile,
            "cannot open the emoji font " + m_bytes->files.emoji.string() + ": it has no bitmap strike (it comes with Debian's fonts-noto-color-emoji)");
}

FontLibrary::FontLibrary(const FontFiles& files)
    : FontLibrary(std::make_shared<const FontBytes>(files))
{
}

FontLibrary::FontLibrary(std::shared_ptr<const FontBytes> bytes)
    : m_bytes(std::move(bytes))
    , m_library(startFreeType())
    , m_emoji(m_bytes)
{
    m_faces[0].face.emplace(m_library.get(), m_bytes->regular, m_bytes->files.regular, "font", kTextPackage);
    m_faces[1].face.emplace(m_library.get(), m_bytes->bold, m_bytes->files.bold, "font", kTextPackage);
}

FT_Face FontLibrary::text(int pixelSize, bool bold)
{
    pixelSize = std::clamp(pixelSize, 1, 1000);
    TextFace& text = m_faces[bold ? 1 : 0];
    if (text.pixelSize != pixelSize) {
        // A size it would not take leaves the face at no size known, so the next call sets one again.
        const bool set = FT_Set_Pixel_Sizes(text.face->get(), 0, static_cast<FT_UInt>(pixelSize)) == 0;
        text.pixelSize = set ? pixelSize : 0;
        if (!set)
            return nullptr;
    }
    return text.face->get();
}

}
