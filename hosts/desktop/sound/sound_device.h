#pragma once

#include "platform/core/result.h"
#include "platform/media/sound_mixer.h"

#include <SDL.h>

#include <memory>
#include <utility>

namespace sidethink::desktop {

// SDL's sound device, playing what a SoundMixer mixes. SDL asks for samples on a
// thread of its own; the mixer is changed only with that thread kept out.
class SoundDevice {
public:
    // In the game's own format, interleaved stereo 16-bit; SDL converts for a
    // device that plays another.
    static constexpr int kSampleRate = 44100;

    // Opens the device, playing at once; an error, with SDL's reason, when there is
    // none. SDL's audio must have been started.
    static Result<std::unique_ptr<SoundDevice>> open(std::unique_ptr<SoundMixer> mixer);
    // Stops the device's thread, which waits for the buffer it is playing: the
    // game's end does not come here, so a slow device never holds it up.
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // Runs `change` on the mixer between two of the device's requests.
    template <typename Change>
    void change(Change&& change)
    {
        SDL_LockAudioDevice(m_device);
        std::forward<Change>(change)(*m_mixer);
        SDL_UnlockAudioDevice(m_device);
    }

private:
    explicit SoundDevice(std::unique_ptr<SoundMixer> mixer);
    static void SDLCALL fill(void* mixer, Uint8* stream, int bytes);

    std::unique_ptr<SoundMixer> m_mixer;
    SDL_AudioDeviceID m_device = 0;
};

}
