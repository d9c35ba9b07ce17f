#pragma once

#include "platform/behaviour/class_builder.h"
#include "platform/scene/builtin_component.h"

#include <string>

namespace sidethink {

// Plays a named clip on its object; the host draws what the clip shows.
class Animation final : public BuiltinComponent<Animation> {
public:
    static constexpr std::string_view kTypeName = "Animation";
    static void describe(ClassBuilder<Animation>& d) { d.field("clip", &Animation::clip); }

    std::string clip;

    // Starts the default clip from its beginning.
    void play() { m_playing = true; ++m_plays; }
    bool isPlaying() const { return m_playing; }
    int timesPlayed() const { return m_plays; }

private:
    bool m_playing = false;
    int m_plays = 0;
};

}
