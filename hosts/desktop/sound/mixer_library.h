#pragma once

#include "platform/core/result.h"

#include <SDL_mixer.h>

#include <memory>
#include <string>

namespace sidethink::desktop {

// SDL_mixer, opened when the music starts rather than with the program. The mixer
// brings every sound codec it knows along with it, and loading them all before
// the first picture would keep the window waiting; a machine without the mixer
// simply plays silent.
class MixerLibrary {
public:
    static constexpr const char* kLibraryFile = "libSDL2_mixer-2.0.so.0";

    // An error, with the reason, when the library or one of its functions cannot
    // be found.
    static Result<std::unique_ptr<MixerLibrary>> open();
    ~MixerLibrary();
    MixerLibrary(const MixerLibrary&) = delete;
    MixerLibrary& operator=(const MixerLibrary&) = delete;

    decltype(&Mix_OpenAudioDevice) openAudioDevice = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_Playing) playing = nullptr;

private:
    MixerLibrary() = default;
    void* m_handle = nullptr;
};

}
