#include "hosts/desktop/emoji/emoji_art.h"

#include "hosts/desktop/text/code_points.h"
#include "platform/core/small_file.h"

#include <cctype>
#include <cstdio>
#include <system_error>

namespace sidethink::desktop {

namespace {

// Adds one code point, in lower-case hex without leading zeros, to a key.
void append(std::string& key, std::string_view hex)
{
    if (hex == "fe0f" || hex == "fe0e")
        return;
    if (!key.empty())
        key += '-';
    key += hex;
}

}

std::optional<std::string> emojiArtKey(std::string_view emoji)
{
    const auto points = decodeUtf8(emoji);
    if (!points || points->empty())
        return std::nullopt;
    std::string key;
    for (char32_t point : *points) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(point));
        append(key, hex);
    }
    return key;
}

std::string sheetIdKey(std::string_view id)
{
    std::string key;
    while (!id.empty()) {
        const std::size_t dash = id.find('-');
        std::string part(id.substr(0, dash));
        for (char& c : part)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // "0023" and "23" are one code point.
        const std::size_t digits = part.find_first_not_of('0');
        part = digits == std::string::npos ? "0" : part.substr(digits);
        append(key, part);
        id = dash == std::string_view::npos ? std::string_view() : id.substr(dash + 1);
    }
    return key;
}

bool EmojiArt::available() const
{
    std::error_code failed;
    return !m_folder.empty() && std::filesystem::is_directory(m_folder, failed);
}

std::optional<std::string> EmojiArt::drawingOf(std::string_view emoji) const
{
    const std::optional<std::string> key = emojiArtKey(emoji);
    if (!key || m_folder.empty())
        return std::nullopt;
    Result<std::string> drawing = readSmallFile(m_folder / (*key + ".svg"));
    if (!drawing)
        return std::nullopt;
    return std::move(drawing.value());
}

}
