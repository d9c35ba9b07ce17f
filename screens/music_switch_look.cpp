#include "screens/music_switch_look.h"

#include "platform/loop/engine.h"
#include "platform/media/sound_source.h"
#include "platform/ui/image.h"
#include "screens/settings_screen.h"

namespace sidethink {

void MusicSwitchLook::showInForce(const ObjectRef& button, bool inForce) const
{
    GameObject* object = button.get();
    if (!object)
        return;
    if (auto* picture = object->component<Image>())
        picture->color = inForce ? onColour : offColour;
    if (auto* caption = object->componentInChildren<Text>())
        caption->color = inForce ? onCaption : offCaption;
}

void MusicSwitchLook::onLateFrame()
{
    const GameObject* music = engine().world().findByName(settingsHandler::kMusicObject);
    const SoundSource* source = music ? music->component<SoundSource>() : nullptr;
    const bool playing = !source || source->volume > 0;
    showInForce(mute, !playing);
    showInForce(unmute, playing);
    if (Text* shown = note.get())
        shown->text = engine().soundEffects().noSoundDevice() ? kNoSoundDevice : playing ? kPlaying : kMuted;
}

}
