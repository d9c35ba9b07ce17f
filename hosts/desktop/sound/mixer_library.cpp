#include "hosts/desktop/sound/mixer_library.h"

#include "hosts/desktop/system/library_symbol.h"

namespace sidethink::desktop {

namespace {

template<typename Function>
bool find(void* handle, const char* name, Function& function, std::string& error)
{
    return findSymbol(handle, MixerLibrary::kLibraryFile, name, function, error);
}

}

std::unique_ptr<MixerLibrary> MixerLibrary::open(std::string& error)
{
    std::unique_ptr<MixerLibrary> library(new MixerLibrary());
    library->m_handle = ::dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL);
    if (!library->m_handle) {
        const char* why = ::dlerror();
        error = why ? why : "cannot open " + std::string(kLibraryFile);
        return nullptr;
    }
    void* handle = library->m_handle;
    const bool complete = find(handle, "Mix_OpenAudioDevice", library->openAudioDevice, error)
        && find(handle, "Mix_CloseAudio", library->closeAudio, error)
        && find(handle, "Mix_QuickLoad_RAW", library->quickLoadRaw, error)
        && find(handle, "Mix_FreeChunk", library->freeChunk, error)
        && find(handle, "Mix_PlayChannelTimed", library->playChannelTimed, error)
        && find(handle, "Mix_Volume", library->volume, error)
        && find(handle, "Mix_HaltChannel", library->haltChannel, error)
        && find(handle, "Mix_AllocateChannels", library->allocateChannels, error)
        && find(handle, "Mix_Playing", library->playing, error);
    return complete ? std::move(library) : nullptr;
}

MixerLibrary::~MixerLibrary()
{
    if (m_handle)
        ::dlclose(m_handle);
}

}
