#include "screens/settings_screen.h"

#include "platform/loop/engine.h"

#include <vector>

namespace sidethink {

namespace {

bool isMusic(const GameObject& object)
{
    return object.name() == settingsHandler::kMusicObject && object.component<SoundSource>();
}

}

// Going back to the start screen builds its "Music" again, while the one kept from
// the first visit still plays. Kept objects come first in the world's look-ups, so
// the kept one is found and stays; the newcomer is switched off at once (nothing
// hears it for a frame) and removed at the frame's end. So one music plays all run,
// at the volume the player last chose.
void settingsHandler::onSceneStart()
{
    World& world = engine().world();
    GameObject* found = world.findByName(kMusicObject);
    if (!found || !found->component<SoundSource>())
        return;
    if (found->keptAcrossSceneLoads()) {
        std::vector<GameObject*> newcomers;
        world.forEachActive([&](GameObject& object) {
            if (&object != found && isMusic(object))
                newcomers.push_back(&object);
        });
        for (GameObject* newcomer : newcomers) {
            newcomer->setActive(false);
            newcomer->requestRemoval();
        }
    }
    m_music = ComponentRef<SoundSource>(*found->component<SoundSource>());
    found->keepAcrossSceneLoads();
}

void settingsHandler::setVolume(float volume)
{
    if (SoundSource* source = m_music.get())
        source->volume = volume;
}

}
