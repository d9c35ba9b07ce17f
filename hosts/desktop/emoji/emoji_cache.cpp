#include "hosts/desktop/emoji/emoji_cache.h"

#include "hosts/desktop/emoji/crisp_emoji.h"
#include "hosts/desktop/emoji/emoji_art.h"
#include "platform/core/small_file.h"
#include "platform/core/user_folders.h"
#include "platform/prefs/durable_file.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

#include <lz4frame.h>
#include <unistd.h>

namespace sidethink::desktop {

namespace {

// Version 2: the pixels packed as an LZ4 frame, which a start unpacks several
// times faster than deflate (the first frame reads its emoji from here), with the
// frame's checksum of the pixels, so a spoilt file is a miss.
constexpr std::string_view kMagic = "STEMOJI2";
// The magic, width, height, the drawing's hash and the packed pixels' length.
constexpr std::size_t kHeaderSize = kMagic.size() + 4 + 4 + 8 + 4;
// No picture is asked for larger than this in either direction.
constexpr std::uint32_t kLargestSide = 4096;

void putNumber(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint64_t numberAt(std::string_view in, std::size_t at, int bytes)
{
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)])) << (8 * i);
    return value;
}

bool sizeAllowed(const EmojiSize& size)
{
    return size.width > 0 && size.height > 0 && static_cast<std::uint32_t>(size.width) <= kLargestSide
        && static_cast<std::uint32_t>(size.height) <= kLargestSide;
}

std::size_t pixelBytes(const EmojiSize& size)
{
    return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4;
}

LZ4F_preferences_t packing(std::size_t raw)
{
    LZ4F_preferences_t preferences {};
    preferences.frameInfo.contentChecksumFlag = LZ4F_contentChecksumEnabled;
    preferences.frameInfo.contentSize = raw;
    return preferences;
}

// Unpacks exactly `raw` bytes from exactly the packed ones, its checksum right.
bool unpack(std::string_view packed, char* out, std::size_t raw)
{
    LZ4F_dctx* context = nullptr;
    if (LZ4F_isError(LZ4F_createDecompressionContext(&context, LZ4F_VERSION)))
        return false;
    const std::unique_ptr<LZ4F_dctx, decltype(&LZ4F_freeDecompressionContext)> owned(context, LZ4F_freeDecompressionContext);
    std::size_t written = raw;
    std::size_t read = packed.size();
    const std::size_t left = LZ4F_decompress(context, out, &written, packed.data(), &read, nullptr);
    return left == 0 && written == raw && read == packed.size();
}

}

