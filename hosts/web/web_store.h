#pragma once

#include "platform/prefs/preference_store.h"

namespace sidethink {
class Log;
}

namespace sidethink::web {

// The game's preferences in the browser's storage, under the same keys as in the
// desktop's file and in the same format, as one text under kStorageKey. The engine
// plays on a store in memory; what changes is written back after each frame.
class WebStore {
public:
    static constexpr const char* kStorageKey = "sidethink.preferences";
    // Where a stored text that cannot be read is kept, so nothing is lost unseen.
    static constexpr const char* kSetAsideKey = "sidethink.preferences.unreadable";

    // The values the browser keeps. A text that cannot be read, whole or in part,
    // is kept aside under kSetAsideKey and said in one log line; play starts with
    // every value that could be read, saved again at once.
    PreferenceStore open(Log& log);
    // Writes the values when they differ from those last written.
    void saveChanges(const PreferenceStore& store, Log& log);

private:
    void write(const PreferenceValues& values, Log& log);

    PreferenceValues m_saved;
    // Set while writes keep failing, so a full storage logs once.
    bool m_failing = false;
};

}
