/*
 * Gives each sound effect its fixed lower-case name, and "?" for a value that matches none of the
 * cases.
 */
#include "platform/media/sound_effects.h"

namespace sidethink {

std::string_view soundEffectName(SoundEffect effect)
{
    switch (effect) {
    case SoundEffect::Chime:
        return "chime";
    case SoundEffect::Thud:
        return "thud";
    case SoundEffect::Coin:
        return "coin";
    case SoundEffect::Cheer:
        return "cheer";
    }
    return "?";
}

}
