#pragma once

#include "platform/behaviour/class_builder.h"
#include "platform/scene/builtin_component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/animation_clips.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace sidethink {

// Plays a named clip on its object. The draw list shows the clip's motion (see
// showPlayingClip); the object itself never moves, so nothing the game reads changes.
struct DrawCommand;
struct LayoutFrame;

class Animation final : public BuiltinComponent<Animation> {
public:
    static constexpr std::string_view kTypeName = "Animation";
    void claimUiPart(UiParts& parts) override { UiParts::claim(parts.animation, *this); }
    static void describe(ClassBuilder<Animation>& d);

    std::string clip;
    // Plays the clip from its start each time the object is switched on, so a picture
    // the game shows moves without the game asking.
    bool playWhenShown = false;

    void switchedOn() override
    {
        if (playWhenShown)
            play();
    }

    // Takes the clip's motion from the content's tuned clips; until then the clip
    // plays as the code gives it.
    void tune(const AnimationClips& clips);

    // Starts the default clip from its beginning, at the world's game time.
    void play();
    bool isPlaying() const { return m_playing; }
    int timesPlayed() const { return m_plays; }

    // The motion of the clip playing and the game time it started, for drawing.
    const AnimationClip& motion() const { return m_motion; }
    double startedAt() const { return m_startedAt; }

private:
    bool m_playing = false;
    int m_plays = 0;
    AnimationClips m_clips = kAnimationClips;
    AnimationClip m_motion;
    double m_startedAt = 0;
};

// Where the playing clip of the object's Animation shows it this frame: `frame`, the
// object's frame, moved aside and scaled about its centre in place, and the alpha
// returned for the draw list to multiply in. With no clip playing, or once it is
// over, nothing changes and the alpha is 1. Hit tests never call this.
float showPlayingClip(const GameObject& object, LayoutFrame& frame);

// A clip caught playing, kept beside a picture that outlives its object (the last
// picture of a scene that is going), so the picture goes on moving as the object
// would have: the clip, how far it had run, and the object's centre and its parent's
// scale as the clip found them.
struct ClipInPicture {
    AnimationClip clip;
    double age = 0;
    Vec2 centre;
    float parentScale = 1;
    // The clip playing on an object above, which moves this one too; -1 for none.
    std::int32_t outer = -1;
};

// The clip an object is playing now, with its frame as the draw list has it before
// the clip; nothing when no clip is playing or it is over.
std::optional<ClipInPicture> playingClip(const GameObject& object, const LayoutFrame& frame);

// Draws `command` (drawn in its object's place, the clips left out) as its clips show
// it `since` seconds after they were caught: `clip` indexes `clips`.
void showClipInPicture(DrawCommand& command, std::int32_t clip, std::span<const ClipInPicture> clips, double since);
// How long the longest of the clips goes on moving, `since` seconds after they were caught.
double clipsMovingFor(std::span<const ClipInPicture> clips, double since);

}
