#pragma once

#include "platform/prefs/preference_store.h"

#include <string>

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
    // Where a stored text that cannot be read is kept, so nothing is lost unseen;
    // the next ones go under the same name with "-2", "-3" and so on after it, so
    // none replaces another.
    static constexpr const char* kSetAsideKey = "sidethink.preferences.unreadable";

    // The values the browser keeps. A text that cannot be read, whole or in part,
    // is kept aside and said in one log line; play starts with every value that
    // could be read, saved again at once. A text that cannot be kept aside is left
    // as it is, and nothing is saved over it while the page lives.
    PreferenceStore open(Log& log);
    // Writes the values when they differ from those last written.
    void saveChanges(const PreferenceStore& store, Log& log);

private:
    void write(const PreferenceValues& values, Log& log);
    // Says once, on the screen and in the log, that progress is not being kept.
    void sayNotSaved(const std::string& why, Log& log);

    PreferenceValues m_saved;
    // Set when nothing may be written: the browser refuses the page its storage,
    // or an unreadable text could not be kept aside and saving would destroy it.
    bool m_neverWrite = false;
    // Set while writes keep failing, so a full storage is said once.
    bool m_failing = false;
};

}
