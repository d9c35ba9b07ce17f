#include "platform/access/access.h"

#include "platform/feel/effects.h"
#include "platform/input/input.h"

namespace sidethink {

void Access::update(const World& world, const Effects& effects, const Input& input, std::string_view scene)
{
    m_view.scene = scene;
    m_finder.find(world, m_names, m_finger.carriedNow(), m_view);
    m_announcements.collect(world, effects, m_names, m_view);
    m_view.listensForShake = input.accelerationReadThisFrame();
    m_view.holding = effects.holding();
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
