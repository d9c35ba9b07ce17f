#include "platform/prefs/preference_store.h"

#include "platform/log/log.h"
#include "platform/prefs/durable_file.h"
#include "platform/prefs/folder_lock.h"
#include "platform/prefs/set_aside.h"
#include "platform/core/small_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <system_error>
#include <utility>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sidethink {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "preferences.json";
// A log line names this many dropped keys at most; a bad file can hold thousands.
constexpr std::size_t kNamedKeys = 10;

// Expects at least one key. With 12 dropped and 1 kept, the clause names ten keys, then ends "and
// 2 more and kept the other 1 value".
std::string droppedKeysClause(const std::vector<std::string>& keys, std::size_t kept)
{
    std::string clause = keys.size() == 1 ? "dropped the key " : "dropped the keys ";
    for (std::size_t i = 0; i < keys.size() && i < kNamedKeys; ++i) {
        if (i > 0)
            clause += ", ";
        clause += quotedKey(keys[i]);
    }
    if (keys.size() > kNamedKeys)
        clause += " and " + std::to_string(keys.size() - kNamedKeys) + " more";
    if (kept == 0)
        return clause + " and starting fresh";
    return clause + " and kept the other " + std::to_string(kept) + (kept == 1 ? " value" : " values");
}

// Whether every key reads the same in both; a key never written reads 0.
bool readTheSame(const PreferenceValues& left, const PreferenceValues& right)
{
    const auto eachReadsTheSameIn = [](const PreferenceValues& these, const PreferenceValues& other) {
        return std::all_of(these.begin(), these.end(), [&](const auto& entry) {
            const auto found = other.find(entry.first);
            return (found == other.end() ? 0 : found->second) == entry.second;
        });
    };
    return eachReadsTheSameIn(left, right) && eachReadsTheSameIn(right, left);
}

// What a link standing at `file` is, in one clause, or nothing when none stands there.
std::optional<std::string> linkAt(const fs::path& file)
{
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return std::nullopt;
    std::error_code error;
    const fs::path target = fs::read_symlink(file, error);
    if (error)
        return "it is a link";
    const bool leadsSomewhere = fs::exists(fs::status(file, error));
    return "it is a link to " + target.string() + (leadsSomewhere ? "" : ", which leads nowhere");
}

}

OpenedStore PreferenceStore::open(const fs::path& folder, Log& log)
{
    OpenedStore opened;
    PreferenceStore& store = opened.store;
    store.m_log = &log;
    const auto notSaved = [&](OpenedStore::Outcome outcome, FileFailure problem) {
        opened.outcome = outcome;
        opened.problem = std::move(problem);
        store.m_folderLock = FileDescriptor();
        return std::move(opened);
    };

    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        return notSaved(OpenedStore::Outcome::MemoryOnly, { "cannot create folder " + folder.string() + ": " + error.message(), error.value(), {} });

    const fs::path file = folder / kFileName;
    FolderLock lock = lockFolder(folder);
    if (lock.outcome == FolderLock::Outcome::InUse)
        return notSaved(OpenedStore::Outcome::FolderInUse, lock.problem);
    const bool held = lock.outcome == FolderLock::Outcome::Held;
    if (held) {
        store.m_folderLock = std::move(lock.file);
        for (const std::string& problem : removeStaleTemporaries(file))
            log.write("preferences: " + problem);
    }

    std::string badFile;
    DecodedStore decoded;
    // A link is set aside unread, wherever it leads: what it names is no file of
    // the folder's, and a save would put a file in its place and leave the target
    // stale for whatever else reads it.
    if (const std::optional<std::string> link = linkAt(file)) {
        badFile = "cannot be used: " + *link;
    } else if (const Result<std::string> read = readSmallFile(file, kFileLimit); !read) {
        // No file yet is a fresh install; anything else in its place is a bad file.
        if (read.error().kind != Error::Kind::Missing)
            badFile = "cannot be used: " + read.error().message;
    } else {
        decoded = decodeStore(read.value());
        store.m_values = std::move(decoded.values);
        if (decoded.soundness == DecodedStore::Soundness::Sound)
            store.m_onDisk = store.m_values;
        else
            badFile = "is corrupt: " + decoded.problem;
    }

    if (badFile.empty()) {
        if (!held)
            return notSaved(OpenedStore::Outcome::MemoryOnly, lock.problem);
        store.m_file = file;
        return opened;
    }
    const std::string problem = file.string() + " " + badFile;
    // Changing the folder without its lock could undo another game's save.
    if (!held) {
        lock.problem.message = problem + "; leaving it untouched (" + lock.problem.message + ")";
        return notSaved(OpenedStore::Outcome::MemoryOnly, std::move(lock.problem));
    }
    const Result<MovedAside, MoveFailed> moved = moveAside(file);
    if (!moved) {
        // Saving now would destroy the only copy of the player's progress.
        const int failed = moved.error().error;
        return notSaved(OpenedStore::Outcome::MemoryOnly,
            { problem + "; cannot move it aside (" + std::strerror(failed) + "), so leaving it untouched", failed, {} });
    }
    std::string report = "preferences: " + problem + "; moved it to " + moved->to.string();
    if (decoded.droppedKeys.empty())
        report += " and starting fresh";
    else
        report += ", " + droppedKeysClause(decoded.droppedKeys, store.m_values.size());
    log.write(report);

    store.m_file = file;
    // The readable values are kept on disk at once, not only at the next change:
    // the file they came from is no longer where the next launch looks.
    store.save();
    return opened;
}

