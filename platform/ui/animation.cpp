#include "platform/ui/animation.h"

#include "platform/scene/world.h"
#include "platform/ui/layout_frame.h"

#include <algorithm>

namespace sidethink {

void Animation::describe(ClassBuilder<Animation>& d)
{
    d.field("clip", &Animation::clip).check<std::string>([](const std::string& name) { return clipNameProblem(name); });
}

void Animation::tune(const AnimationClips& clips) { m_clips = clips; }

void Animation::play()
{
    const AnimationClip* named = findClip(m_clips, clip);
    m_motion = named ? *named : AnimationClip { 0, {}, 1, 1 };
    m_startedAt = owner().world().clock().time;
    m_playing = true;
    ++m_plays;
}

namespace {

float lerp(float from, float to, float t) { return from + (to - from) * t; }

}

float showPlayingClip(const GameObject& object, LayoutFrame& frame)
{
    const Animation* animation = object.ui().animation;
    if (!animation || !animation->isPlaying())
        return 1;
    const AnimationClip& clip = animation->motion();
    const double age = object.world().clock().time - animation->startedAt();
    if (!(clip.seconds > 0) || age >= clip.seconds)
        return 1;
    // Eased out: quick at first, settling gently into place.
    const float t = std::clamp(static_cast<float>(age / clip.seconds), 0.0f, 1.0f);
    const float left = (1 - t) * (1 - t);
    const float scale = lerp(1, clip.startScale, left);
    // The offset is in the parent's units; the frame's scale has the object's own in it.
    const float parentScale = object.localScale() != 0 ? frame.scale / object.localScale() : frame.scale;
    const Vec2 shift = clip.startOffset * (left * parentScale);
    const Vec2 centre = frame.hasRect ? frame.rect.centre() : frame.origin;
    frame.origin = centre + (frame.origin - centre) * scale + shift;
    frame.rect = { centre + (frame.rect.min - centre) * scale + shift, centre + (frame.rect.max - centre) * scale + shift };
    frame.scale *= scale;
    return lerp(1, clip.startAlpha, left);
}

}
