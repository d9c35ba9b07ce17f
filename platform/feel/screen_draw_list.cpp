#include "platform/feel/screen_draw_list.h"

#include "platform/feel/feedback_shapes.h"

namespace sidethink {

std::span<const DrawCommand> ScreenDrawList::build(const World& world, const Effects& effects)
{
    m_list.build(world, m_looks.gather(effects));
    for (const Effects::Active& effect : effects.active()) {
        if (effect.kind != Effects::Kind::Fade)
            continue;
        const float alpha = 1 - effect.progress();
        for (DrawCommand command : effects.fadePicture()) {
            command.color.a *= alpha;
            if (command.color.a > 0)
                m_list.append(command);
        }
    }
    for (const Effects::Active& effect : effects.active())
        addFeedbackShapes(effect, effects.settings(), m_list);
    return m_list.commands();
}

}
