#pragma once

#include "hosts/desktop/emoji/crisp_emoji.h"
#include "hosts/desktop/emoji/emoji_picture.h"
#include "hosts/desktop/system/sdl_handles.h"
#include "hosts/desktop/text/font_library.h"
#include "platform/core/worker_thread.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

namespace sidethink {
class Log;
}

namespace sidethink::desktop {

// Colour emoji, rendered from the emoji font's bitmap strike and kept for the
// whole run. Drawing scales them, and since a picture shrunk to a quarter or less
// in one step loses its fine lines to shimmer, a draw uses the smallest halved
// copy still at least as large as itself. Only the copies drawn are made: most
// emoji are only ever shown at one size, and every copy made at the start delays
// the first frame. A copy wanted later is made from the font again.
//
// The strike is 136 pixels across, so a large emoji from it is soft. Once asked to
// (drawCrispFrom), emoji with a drawing are drawn from it instead, at the size
// they are shown, in the font picture's place and proportions; the font's picture
// stands in until the crisp one is ready.
class EmojiTextures {
public:
    static constexpr int kHalvings = 3;
    // Crisp pictures not shown for this many frames are dropped.
    static constexpr std::uint64_t kCrispKeptFrames = 120;
    // No crisp picture is drawn wider than this; a larger emoji is that one scaled.
    static constexpr int kWidestCrisp = 2048;

    // Draws with the emoji face of `fonts`, which is the calling thread's; the
    // pictures rendered ahead come from a face of their worker's own.
    EmojiTextures(SDL_Renderer* renderer, const FontLibrary& fonts);
    ~EmojiTextures();
    EmojiTextures(const EmojiTextures&) = delete;
    EmojiTextures& operator=(const EmojiTextures&) = delete;

    // Draws emoji crisp from the drawings in `art` from now on, keeping the pictures
    // in the cache in `cacheFolder`; says in the log why not when there are none.
    void drawCrispFrom(EmojiArt art, Log& log, std::filesystem::path cacheFolder = EmojiCache::defaultFolder());
    // Drops the crisp pictures not shown lately; once a drawn frame.
    void endFrame();
    // Takes in the crisp pictures drawn since the last call; whether any came, so
    // a window that leaves still frames undrawn knows to draw the next one.
    bool takeCrisp(Log& log);
    // Waits until every crisp picture asked for is drawn and takes them in (for a
    // picture saved once, not a frame loop); whether any came.
    bool finishCrisp(Log& log);
    // The width a crisp picture is drawn at to be shown `drawnWidth` pixels across:
    // sizes go in steps of a sixteenth of their power of two, so an emoji that
    // grows or shrinks (an entrance, a resized window) is drawn again only now and then.
    static int crispWidth(float drawnWidth);

    struct Picture {
        SDL_Texture* texture = nullptr; // null when the font cannot draw it
        int width = 0;                  // of the full-size strike, for proportions
        int height = 0;
    };
    // The copy to draw `emoji` with at about `drawnWidth` output pixels across.
    Picture get(std::string_view emoji, float drawnWidth);
    // The size of the emoji's full picture (zero when the font cannot draw it),
    // for its proportions, from the font's measures; renders nothing.
    Picture shape(std::string_view emoji);
    // Notes what the emoji needs before it can be drawn about `drawnWidth` across
    // (its crisp picture looked for on disk, the font's picture rendered), for
    // renderAhead to do; nothing when it is ready.
    void prepare(std::string_view emoji, float drawnWidth);
    std::size_t size() const { return m_pictures.size(); }
    // Crisp pictures kept and asked for, for tests.
    std::size_t crispSize() const;


