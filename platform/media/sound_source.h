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
        d.field<float>("volume", [](SoundSource& source, float level) {
            if (level < 0 || level > 1)
                return std::string("must lie in 0..1");
            source.volume = level;
            return std::string();
        });
    }

    std::string clip;
    float volume = 1;
    bool loop = true;
    bool playOnStart = true;
};

}
