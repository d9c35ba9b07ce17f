#include "hosts/web/web_store.h"

#include "hosts/web/page_calls.h"
#include "platform/log/log.h"
#include "platform/prefs/store_format.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace sidethink::web {

namespace {

struct FreeText {
    void operator()(char* text) const { std::free(text); }
};

}

PreferenceStore WebStore::open(Log& log)
{
    PreferenceStore store;
    const std::unique_ptr<char, FreeText> kept(st_storage_read(kStorageKey));
    if (!kept)
        return store; // a first visit
    const std::string text(kept.get());
    const DecodedStore decoded = decodeStore(text);
    for (const auto& [key, value] : decoded.values)
        store.set(key, value);
    m_saved = decoded.values;
    if (decoded.soundness == DecodedStore::Soundness::Sound)
        return store;
    const bool keptAside = st_storage_write(kSetAsideKey, text.data(), static_cast<int>(text.size())) != 0;
    log.write("preferences: the stored preferences could not all be read (" + decoded.problem + "); "
        + (keptAside ? std::string("kept aside under ") + kSetAsideKey : std::string("they could not be kept aside"))
        + ", starting with the " + std::to_string(decoded.values.size()) + " value(s) that could be read");
    write(decoded.values, log);
    return store;
}

void WebStore::saveChanges(const PreferenceStore& store, Log& log)
{
    if (store.values() != m_saved)
        write(store.values(), log);
}

void WebStore::write(const PreferenceValues& values, Log& log)
{
    const std::string text = encodeStore(values);
    if (st_storage_write(kStorageKey, text.data(), static_cast<int>(text.size())) == 0) {
        if (!m_failing)
            log.write("preferences: the browser did not keep them; play goes on with them in memory");
        m_failing = true;
        return;
    }
    m_failing = false;
    m_saved = values;
}

}