std::uint64_t drawingHash(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::filesystem::path EmojiCache::defaultFolder()
{
    return userFolder("XDG_CACHE_HOME", ".cache") / "sidethink" / "emoji";
}

std::vector<std::string> EmojiCache::removeStaleTemporaries() const
{
    std::error_code error;
    if (m_folder.empty() || !std::filesystem::is_directory(m_folder, error))
        return {};
    // A picture's temporary file is "<picture's file>.tmp-<digits>". One left by a
    // game that was killed or crashed while writing it is never renamed into place.
    return removeTemporariesIn(m_folder, [](const std::string& name) { return name.find(".px.tmp") != std::string::npos; });
}

bool EmojiCache::empty() const
{
    std::error_code error;
    return m_folder.empty() || std::filesystem::is_empty(m_folder, error) || error;
}

std::filesystem::path EmojiCache::fileOf(const EmojiSize& size) const
{
    // The key is hex digits and dashes only, so it is safe as a file name.
    const std::string key = emojiArtKey(size.emoji).value_or("none");
    return m_folder / (key + "-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".px");
}

SurfacePtr EmojiCache::find(const EmojiSize& size, std::string_view drawing) const
{
    if (m_folder.empty() || !sizeAllowed(size) || !emojiArtKey(size.emoji))
        return nullptr;
    const std::size_t raw = pixelBytes(size);
    const LZ4F_preferences_t preferences = packing(raw);
    const Result<std::string> file = readSmallFile(fileOf(size), kHeaderSize + LZ4F_compressFrameBound(raw, &preferences));
    if (!file)
        return nullptr;
    const std::string_view bytes = *file;
    if (bytes.size() < kHeaderSize || bytes.substr(0, kMagic.size()) != kMagic)
        return nullptr;
    std::size_t at = kMagic.size();
    const std::uint64_t width = numberAt(bytes, at, 4);
    const std::uint64_t height = numberAt(bytes, at + 4, 4);
    const std::uint64_t hash = numberAt(bytes, at + 8, 8);
    const std::uint64_t packed = numberAt(bytes, at + 16, 4);
    if (width != static_cast<std::uint64_t>(size.width) || height != static_cast<std::uint64_t>(size.height)
        || hash != drawingHash(drawing) || packed != bytes.size() - kHeaderSize)
        return nullptr;

    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!picture)
        return nullptr;
    const std::size_t row = static_cast<std::size_t>(size.width) * 4;
    const bool rowsTouch = static_cast<std::size_t>(picture->pitch) == row;
    std::vector<unsigned char> spaced(rowsTouch ? 0 : raw);
    char* unpacked = rowsTouch ? static_cast<char*>(picture->pixels) : reinterpret_cast<char*>(spaced.data());
    if (!unpack(bytes.substr(kHeaderSize), unpacked, raw))
        return nullptr;
    if (!rowsTouch)
        for (int y = 0; y < size.height; ++y)
            std::memcpy(static_cast<unsigned char*>(picture->pixels) + static_cast<std::ptrdiff_t>(y) * picture->pitch,
                spaced.data() + static_cast<std::size_t>(y) * row, row);
    return picture;
}

Result<void> EmojiCache::keep(const EmojiSize& size, std::string_view drawing, SDL_Surface* picture) const
{
    const auto notKept = [](std::string why) { return Error { Error::Kind::Refused, {}, {}, std::move(why) }; };
    if (m_folder.empty())
        return {};
    if (!picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888 || picture->w != size.width || picture->h != size.height
        || !sizeAllowed(size) || !emojiArtKey(size.emoji))
        return notKept("the picture of " + size.emoji + " is not one the cache keeps");
    const std::size_t raw = pixelBytes(size);
    const std::size_t row = static_cast<std::size_t>(size.width) * 4;
    std::vector<unsigned char> pixels(raw);
    for (int y = 0; y < size.height; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * row,
            static_cast<const unsigned char*>(picture->pixels) + static_cast<std::ptrdiff_t>(y) * picture->pitch, row);
    const LZ4F_preferences_t preferences = packing(raw);
    std::vector<char> packed(LZ4F_compressFrameBound(raw, &preferences));
    const std::size_t packedSize = LZ4F_compressFrame(packed.data(), packed.size(), pixels.data(), raw, &preferences);
    if (LZ4F_isError(packedSize))
        return notKept("cannot pack the picture of " + size.emoji);

    std::string header(kMagic);
    putNumber(header, static_cast<std::uint64_t>(size.width), 4);
    putNumber(header, static_cast<std::uint64_t>(size.height), 4);
    putNumber(header, drawingHash(drawing), 8);
    putNumber(header, static_cast<std::uint64_t>(packedSize), 4);

    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    if (error)
        return notKept("cannot make " + m_folder.string() + ": " + error.message());
    // Made afresh under a name no other writer uses, never through a link planted
    // in the cache nor over a file already there, so two games drawing the same
    // emoji at once each rename a whole file into place.
    const std::filesystem::path target = fileOf(size);
    TemporaryFile temporary = createTemporary(target);
    if (!temporary.fd.valid())
        return notKept("cannot create " + temporary.path.string() + ": " + std::strerror(temporary.error));
    int failed = writeAll(temporary.fd.get(), header);
    if (failed == 0)
        failed = writeAll(temporary.fd.get(), std::string_view(packed.data(), packedSize));
    const int closing = temporary.fd.close();
    if (failed == 0)
        failed = closing;
    if (failed == 0 && ::rename(temporary.path.c_str(), target.c_str()) != 0)
        failed = errno;
    if (failed != 0) {
        ::unlink(temporary.path.c_str());
        return notKept("cannot write " + target.string() + ": " + std::strerror(failed));
    }
    return {};
}

}
