#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/core/vector.h"
#include "platform/scene/object_ref.h"
#include "platform/ui/text.h"
#include "screens/settings_screen.h"

#include <string_view>

namespace sidethink {

// How Settings shows the music switch: of Mute and Unmute, the one in force is
// drawn in `onColour` with `onCaption` words, the other in `offColour` and
// `offCaption`, and the note under them says whether the music plays, or that there
// is no sound device at all. It follows the music's volume every frame, so it is
// right however the volume was set; it sets nothing but colours and the note.
class MusicSwitchLook final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "MusicSwitchLook";

    static void describe(ClassBuilder<MusicSwitchLook>& d)
    {
        d.field("mute", &MusicSwitchLook::mute).required()
            .field("unmute", &MusicSwitchLook::unmute).required()
            .field("note", &MusicSwitchLook::note).required()
            .field("onColour", &MusicSwitchLook::onColour)
            .field("onCaption", &MusicSwitchLook::onCaption)
            .field("offColour", &MusicSwitchLook::offColour)
            .field("offCaption", &MusicSwitchLook::offCaption)
            .looksUpKept(std::string(settingsHandler::kMusicObject));
    }

    static constexpr std::string_view kPlaying = "Music on. Lasts until you close the game.";
    static constexpr std::string_view kMuted = "Music off. Lasts until you close the game.";
    static constexpr std::string_view kNoSoundDevice = "No sound device: the game plays silently.";

    ObjectRef mute;
    ObjectRef unmute;
    ComponentRef<Text> note;
    Color onColour { 0.76f, 0.25f, 0.05f, 1 };
    Color onCaption { 1, 1, 1, 1 };
    Color offColour { 0.9f, 0.91f, 0.92f, 1 };
    Color offCaption { 0.12f, 0.16f, 0.23f, 1 };

    void onLateFrame() override;

private:
    void showInForce(const ObjectRef& button, bool inForce) const;
};

}
