#include "hosts/desktop/emoji/crisp_emoji.h"

#include "hosts/desktop/emoji/svg_library.h"

#include <utility>

#include <malloc.h>

namespace sidethink::desktop {

CrispEmoji::CrispEmoji(EmojiArt art, std::filesystem::path cacheFolder)
    : m_art(std::move(art))
    , m_shipped(shippedPicturesOf(m_art))
    , m_cache(std::move(cacheFolder))
{
    m_worker.post([this] { begin(); });
}

CrispEmoji::~CrispEmoji() { m_worker.stop(); }

std::filesystem::path CrispEmoji::shippedPicturesOf(const EmojiArt& art) { return art.folder() / "pictures"; }

SurfacePtr CrispEmoji::keptPicture(const EmojiSize& size, std::string_view drawing) const
{
    if (SurfacePtr shipped = m_shipped.find(size, drawing))
        return shipped;
    return m_cache.find(size, drawing);
}

SurfacePtr CrispEmoji::kept(const EmojiSize& size) const
{
    // The art and the caches only read files: any thread may look.
    const std::optional<std::string> drawing = m_art.drawingOf(size.emoji);
    return drawing ? keptPicture(size, *drawing) : nullptr;
}

void CrispEmoji::ask(EmojiSize wanted)
{
    {
        const std::lock_guard lock(m_mutex);
        if (!m_working)
            return;
        ++m_unfinished;
    }
    m_worker.post([this, wanted = std::move(wanted)] { drawOne(wanted); });
}

std::vector<CrispEmoji::Drawn> CrispEmoji::takeDrawn()
{
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_drawn, {});
}

std::vector<std::string> CrispEmoji::takeNotes()
{
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_notes, {});
}

bool CrispEmoji::working() const
{
    const std::lock_guard lock(m_mutex);
    return m_working;
}

bool CrispEmoji::allAskedDrawn() const
{
    const std::lock_guard lock(m_mutex);
    return m_unfinished == 0;
}

void CrispEmoji::waitUntilDrawn() { m_worker.waitUntilIdle(); }

std::size_t CrispEmoji::rasterised() const
{
    const std::lock_guard lock(m_mutex);
    return m_rasterised;
}

SurfacePtr CrispEmoji::draw(const EmojiSize& wanted, std::string_view drawing, std::string& note)
{
    if (SurfacePtr kept = keptPicture(wanted, drawing))
        return kept;
    if (!m_library && !openLibrary())
        return nullptr;
    Result<SurfacePtr> drawn = m_library->draw(drawing, wanted.width, wanted.height);
    if (!drawn) {
        note = "emoji: cannot draw the drawing of " + wanted.emoji + " (" + drawn.error().message + "); the font draws it";
        return nullptr;
    }
    SurfacePtr picture = std::move(drawn).value();
    {
        const std::lock_guard lock(m_mutex);
        ++m_rasterised;
    }
    if (const Result<void> kept = m_cache.keep(wanted, drawing, picture.get()); !kept && !m_cacheWriteNoted) {
        // Told once: a cache that cannot be written only costs drawing again next time.
        m_cacheWriteNoted = true;
        note = "emoji: pictures are not kept for the next run (" + kept.error().message + ")";
    }
    return picture;
}

bool CrispEmoji::openLibrary()
{
    const Result<const SvgLibrary*> opened = SvgLibrary::shared();
    if (opened) {
        m_library = *opened;
        return true;
    }
    const std::lock_guard lock(m_mutex);
    m_working = false;
    m_notes.push_back("emoji: " + opened.error().message + "; every emoji is drawn from the font");
    return false;
}

void CrispEmoji::begin()
{
    {
        std::vector<std::string> problems = m_cache.removeStaleTemporaries();
        const std::lock_guard lock(m_mutex);
        for (std::string& problem : problems)
            m_notes.push_back("emoji: " + std::move(problem));
    }
    // librsvg is loaded for the first picture the caches do not hold, and not at
    // all by a game whose pictures are all there; with both empty every picture
    // needs it, so it loads at once, while the first pictures are being asked for.
    // The pictures that come with the game spare a first start that load.
    if (m_cache.empty() && m_shipped.empty())
        openLibrary();
}

void CrispEmoji::drawOne(const EmojiSize& wanted)
{
    {
        // Once librsvg is found missing, what was asked is left to the font.
        const std::lock_guard lock(m_mutex);
        if (!m_working) {
            --m_unfinished;
            return;
        }
    }
    std::string note;
    SurfacePtr picture;
    if (const std::optional<std::string> drawing = m_art.drawingOf(wanted.emoji))
        picture = draw(wanted, *drawing, note);

    bool batchDrawn = false;
    {
        const std::lock_guard lock(m_mutex);
        if (!note.empty())
            m_notes.push_back(std::move(note));
        m_drawn.push_back({ wanted, std::move(picture) });
        --m_unfinished;
        batchDrawn = m_unfinished == 0 && m_working && m_library;
    }
    // A batch is drawn: librsvg's working memory goes back to the system rather
    // than staying in this thread's heap while the game plays.
    if (batchDrawn)
        malloc_trim(0);
}

}
