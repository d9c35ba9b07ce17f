#include "hosts/headless/heard_sounds.h"

#include "hosts/headless/script_runner.h"
#include "platform/media/sound_effect_clips.h"

#include <sstream>

namespace sidethink::headless {

std::optional<SoundEffect> soundEffectNamed(std::string_view name)
{
    for (SoundEffect effect : kEverySoundEffect)
        if (soundEffectName(effect) == name)
            return effect;
    return std::nullopt;
}

std::string everySoundEffectName()
{
    std::string names;
    for (std::size_t i = 0; i < kEverySoundEffect.size(); ++i)
        names += (i == 0 ? "" : i + 1 == kEverySoundEffect.size() ? " or " : ", ") + std::string(soundEffectName(kEverySoundEffect[i]));
    return names;
}

// Like log lines, each `expect sound` looks from just after the sound matched before.
void ScriptRunner::expectSound(const ScriptLine& line)
{
    const bool wanted = line.words[1] == "sound";
    const SoundEffect effect = *soundEffectNamed(line.words[2]);
    const std::vector<SoundToPlay>& heard = m_sounds.heard();
    for (std::size_t index = m_soundCursor; index < heard.size(); ++index) {
        if (heard[index].effect != effect)
            continue;
        if (!wanted)
            fail(line, "did not expect the sound " + line.words[2] + ", heard it since the last sound expected");
        m_soundCursor = index + 1;
        return;
    }
    if (!wanted)
        return;
    std::ostringstream since;
    for (std::size_t index = m_soundCursor; index < heard.size(); ++index)
        since << "\n    " << soundEffectName(heard[index].effect) << " at volume " << heard[index].volume;
    fail(line, "expected the sound " + line.words[2] + (since.str().empty() ? ", heard none since the last one expected (a muted game plays none)" : "; heard since the last one expected:" + since.str()));
}

}
