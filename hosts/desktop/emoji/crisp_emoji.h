#pragma once

#include "hosts/desktop/emoji/emoji_art.h"
#include "hosts/desktop/emoji/emoji_cache.h"
#include "hosts/desktop/system/sdl_handles.h"
#include "platform/core/worker_thread.h"

#include <compare>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace sidethink::desktop {

class SvgLibrary;

// An emoji at one size in pixels.
struct EmojiSize {
    std::string emoji;
    int width = 0;
    int height = 0;
    auto operator<=>(const EmojiSize&) const = default;
};

// Draws emoji from their SVG drawings at the size they are shown, on a thread of
// its own, so the frame loop never waits for librsvg (nor for the first load of
// it): a frame shows the font's picture until the crisp one is there. Pictures
// come back as surfaces, for the drawing thread to make textures of. Pictures are
// looked for first among those that come with the game (the start screen's, drawn
// at build time for the window's first size, in the art's "pictures" folder), then
// in the cache in `cacheFolder`, and kept there once drawn, so librsvg is loaded
// only for a picture neither holds: not at all by a first start. The cache's
// temporary files that a killed game left are removed as the thread starts.
class CrispEmoji {
public:
    CrispEmoji(EmojiArt art, std::filesystem::path cacheFolder);
    ~CrispEmoji(); // waits only for librsvg to load or the picture being drawn, if any
    CrispEmoji(const CrispEmoji&) = delete;
    CrispEmoji& operator=(const CrispEmoji&) = delete;

    // The picture of `size` kept on disk from an earlier run, read at once on the
    // calling thread (a small file, quicker to read than the font's picture is to
    // render); null when the cache holds none, and it is then to be asked for.
    SurfacePtr kept(const EmojiSize& size) const;
    // Asks for a picture; a size already asked for is not drawn twice.
    void ask(EmojiSize wanted);

    struct Drawn {
        EmojiSize size;
        SurfacePtr picture; // null when the emoji has no drawing that could be drawn
    };
    // The pictures drawn since the last call.
    std::vector<Drawn> takeDrawn();
    // What went wrong since the last call, one line each, for the debug log.
    std::vector<std::string> takeNotes();
    // Whether pictures can be drawn at all: false once librsvg is found missing.
    bool working() const;
    // Whether every picture asked for so far is among those to take (or given up).
    bool allAskedDrawn() const;

    // Blocks until everything asked for so far is drawn (pictures, not frames).
    void waitUntilDrawn();
    // How many pictures librsvg has drawn, rather than the cache given.
    std::size_t rasterised() const;

    // Where the pictures that come with `art` lie, in the cache's own form.
    static std::filesystem::path shippedPicturesOf(const EmojiArt& art);

private:
    // The worker's first job: the cache made tidy, and librsvg loaded when no
    // picture can come from disk.
    void begin();
    void drawOne(const EmojiSize& wanted);
    SurfacePtr keptPicture(const EmojiSize& size, std::string_view drawing) const;
    // Loads librsvg; when it cannot, crisp drawing stops, with a note why.
    bool openLibrary();
    SurfacePtr draw(const EmojiSize& wanted, std::string_view drawing, std::string& note);

    const EmojiArt m_art;
    const EmojiCache m_shipped; // read only: the game's own files
    const EmojiCache m_cache;
    // The worker's own: librsvg, once loaded, and whether a failed cache write was told.
    const SvgLibrary* m_library = nullptr;
    bool m_cacheWriteNoted = false;
    mutable std::mutex m_mutex;
    std::vector<Drawn> m_drawn;
    std::vector<std::string> m_notes;
    std::size_t m_unfinished = 0; // asked for and not yet among the drawn (one worker draws them in turn)
    bool m_working = true;
    std::size_t m_rasterised = 0;
    WorkerThread m_worker; // last: it starts once everything above is ready
};

}
