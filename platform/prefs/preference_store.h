#pragma once

#include "platform/prefs/file_descriptor.h"
#include "platform/prefs/file_failure.h"
#include "platform/prefs/store_format.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sidethink {

class Log;
struct OpenedStore;

// The game's persistent store: 32-bit signed integers under text keys.
// A key never written reads 0. Every write that changes a value is on disk
// when set() returns, unless a SaveTogether is open; writing the value a key
// already holds touches nothing, and neither does a save of what the file holds.
// A failed write is logged and the value kept in memory, so play goes on.
// A store kept in a folder holds the folder's lock while it is open, so no second
// game can write there meanwhile.
// Used from the frame loop thread only. The Log given to open() must outlive the store.
class PreferenceStore {
public:
    // A preference file is a few hundred bytes; more than this is no file of ours.
    static constexpr std::size_t kFileLimit = 1024 * 1024;

    // A store kept only in memory (tests, scripts without a data folder, and the
    // fallback when the folder is unusable).
    PreferenceStore() = default;
    // Moved, never copied: two copies would each write the same file and lose
    // each other's changes.
    PreferenceStore(PreferenceStore&&) = default;
    PreferenceStore& operator=(PreferenceStore&&) = default;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens the store kept in `folder`, creating the folder if needed. A missing file
    // is a fresh install. A bad file (unreadable, not a small regular file, not a
    // store, or holding values that cannot be read) is moved aside under another
    // name and reported in one log line; every value that could be read is kept
    // and saved again at once.
    static OpenedStore open(const std::filesystem::path& folder, Log& log);

    std::int32_t get(std::string_view key) const;
    void set(std::string_view key, std::int32_t value);

    // One step of the game that writes several keys: while one lives, set() changes
    // the values at once (a get() reads them back) and the disk waits; its end saves
    // them all in one durable write. A game killed during the step keeps all of it or
    // none, never a payment without what it paid for. They nest; the outermost saves.
    // A step an exception breaks off is undone: its values go back to what they were
    // as it began, and it saves nothing, as a half-done step saved would be torn.
    class SaveTogether {
    public:
        explicit SaveTogether(PreferenceStore& store);
        ~SaveTogether();
        SaveTogether(const SaveTogether&) = delete;
        SaveTogether& operator=(const SaveTogether&) = delete;

    private:
        PreferenceStore& m_store;
        PreferenceValues m_before;
        // Exceptions already on their way as the step began, which do not break it off.
        int m_exceptionsBefore;
    };

    // Durable writes made since the store was opened.
    std::size_t savesMade() const { return m_savesMade; }

    // Fault injection for tests: after `saves` more durable writes the store writes
    // nothing more, as a game killed at that moment would, while its values go on
    // changing in memory.
    void simulateKillAfter(std::size_t saves) { m_savesBeforeKill = saves; }

    const PreferenceValues& values() const { return m_values; }

    // The file that holds the values, or nothing for an in-memory store.
    const std::optional<std::filesystem::path>& file() const { return m_file; }
    // Why the latest save failed, while saves keep failing; nothing while they work.
    const std::optional<FileFailure>& saveFailure() const { return m_saveFailure; }

private:
    void save();

    PreferenceValues m_values;
    // What the file holds, as last written or read; nothing once a save failed,
    // since a save can fail after its rename (the folder's flush) as well as
    // before, and the next save must then write whatever the values are.
    std::optional<PreferenceValues> m_onDisk = PreferenceValues();
    std::optional<std::filesystem::path> m_file;
    FileDescriptor m_folderLock;
    Log* m_log = nullptr;
    // Set while saves keep failing, so a full disk logs once rather than on every change.
    std::optional<FileFailure> m_saveFailure;
    int m_openTogether = 0;
    std::size_t m_savesMade = 0;
    std::optional<std::size_t> m_savesBeforeKill;
};

// What opening a store in a folder gave.
struct OpenedStore {
    enum class Outcome {
        Saved,      // the store keeps its values in the folder
        MemoryOnly, // the folder cannot keep them (`problem` says why); the store holds
                    // what could be read and saves nothing
        FolderInUse // another running game holds the folder (`problem` says so); the
                    // store is empty and in memory
    };

    Outcome outcome = Outcome::Saved;
    PreferenceStore store;
    FileFailure problem;
};

// $XDG_DATA_HOME/sidethink when XDG_DATA_HOME is an absolute path,
// otherwise $HOME/.local/share/sidethink.
std::filesystem::path defaultDataFolder();

}
