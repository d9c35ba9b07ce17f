#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sidethink::desktop {

// The name an emoji's drawing goes by: its code points in lower-case hex joined by
// "-", leaving out the presentation selectors, which only ask for the colour form
// ("1f590" for 🖐️, "1f9d1-200d-1f373" for a cook). Nothing when it is not UTF-8.
std::optional<std::string> emojiArtKey(std::string_view emoji);

// The same name for an id of the emoji sheet ("1F590-FE0F" and "1F590" are both
// "1f590"), so drawings are found whichever way the sheet writes them.
std::string sheetIdKey(std::string_view id);

// The emoji drawings the build extracted for the content (one SVG each, named
// "<key>.svg"), in a folder installed beside the content.
class EmojiArt {
public:
    EmojiArt() = default;
    explicit EmojiArt(std::filesystem::path folder)
        : m_folder(std::move(folder))
    {
    }

    const std::filesystem::path& folder() const { return m_folder; }
    // Whether there is a folder of drawings at all.
    bool available() const;
    // The SVG of `emoji`, or nothing when the folder has no drawing of it.
    std::optional<std::string> drawingOf(std::string_view emoji) const;

private:
    std::filesystem::path m_folder;
};

}
