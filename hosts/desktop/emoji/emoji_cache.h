#pragma once

#include "hosts/desktop/system/sdl_handles.h"
#include "platform/core/result.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sidethink::desktop {

struct EmojiSize;

// The emoji pictures drawn from their SVG drawings, kept on disk, so a game that has
// drawn an emoji at a size once never needs librsvg for it again. One file per
// emoji and size: a header naming the format, the size and a hash of the drawing's
// bytes, then the pixels, deflated. Whatever a file holds, a picture comes from it
// only when all of that matches; anything else is a miss, drawn and written again.
class EmojiCache {
public:
    // $XDG_CACHE_HOME/sidethink/emoji, by default ~/.cache/sidethink/emoji.
    static std::filesystem::path defaultFolder();

    explicit EmojiCache(std::filesystem::path folder)
        : m_folder(std::move(folder))
    {
    }

    // Removes the temporary files of writes that never finished (a game killed
    // while it wrote a picture); returns what could not be removed. A game
    // writing into the same cache at that moment only loses that one picture,
    // drawn again by a later run.
    std::vector<std::string> removeStaleTemporaries() const;
    // Whether the cache holds no picture at all (a first start, or no folder).
    bool empty() const;
    // The file a picture of `size` is kept in.
    std::filesystem::path fileOf(const EmojiSize& size) const;
    // The picture of `size` drawn from `drawing`, ARGB8888, or nothing when the
    // cache holds no sound copy of it.
    SurfacePtr find(const EmojiSize& size, std::string_view drawing) const;
    // Keeps `picture`, drawn from `drawing` at `size`; an error saying why not, when
    // it cannot. A reader never sees a file half written.
    Result<void> keep(const EmojiSize& size, std::string_view drawing, SDL_Surface* picture) const;

private:
    std::filesystem::path m_folder;
};

// A 64-bit FNV-1a hash of the bytes, to tell a drawing changed since its picture was kept.
std::uint64_t drawingHash(std::string_view bytes);

}