    // Does what the prepared emoji need on a worker thread while the caller goes
    // on with other work (a frame's labels); the next get, shape or prepare takes
    // the pictures in, waiting if they are not done. Whether there was anything.
    bool renderAhead();
    // Takes in what renderAhead made, waiting for it.
    void finishRenderingAhead();

private:
    struct CrispPicture {
        TexturePtr texture; // null while it is being drawn
        std::uint64_t lastShown = 0;
    };
    struct Entry {
        TexturePtr levels[kHalvings + 1]; // made as they are drawn
        // The font's picture, rendered for the size and kept until the frame ends,
        // so the copies a frame draws need it rendered once.
        SurfacePtr rendered;
        int width = 0;
        int height = 0;
        std::map<int, CrispPicture> crisp; // by width
        bool noDrawing = false;           // its drawing is missing or cannot be drawn
        // The font measured it but would not render it: it is not tried again.
        bool fontFailed = false;
        // Widths it was shown at before crisp drawing began, asked for when it does,
        // so a screen that stays still still gets its crisp pictures.
        std::vector<int> shownBeforeCrisp;
    };
    Entry& entryOf(std::string_view emoji);
    // Whether the font's picture would have to be rendered to draw the entry.
    static bool needsFontPicture(const Entry& entry);
    // The height of the entry's crisp picture `width` across, in its proportions.
    static int crispHeight(const Entry& entry, int width);
    TexturePtr textureOf(SDL_Surface* picture) const;
    SDL_Texture* level(std::string_view emoji, Entry& entry, int wanted);
    // The entry's crisp picture for `drawnWidth`, kept as shown this frame, and its
    // size when it was not there before (to be looked for or asked); no picture
    // when the emoji is not drawn crisp.
    struct CrispSlot {
        CrispPicture* picture = nullptr;
        std::optional<EmojiSize> wanted;
    };
    CrispSlot crispSlot(std::string_view emoji, Entry& entry, float drawnWidth);
    SDL_Texture* crispPicture(std::string_view emoji, Entry& entry, float drawnWidth);

    SDL_Renderer* m_renderer;
    FT_Face m_font; // the calling thread's
    std::shared_ptr<const FontBytes> m_fontBytes;
    std::map<std::string, Entry, std::less<>> m_pictures;
    // What an emoji needs before it is first drawn, done beside the frame's labels.
    struct AheadWork {
        std::string emoji;
        std::optional<EmojiSize> lookFor; // its crisp picture, when the disk may keep it
        bool font = false;                // the font's picture, when no crisp one comes
        SurfacePtr crisp;
        SurfacePtr rendered;
        bool fontFailed = false; // the font would not render it
    };
    // Works through `work` on whichever thread calls it; what fails is left to be
    // made when drawn.
    static void doAheadWork(FT_Face font, const CrispEmoji* crisp, std::vector<AheadWork>& work);
    void takeIn(std::vector<AheadWork> done);

    // The thread that renders ahead, started for the first batch, and the emoji
    // face it alone renders with: opened by its first batch, closed once it has
    // stopped.
    struct AheadWorker {
        explicit AheadWorker(std::shared_ptr<const FontBytes> fontBytes)
            : bytes(std::move(fontBytes))
        {
        }
        std::shared_ptr<const FontBytes> bytes;
        std::optional<EmojiFace> face; // the worker's
        WorkerThread thread;           // last: it stops before the face closes
    };
    // Works through `work` on the worker, opening its face first when it must.
    static void doAheadWorkOn(AheadWorker& worker, const CrispEmoji* crisp, std::vector<AheadWork>& work);
    std::vector<AheadWork> m_prepared;
    std::vector<AheadWork> m_inFlight; // the worker's while m_aheadRunning
    std::unique_ptr<AheadWorker> m_ahead;
    bool m_aheadRunning = false;
    std::set<std::string, std::less<>> m_aheadNames; // prepared or in flight
    std::unique_ptr<CrispEmoji> m_crisp;
    bool m_crispWorking = false;
    std::size_t m_crispTaken = 0; // crisp pictures taken in, for the debug log
    // Once crisp drawing has been asked for, with drawings or without, the widths
    // shown before it are no longer kept.
    bool m_crispAsked = false;
    std::uint64_t m_frame = 0;
};

// A copy of an ARGB8888 picture at half its size, each pixel the mean of four with
// colours weighted by their cover, so transparent edges do not darken.
SurfacePtr halved(SDL_Surface* picture);

}
