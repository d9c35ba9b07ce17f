#include "platform/feel/screen_draw_list.h"

#include "platform/feel/feedback_shapes.h"
#include "platform/scene/game_object.h"

#include <algorithm>

namespace sidethink {

namespace {

// Where what is kept across scene loads (the adverts) begins: it lies above every
// scene, so the fading one goes beneath it too.
std::size_t firstKeptCommand(std::span<const DrawCommand> commands)
{
    const auto kept = std::find_if(commands.begin(), commands.end(), [](const DrawCommand& command) {
        return command.object && command.object->root().keptAcrossSceneLoads();
    });
    return std::size_t(kept - commands.begin());
}

}

std::span<const DrawCommand> ScreenDrawList::build(const World& world, const Effects& effects)
{
    const bool still = effects.motion() == Motion::Reduced;
    m_list.build(world, m_looks.gather(effects), DrawnRoots::All, still ? Clips::Still : Clips::Shown);
    for (const Effects::Active& effect : effects.active()) {
        if (effect.kind != Effects::Kind::Fade)
            continue;
        const float alpha = Effects::pictureAlpha(effect);
        if (!(alpha > 0))
            continue;
        const std::size_t kept = firstKeptCommand(m_list.commands());
        const std::size_t fadeBegins = m_list.commands().size();
        // One flat picture: where the old screen's pictures overlapped, the covered
        // ones must not show through as it fades.
        DrawCommand begin;
        begin.kind = DrawCommand::Kind::LayerBegin;
        begin.color.a = alpha;
        begin.layer = effects.fadePictureNumber();
        m_list.append(begin);
        // Clips caught playing go on as they would have.
        const std::span<const ClipInPicture> clips = effects.fadePictureClips();
        for (DrawCommand command : effects.fadePicture()) {
            if (command.clip >= 0 && !still)
                showClipInPicture(command, command.clip, clips, effects.fadePictureAge());
            m_list.append(command);
        }
        // What was started on that screen (a right answer's burst) goes on in its picture.
        for (const Effects::Active& onPicture : effects.active())
            if (effects.onLastPicture(onPicture))
                addFeedbackShapes(onPicture, effects.settings(), m_list);
        DrawCommand end;
        end.kind = DrawCommand::Kind::LayerEnd;
        m_list.append(end);
        m_list.raise(kept, fadeBegins);
    }
    for (const Effects::Active& effect : effects.active())
        if (!effects.onLastPicture(effect) && !effects.waitsUnseen(effect))
            addFeedbackShapes(effect, effects.settings(), m_list);
    return m_list.commands();
}

std::span<const DrawCommand> ScreenDrawList::putOver(std::span<const DrawCommand> over)
{
    for (const DrawCommand& command : over)
        m_list.append(command);
    return m_list.commands();
}

}
