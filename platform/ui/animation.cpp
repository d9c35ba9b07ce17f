#include "platform/ui/animation.h"

#include "platform/scene/world.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/layout_frame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sidethink {

void Animation::describe(ClassBuilder<Animation>& d)
{
    d.field("clip", &Animation::clip).check<std::string>([](const std::string& name) { return clipNameProblem(name); });
    d.field("playWhenShown", &Animation::playWhenShown);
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

// How a clip shows its object `age` seconds in: scaled about its centre, shifted (in
// logical pixels) and faded. Eased out: quick at first, settling gently into place.
struct ClipPose {
    float scale = 1;
    Vec2 shift;
    float alpha = 1;
};

bool over(const AnimationClip& clip, double age) { return !(clip.seconds > 0) || age >= clip.seconds; }

ClipPose poseAt(const AnimationClip& clip, double age, float parentScale)
{
    if (over(clip, age))
        return {};
    const float t = std::clamp(static_cast<float>(age / clip.seconds), 0.0f, 1.0f);
    const float left = (1 - t) * (1 - t);
    // Hops lift it clear of its path and drop it back, each lower than the last.
    const float lift = std::abs(std::sin(std::numbers::pi_v<float> * clip.hops * t)) * clip.hopHeight * (1 - t);
    return { lerp(1, clip.startScale, left), (clip.startOffset * left + Vec2 { 0, lift }) * parentScale, lerp(1, clip.startAlpha, left) };
}

Vec2 posed(Vec2 point, Vec2 centre, const ClipPose& pose) { return centre + (point - centre) * pose.scale + pose.shift; }

// The offset is in the parent's units; the frame's scale has the object's own in it.
float parentScaleOf(const GameObject& object, const LayoutFrame& frame)
{
    return object.localScale() != 0 ? frame.scale / object.localScale() : frame.scale;
}

Vec2 centreOf(const LayoutFrame& frame) { return frame.hasRect ? frame.rect.centre() : frame.origin; }

}

float showPlayingClip(const GameObject& object, LayoutFrame& frame)
{
    const Animation* animation = object.ui().animation;
    if (!animation || !animation->isPlaying())
        return 1;
    const ClipPose pose = poseAt(animation->motion(), object.world().clock().time - animation->startedAt(), parentScaleOf(object, frame));
    const Vec2 centre = centreOf(frame);
    frame.origin = posed(frame.origin, centre, pose);
    frame.rect = { posed(frame.rect.min, centre, pose), posed(frame.rect.max, centre, pose) };
    frame.scale *= pose.scale;
    return pose.alpha;
}

std::optional<ClipInPicture> playingClip(const GameObject& object, const LayoutFrame& frame)
{
    const Animation* animation = object.ui().animation;
    if (!animation || !animation->isPlaying())
        return std::nullopt;
    const double age = object.world().clock().time - animation->startedAt();
    if (over(animation->motion(), age))
        return std::nullopt;
    return ClipInPicture { animation->motion(), age, centreOf(frame), parentScaleOf(object, frame) };
}

// The clips nearest the object first: an outer clip moves the inner one's centre too.
void showClipInPicture(DrawCommand& command, std::int32_t clip, std::span<const ClipInPicture> clips, double since)
{
    for (std::int32_t at = clip; at >= 0 && std::size_t(at) < clips.size(); at = clips[std::size_t(at)].outer) {
        const ClipInPicture& caught = clips[std::size_t(at)];
        const ClipPose pose = poseAt(caught.clip, caught.age + since, caught.parentScale);
        command.rect = { posed(command.rect.min, caught.centre, pose), posed(command.rect.max, caught.centre, pose) };
        command.scale *= pose.scale;
        command.fontSize *= pose.scale;
        command.color.a *= pose.alpha;
    }
}

double clipsMovingFor(std::span<const ClipInPicture> clips, double since)
{
    double longest = 0;
    for (const ClipInPicture& caught : clips)
        longest = std::max(longest, double(caught.clip.seconds) - caught.age - since);
    return longest;
}

}
