#include "hosts/desktop/crisp_emoji.h"

#include "hosts/desktop/svg_library.h"

#include <utility>

#include <malloc.h>

namespace sidethink::desktop {

CrispEmoji::CrispEmoji(EmojiArt art)
    : m_art(std::move(art))
    , m_worker([this] { work(); })
{
}

CrispEmoji::~CrispEmoji()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_worker.join();
}

void CrispEmoji::ask(EmojiSize wanted)
{
    {
        const std::lock_guard lock(m_mutex);
        if (!m_working)
            return;
        m_asked.push_back(std::move(wanted));
    }
    m_changed.notify_all();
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

void CrispEmoji::waitUntilDrawn()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_asked.empty() && !m_drawing; });
}

void CrispEmoji::work()
{
    // librsvg is loaded as soon as crisp drawing begins, while the first pictures
    // are still being asked for, rather than after the first ask.
    std::string opening;
    const SvgLibrary* library = SvgLibrary::shared(opening);
    std::unique_lock lock(m_mutex);
    if (!library) {
        m_working = false;
        m_asked.clear();
        m_notes.push_back("emoji: " + opening + "; every emoji is drawn from the font");
        m_changed.notify_all();
        return;
    }
    for (;;) {
        m_changed.wait(lock, [&] { return m_stopping || !m_asked.empty(); });
        if (m_stopping)
            return;
        EmojiSize wanted = std::move(m_asked.front());
        m_asked.pop_front();
        m_drawing = true;
        lock.unlock();

        std::string note;
        SurfacePtr picture;
        if (const std::optional<std::string> drawing = m_art.drawingOf(wanted.emoji)) {
            picture = library->draw(*drawing, wanted.width, wanted.height, note);
            if (!picture)
                note = "emoji: cannot draw the drawing of " + wanted.emoji + " (" + note + "); the font draws it";
        }

        lock.lock();
        m_drawing = false;
        if (!note.empty())
            m_notes.push_back(std::move(note));
        m_drawn.push_back({ std::move(wanted), std::move(picture) });
        m_changed.notify_all();
        if (m_asked.empty()) {
            // A batch is drawn: librsvg's working memory goes back to the system
            // rather than staying in this thread's heap while the game plays.
            lock.unlock();
            malloc_trim(0);
            lock.lock();
        }
    }
}

}
