#pragma once

#include "platform/behaviour/class_builder.h"
#include "platform/scene/builtin_component.h"

#include <string>

namespace sidethink {

// A sound on an object. The host plays it; the game only sets its volume.
class SoundSource final : public BuiltinComponent<SoundSource> {
public:
    static constexpr std::string_view kTypeName = "SoundSource";
    static void describe(ClassBuilder<SoundSource>& d)
    {
        d.field("clip", &SoundSource::clip).field("loop", &SoundSource::loop).field("playOnStart", &SoundSource::playOnStart);
        d.field("volume", &SoundSource::volume).within(0, 1);
    }

    std::string clip;
    float volume = 1;
    bool loop = true;
    bool playOnStart = true;
};

}
