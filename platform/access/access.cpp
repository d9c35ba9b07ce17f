#include "platform/access/access.h"
#include "platform/access/access_reader.h"

#include "platform/feel/effects.h"
#include "platform/input/input.h"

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
        // effects under way, as on a screen that has just come in.
        if (m_last.world)
            make(m_last);
    }
    return m_view;
}

void Access::update(const World& world, const Effects& effects, const Input& input, std::string_view scene)
{
    m_last.world = &world;
    m_last.effects = &effects;
    m_last.input = &input;
    m_last.scene = scene;
    if (m_read)
        make(m_last);
}

void Access::make(const Sources& sources)
{
    m_view.scene = sources.scene;
    m_finder.find(*sources.world, m_names, m_finger.carriedNow(), m_view);
    m_announcements.collect(*sources.world, *sources.effects, m_names, m_view);
    m_view.listensForShake = sources.input->accelerationReadThisFrame();
    m_view.holding = sources.effects->holding();
    m_keyboard.follow(m_view, m_finger);
}

std::span<const DrawCommand> Access::withFocusRing(std::span<const DrawCommand> screen)
{
    if (!m_view.focus)
        return screen;
    m_withRing.assign(screen.begin(), screen.end());
    m_keyboard.appendRing(m_view, m_withRing);
    return m_withRing;
}

}
