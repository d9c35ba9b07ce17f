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

MappedFile mapFont(const FontFile& file)
{
    MappedFile mapped(file.path);
    if (!mapped.bytes())
        throw DesktopError(DesktopError::Kind::MissingFile,
            std::string("the ") + file.what + " " + file.path.string() + " is missing or unreadable (it comes with Debian's " + file.package + ")");
    return mapped;
}

FacePtr openFace(FT_Library library, const MappedFile& bytes, const FontFile& file)
{
    FT_Face face = nullptr;
    const FT_Error error = FT_New_Memory_Face(library, static_cast<const FT_Byte*>(bytes.bytes()), static_cast<FT_Long>(bytes.size()), 0, &face);
    if (error)
        throw DesktopError(DesktopError::Kind::MissingFile,
            std::string("cannot open the ") + file.what + " " + file.path.string() + ": it is not a font FreeType can read (" + freeTypeError(error) + "; it comes with Debian's " + file.package + ")");
    return FacePtr(face);
}

FontFile textFont(const std::filesystem::path& path) { return { path, "font", "fonts-dejavu-core" }; }
FontFile emojiFont(const std::filesystem::path& path) { return { path, "emoji font", "fonts-noto-color-emoji" }; }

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
    , regular(mapFont(textFont(files.regular)))
    , bold(mapFont(textFont(files.bold)))
    , emoji(mapFont(emojiFont(files.emoji)))
{
}

EmojiFace::EmojiFace(std::shared_ptr<const FontBytes> bytes)
    : m_bytes(std::move(bytes))
    , m_library(startFreeType())
    , m_face(openFace(m_library.get(), m_bytes->emoji, emojiFont(m_bytes->files.emoji)))
{
    if (m_face->num_fixed_sizes < 1 || FT_Select_Size(m_face.get(), 0) != 0)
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
    m_faces[0].face = openFace(m_library.get(), m_bytes->regular, textFont(m_bytes->files.regular));
    m_faces[1].face = openFace(m_library.get(), m_bytes->bold, textFont(m_bytes->files.bold));
}

FT_Face FontLibrary::text(int pixelSize, bool bold)
{
    pixelSize = std::clamp(pixelSize, 1, 1000);
    TextFace& text = m_faces[bold ? 1 : 0];
    if (text.pixelSize != pixelSize) {
        // A size it would not take leaves the face at no size known, so the next call sets one again.
        const bool set = FT_Set_Pixel_Sizes(text.face.get(), 0, static_cast<FT_UInt>(pixelSize)) == 0;
        text.pixelSize = set ? pixelSize : 0;
        if (!set)
            return nullptr;
    }
    return text.face.get();
}

}
