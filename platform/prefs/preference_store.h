#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sidethink {

class Log;

// The game's persistent store: 32-bit signed integers under text keys.
// A key never written reads 0. Every write that changes a value is on disk
// when set() returns; writing the value a key already holds touches nothing.
// A failed write is logged and the value kept in memory, so play goes on.
// Used from the frame loop thread only. The Log given to open() must outlive the store.
class PreferenceStore {
public:
    // A store kept only in memory (tests, scripts without a data folder, and the
    // fallback when the folder is unusable).
    PreferenceStore() = default;
    // Moved, never copied: two copies would each write the same file and lose
    // each other's changes.
    PreferenceStore(PreferenceStore&&) = default;
    PreferenceStore& operator=(PreferenceStore&&) = default;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens the store kept in `folder`, creating the folder if needed. Never fails:
    // a missing file is a fresh install, and a corrupt or unreadable one is moved
    // aside under another name and reported in one log line.
    static PreferenceStore open(const std::filesystem::path& folder, Log& log);

    std::int32_t get(std::string_view key) const;
    void set(std::string_view key, std::int32_t value);

    const std::map<std::string, std::int32_t, std::less<>>& values() const { return m_values; }

    // The file that holds the values, or nothing for an in-memory store.
    const std::optional<std::filesystem::path>& file() const { return m_file; }

private:
    void save();

    std::map<std::string, std::int32_t, std::less<>> m_values;
    std::optional<std::filesystem::path> m_file;
    Log* m_log = nullptr;
    // Set while saves keep failing, so a full disk logs once rather than on every change.
    bool m_saveFailing = false;
};

// $XDG_DATA_HOME/sidethink when XDG_DATA_HOME is an absolute path,
// otherwise $HOME/.local/share/sidethink.
std::filesystem::path defaultDataFolder();

}
