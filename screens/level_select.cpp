#include "screens/level_select.h"

#include "platform/loop/engine.h"
#include "progress/progress.h"

namespace sidethink {

// The marks follow the highest level ever reached, not LastLevel, so replaying an
// early level locks nothing the player has opened. It is read again for every level,
// and nothing is switched off: the scene opens with every mark off.
void levels::onSceneStart()
{
    for (std::int32_t level = 1; level <= progress::highestLevelReached(engine().prefs()); ++level) {
        if (static_cast<std::size_t>(level) > levelsUnlocked.size())
            break;
        setActive(levelsUnlocked[static_cast<std::size_t>(level - 1)], true);
    }
}

// No test of LastLevel here: the scene keeps locked levels from being pressed.
void levels::goToLevel(std::int32_t level)
{
    engine().scenes().load(progress::levelScene(level));
}


void levels::switchPage(std::int32_t p, PageButtons shown)
{
    for (std::int32_t level = kLevelsPerPage * p - (kLevelsPerPage - 1); level <= kLevelsPerPage * p; ++level)
        if (static_cast<std::size_t>(level) <= buttons.size())
            setActive(buttons[static_cast<std::size_t>(level - 1)], shown == PageButtons::Shown);
}

// The page moves on whatever it was; only pages 1 to 5 switch anything.
void levels::next()
{
    if (m_page >= 1 && m_page < kPageCount) {
        if (m_page == 1)
            setActive(bck, true);
        switchPage(m_page, PageButtons::Hidden);
        switchPage(m_page + 1, PageButtons::Shown);
        if (m_page == kPageCount - 1)
            setActive(nxt, false);
    }
    ++m_page;
}

// The page moves back whatever it was; only pages 2 to 6 switch anything.
void levels::back()
{
    if (m_page > 1 && m_page <= kPageCount) {
        if (m_page == 2)
            setActive(bck, false);
        switchPage(m_page - 1, PageButtons::Shown);
        switchPage(m_page, PageButtons::Hidden);
        if (m_page == kPageCount)
            setActive(nxt, true);
    }
    --m_page;
}

}
