#include "hosts/desktop/sound/sound_device.h"

#include "hosts/desktop/system/desktop_error.h"

#include <cstdint>
#include <span>

namespace sidethink::desktop {

SoundDevice::SoundDevice(std::unique_ptr<SoundMixer> mixer)
    : m_mixer(std::move(mixer))
{
}

Result<std::unique_ptr<SoundDevice>> SoundDevice::open(std::unique_ptr<SoundMixer> mixer)
{
    std::unique_ptr<SoundDevice> device(new SoundDevice(std::move(mixer)));
    SDL_AudioSpec wanted {};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 2048;
    wanted.callback = &SoundDevice::fill;
    wanted.userdata = device->m_mixer.get();
    SDL_AudioSpec obtained {};
    device->m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device->m_device == 0)
        return Error { Error::Kind::Missing, {}, {}, sdlError() };
    SDL_PauseAudioDevice(device->m_device, 0);
    return device;
}

SoundDevice::~SoundDevice()
{
    if (m_device != 0)
        SDL_CloseAudioDevice(m_device);
}

void SDLCALL SoundDevice::fill(void* mixer, Uint8* stream, int bytes)
{
    // SDL asked for the game's own format, so the stream holds 16-bit samples.
    const std::span<std::int16_t> samples(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
    static_cast<SoundMixer*>(mixer)->mix(samples);
}

}
