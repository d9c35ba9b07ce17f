#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/media/sound_source.h"
#include "platform/scene/component.h"

#include <string_view>

namespace sidethink {

// The music switch. When its scene starts it takes the sound source of "Music" and
// keeps that object for the rest of the run, so the music goes on from screen to
// screen; mute and unmute set its volume. The choice is not saved: a new run plays
// at the volume the scene gives the music.
class settingsHandler final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "settingsHandler";

    static void describe(ClassBuilder<settingsHandler>& d)
    {
        d.looksUpKept(std::string(kMusicObject));
        d.operation("mute", &settingsHandler::mute).operation("unmute", &settingsHandler::unmute);
    }

    static constexpr std::string_view kMusicObject = "Music";

    void onSceneStart() override;

    void mute() { setVolume(0.0f); }
    void unmute() { setVolume(1.0f); }

private:
    void setVolume(float volume);

    ComponentRef<SoundSource> m_music;
};

}
