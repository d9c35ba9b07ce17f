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
        if (!(alpha > 0))
            continue;
        // One flat picture: where the old screen's pictures overlapped, the covered
        // ones must not show through as it fades.
        DrawCommand begin;
        begin.kind = DrawCommand::Kind::LayerBegin;
        begin.color.a = alpha;
        begin.layer = effects.fadePictureNumber();
        m_list.append(begin);
        for (const DrawCommand& command : effects.fadePicture())
            m_list.append(command);
        DrawCommand end;
        end.kind = DrawCommand::Kind::LayerEnd;
        m_list.append(end);
    }
    for (const Effects::Active& effect : effects.active())
        addFeedbackShapes(effect, effects.settings(), m_list);
    return m_list.commands();
}

}
