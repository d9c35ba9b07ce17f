#include "platform/media/music_volume.h"

#include "platform/media/sound_source.h"
#include "platform/scene/world.h"

#include <algorithm>

namespace sidethink {

namespace {

std::size_t keptRoots(const World& world)
{
    const auto& roots = world.roots();
    return static_cast<std::size_t>(std::count_if(roots.begin(), roots.end(), [](const GameObject* root) { return root->keptAcrossSceneLoads(); }));
}

}

float MusicVolume::current(const World& world)
{
    const std::size_t kept = keptRoots(world);
    if (!m_searched || m_structureVersion != world.structureVersion() || m_keptRoots != kept) {
        find(world);
        m_searched = true;
        m_structureVersion = world.structureVersion();
        m_keptRoots = kept;
    }
    switch (m_source) {
    case Source::Kept:
    case Source::InScene:
        // A source cannot go without the world's shape changing; if it ever did, the
        // music would play as if there were none.
        if (const SoundSource* source = m_found.get())
            return std::clamp(source->volume, 0.0f, 1.0f);
        return 1;
    case Source::KeptButSwitchedOff:
        return 0;
    case Source::None:
        return 1;
    }
    return 1;
}

// The first kept source that is switched on wins; the scene's own counts only while
// no source is kept at all.
void MusicVolume::find(const World& world)
{
    m_source = Source::None;
    m_found = {};
    for (GameObject* root : world.roots()) {
        SoundSource* source = root->componentInChildren<SoundSource>();
        if (!source)
            continue;
        const bool on = source->owner().activeInHierarchy();
        if (root->keptAcrossSceneLoads()) {
            if (on) {
                m_source = Source::Kept;
                m_found = ComponentRef<SoundSource>(*source);
                return;
            }
            m_source = Source::KeptButSwitchedOff;
            m_found = {};
        } else if (on && m_source == Source::None) {
            m_source = Source::InScene;
            m_found = ComponentRef<SoundSource>(*source);
        }
    }
}

}
