#include "hosts/desktop/sound/mixer_library.h"

#include "hosts/desktop/system/library_symbol.h"

namespace sidethink::desktop {

namespace {

template<typename Function>
Result<void> find(void* handle, const char* name, Function& function)
{
    return findSymbol(handle, MixerLibrary::kLibraryFile, name, function);
}

}

Result<std::unique_ptr<MixerLibrary>> MixerLibrary::open()
{
    std::unique_ptr<MixerLibrary> library(new MixerLibrary());
    library->m_handle = ::dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL);
    if (!library->m_handle) {
        const char* why = ::dlerror();
        return Error { Error::Kind::Missing, {}, {}, why ? why : "cannot open " + std::string(kLibraryFile) };
    }
    void* handle = library->m_handle;
    Result<void> complete = allFound({ find(handle, "Mix_OpenAudioDevice", library->openAudioDevice),
        find(handle, "Mix_CloseAudio", library->closeAudio),
        find(handle, "Mix_QuickLoad_RAW", library->quickLoadRaw),
        find(handle, "Mix_FreeChunk", library->freeChunk),
        find(handle, "Mix_PlayChannelTimed", library->playChannelTimed),
        find(handle, "Mix_Volume", library->volume),
        find(handle, "Mix_HaltChannel", library->haltChannel),
        find(handle, "Mix_AllocateChannels", library->allocateChannels),
        find(handle, "Mix_Playing", library->playing) });
    if (!complete)
        return std::move(complete).error();
    return library;
}

MixerLibrary::~MixerLibrary()
{
    if (m_handle)
        ::dlclose(m_handle);
}

}
