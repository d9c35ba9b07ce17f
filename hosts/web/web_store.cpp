#include "hosts/web/web_store.h"

#include "hosts/web/page_calls.h"
#include "platform/log/log.h"
#include "platform/prefs/store_format.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sidethink::web {

namespace {

struct FreeText {
    void operator()(char* text) const { std::free(text); }
};

std::optional<std::string> readStorage(const std::string& key)
{
    const std::unique_ptr<char, FreeText> kept(st_storage_read(key.c_str()));
    if (!kept)
        return std::nullopt;
    return std::string(kept.get());
}

bool writeStorage(const std::string& key, std::string_view text)
{
    return st_storage_write(key.c_str(), text.data(), static_cast<int>(text.size())) != 0;
}

// Keeps `text` under the first set-aside key that is free, or finds it already
// kept under one (a page reloaded before the readable values could be saved).
// Never writes over a key that holds something else. The key, or nothing when the
// browser would not keep it.
std::optional<std::string> keepAside(const std::string& text)
{
    for (int number = 1;; ++number) {
        const std::string key = number == 1 ? std::string(WebStore::kSetAsideKey)
                                            : WebStore::kSetAsideKey + ("-" + std::to_string(number));
        const std::optional<std::string> there = readStorage(key);
        if (there == text)
            return key;
        if (there)
            continue;
        if (!writeStorage(key, text))
            return std::nullopt;
        return key;
    }
}

constexpr const char* kStorageFull = "the browser's storage is full or locked";

}

PreferenceStore WebStore::open(Log& log)
{
    PreferenceStore store;
    if (st_storage_usable() == 0) {
        m_neverWrite = true;
        sayNotSaved("the browser keeps no data for this page", log);
        return store;
    }
    const std::optional<std::string> text = readStorage(kStorageKey);
    if (!text)
        return store; // a first visit
    const DecodedStore decoded = decodeStore(*text);
    for (const auto& [key, value] : decoded.values)
        store.set(key, value);
    m_saved = decoded.values;
    if (decoded.soundness == DecodedStore::Soundness::Sound)
        return store;
    const std::optional<std::string> keptUnder = keepAside(*text);
    const std::string starting = ", starting with the " + std::to_string(decoded.values.size()) + " value(s) that could be read";
    const std::string unreadable = "preferences: the stored preferences could not all be read (" + decoded.problem + "); ";
    if (!keptUnder) {
        // Saving now would destroy the only copy of what the player had.
        log.write(unreadable + "they could not be kept aside, so they are left as they are" + starting);
        m_neverWrite = true;
        sayNotSaved(kStorageFull, log);
        return store;
    }
    log.write(unreadable + "kept aside under " + *keptUnder + starting);
    write(decoded.values, log);
    return store;
}

void WebStore::saveChanges(const PreferenceStore& store, Log& log)
{
    if (!m_neverWrite && store.values() != m_saved)
        write(store.values(), log);
}

void WebStore::write(const PreferenceValues& values, Log& log)
{
    if (!writeStorage(kStorageKey, encodeStore(values))) {
        if (!m_failing)
            sayNotSaved(kStorageFull, log);
        m_failing = true;
        return;
    }
    m_failing = false;
    m_saved = values;
}

void WebStore::sayNotSaved(const std::string& why, Log& log)
{
    const Log::ForThePlayer forThePlayer(log);
    log.write("preferences: progress cannot be saved (" + why + "); play goes on with it in memory");
    const std::string line = "Progress cannot be saved: " + why;
    st_notice(line.data(), static_cast<int>(line.size()));
}

}