std::int32_t PreferenceStore::get(std::string_view key) const
{
    const auto found = m_values.find(key);
    return found == m_values.end() ? 0 : found->second;
}

void PreferenceStore::set(std::string_view key, std::int32_t value)
{
    // An absent key already reads 0, so writing 0 to it changes nothing either.
    if (get(key) == value)
        return;
    const auto found = m_values.find(key);
    if (found != m_values.end())
        found->second = value;
    else
        m_values.emplace(key, value);
    if (m_openTogether == 0)
        save();
}

PreferenceStore::SaveTogether::SaveTogether(PreferenceStore& store)
    : m_store(store)
    , m_before(store.m_values)
    , m_exceptionsBefore(std::uncaught_exceptions())
{
    ++m_store.m_openTogether;
}

PreferenceStore::SaveTogether::~SaveTogether()
{
    const bool brokenOff = std::uncaught_exceptions() > m_exceptionsBefore;
    if (brokenOff)
        m_store.m_values = std::move(m_before);
    if (--m_store.m_openTogether == 0 && !brokenOff)
        m_store.save();
}

// A value changed and changed back (a flag set and cleared in one step) leaves the
// file as it is, so it is not written again.
void PreferenceStore::save()
{
    if (!m_file || (m_onDisk && readTheSame(m_values, *m_onDisk)))
        return;
    if (m_savesBeforeKill) {
        if (*m_savesBeforeKill == 0)
            return;
        --*m_savesBeforeKill;
    }
    Result<void, FileFailure> saved = replaceDurably(*m_file, encodeStore(m_values));
    if (!saved) {
        m_onDisk.reset();
    } else {
        m_onDisk = m_values;
        ++m_savesMade;
    }
    if (!saved && !m_saveFailure && m_log)
        m_log->write("preferences: cannot save, keeping changes in memory: " + saved.error().message);
    else if (saved && m_saveFailure && m_log)
        m_log->write("preferences: saving to " + m_file->string() + " works again");
    if (saved)
        m_saveFailure.reset();
    else
        m_saveFailure = std::move(saved).error();
}

fs::path defaultDataFolder()
{
    // An unset, empty or relative value is passed over; a relative one would make the folder
    // depend on where the game was started.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && fs::path(dataHome).is_absolute())
        return fs::path(dataHome) / "sidethink";

    // The account database is asked only when HOME is unset or empty. If it has no answer either,
    // home stays empty and the result is a relative path.
    fs::path home;
    if (const char* homeVariable = std::getenv("HOME"); homeVariable && *homeVariable) {
        home = homeVariable;
    } else if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir) {
        home = account->pw_dir;
    }
    return home / ".local" / "share" / "sidethink";
}

}
