#include "platform/access/access.h"
#include "platform/access/access_reader.h"

#include "platform/feel/effects.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"

namespace sidethink {

const AccessView* AccessReader::read() const
{
    return m_access ? &m_access->view() : nullptr;
}

AccessView& Access::view()
{
    if (!m_read) {
        m_read = true;
        // Its news is what is new to the reader: the screen's heading and the
        // effects under way, as on a screen that has just come in. What the last
        // frame showed is not at hand: the next draw step finds it all again.
        if (m_last.world)
            make(m_last, Find::Always);
    }
    return m_view;
}

void Access::update(const World& world, const Effects& effects, const Input& input, std::string_view scene, std::span<const DrawCommand> shown)
{
    m_last.world = &world;
    m_last.effects = &effects;
    m_last.input = &input;
    m_last.scene = scene;
    if (m_read)
        make(m_last, Find::IfShownChanged, shown);
}

// The news is collected every frame whether or not the controls were found again:
// what it compares with is the last frame's, so nothing is said twice or missed.
void Access::make(const Sources& sources, Find find, std::span<const DrawCommand> shown)
{
    const std::optional<ObjectId> carried = m_finger.carriedNow();
    bool findAnew = true;
    if (find == Find::Always)
        m_shown.forget();
    else
        findAnew = m_shown.changed(shown, sources.world->structureVersion(), sources.scene, carried);
    if (findAnew) {
        m_view.scene = sources.scene;
        m_finder.find(*sources.world, m_names, carried, m_view);
        ++m_view.found;
    }
    m_announcements.collect(*sources.world, *sources.effects, m_names, m_view);
    m_view.listensForShake = sources.input->accelerationReadThisFrame();
    m_view.holding = sources.effects->holding();
    m_keyboard.follow(m_view, m_finger);
}

std::span<const DrawCommand> Access::focusRing()
{
    m_ring.clear();
    if (m_view.focus)
        m_keyboard.appendRing(m_view, m_ring);
    return m_ring;
}

}
