#include "platform/prefs/preference_store.h"

#include "platform/log/log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>
#include <variant>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace sidethink {

namespace {

using Values = std::map<std::string, std::int32_t, std::less<>>;
namespace fs = std::filesystem;

constexpr const char* kFileName = "preferences.json";
constexpr const char* kTemporarySuffix = ".tmp";
constexpr int kFormat = 1;

std::string errnoText(int error)
{
    return std::strerror(error);
}

// Closes on scope exit for the read and error paths; the write path closes
// explicitly because a failed close can be the first sign of a lost write.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

    // Returns 0, or the errno of a failed close.
    int close()
    {
        const int fd = std::exchange(m_fd, -1);
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

struct FileMissing {};
struct FileUnreadable { int error; };
using ReadResult = std::variant<FileMissing, FileUnreadable, std::string>;

ReadResult readWholeFile(const fs::path& file)
{
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ENOENT)
            return FileMissing{};
        return FileUnreadable{errno};
    }
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count == 0)
            return bytes;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return FileUnreadable{errno};
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

// Fills `values` from the file's text, or returns why the text is not a store.
std::optional<std::string> decode(const std::string& bytes, Values& values)
{
    if (bytes.empty())
        return "the file is empty";

    nlohmann::json document;
    try {
        document = nlohmann::json::parse(bytes);
    } catch (const nlohmann::json::parse_error& error) {
        std::string what = error.what();
        // Drop the library's "[json.exception.parse_error.101] " tag; the rest says where.
        if (const auto tagEnd = what.find("] "); tagEnd != std::string::npos)
            what.erase(0, tagEnd + 2);
        return "not valid JSON: " + what;
    }

    if (!document.is_object())
        return "the top level is not an object";
    const auto format = document.find("format");
    if (format == document.end())
        return "\"format\" is missing";
    if (!format->is_number_integer() || *format != kFormat)
        return "\"format\" is " + format->dump() + ", expected " + std::to_string(kFormat);
    const auto stored = document.find("values");
    if (stored == document.end())
        return "\"values\" is missing";
    if (!stored->is_object())
        return "\"values\" is not an object";

    for (const auto& [key, value] : stored->items()) {
        // An unsigned number is only ever one too big for int64; both are checked
        // against the int32 range so 3000000000 can't wrap into a negative score.
        bool inRange = false;
        std::int64_t number = 0;
        if (value.is_number_unsigned()) {
            const auto unsignedNumber = value.get<std::uint64_t>();
            inRange = unsignedNumber <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
            number = inRange ? static_cast<std::int64_t>(unsignedNumber) : 0;
        } else if (value.is_number_integer()) {
            number = value.get<std::int64_t>();
            inRange = number >= std::numeric_limits<std::int32_t>::min()
                && number <= std::numeric_limits<std::int32_t>::max();
        } else {
            return "value of " + nlohmann::json(key).dump() + " is " + value.dump() + ", not an integer";
        }
        if (!inRange)
            return "value of " + nlohmann::json(key).dump() + " is " + value.dump() + ", outside the 32-bit range";
        values.emplace(key, static_cast<std::int32_t>(number));
    }
    return std::nullopt;
}

std::string encode(const Values& values)
{
    nlohmann::json document = {{"format", kFormat}, {"values", nlohmann::json::object()}};
    for (const auto& [key, value] : values)
        document["values"][key] = value;
    // Keys come from game code and should be UTF-8; replacing a stray byte keeps
    // one bad key from stopping every other value from being saved.
    return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Returns 0, or the errno of the failure.
int writeAll(int fd, const std::string& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        written += static_cast<std::size_t>(count);
    }
    return 0;
}

// Makes a rename or a new name in `folder` survive a power cut. Returns 0, or the errno.
int syncFolder(const fs::path& folder)
{
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid())
        return errno;
    // Some file systems cannot sync a folder at all and say so with EINVAL;
    // there is nothing more to do on them.
    if (::fsync(fd.get()) != 0 && errno != EINVAL)
        return errno;
    return fd.close();
}

// Replaces `file` with `bytes` so that a crash at any point leaves either the
// old file or the new one, never a mix. Returns a description of what failed.
std::optional<std::string> replaceDurably(const fs::path& file, const std::string& bytes)
{
    const fs::path temporary = fs::path(file) += kTemporarySuffix;
    const auto failure = [&](const char* step, const fs::path& path, int error) {
        ::unlink(temporary.c_str());
        return std::string(step) + " " + path.string() + ": " + errnoText(error);
    };

    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.valid())
        return failure("cannot create", temporary, errno);
    if (const int error = writeAll(fd.get(), bytes))
        return failure("cannot write", temporary, error);
    if (::fsync(fd.get()) != 0)
        return failure("cannot flush", temporary, errno);
    if (const int error = fd.close())
        return failure("cannot close", temporary, error);
    if (::rename(temporary.c_str(), file.c_str()) != 0)
        return failure("cannot rename over", file, errno);
    if (const int error = syncFolder(file.parent_path()))
        return "cannot flush folder " + file.parent_path().string() + ": " + errnoText(error);
    return std::nullopt;
}

// UTC, so a set-aside file's name doesn't jump about with daylight saving.
std::string timestampNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Moves `from` to `to` unless `to` exists. Returns 0, or the errno (EEXIST when taken).
int moveWithoutReplacing(const fs::path& from, const fs::path& to)
{
    // A hard link fails rather than replace an existing name, which rename cannot promise.
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0)
            return 0;
        const int error = errno;
        ::unlink(to.c_str());
        return error;
    }
    const int error = errno;
    if (error != EPERM && error != ENOTSUP && error != EOPNOTSUPP && error != ENOSYS)
        return error;
    // Some phone storage has no hard links; only the game writes this folder,
    // so looking first is enough there.
    if (::access(to.c_str(), F_OK) == 0)
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

struct MovedAside { fs::path to; };
struct MoveFailed { int error; };

// Keeps a bad file's bytes for a bug report, under a name no other file has.
std::variant<MovedAside, MoveFailed> moveAside(const fs::path& file)
{
    const std::string stem = file.string() + ".corrupt-" + timestampNow();
    for (int attempt = 1;; ++attempt) {
        fs::path candidate = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        const int error = moveWithoutReplacing(file, candidate);
        if (error == 0) {
            syncFolder(file.parent_path());
            return MovedAside{std::move(candidate)};
        }
        if (error != EEXIST)
            return MoveFailed{error};
    }
}

std::string describeBadFile(const ReadResult& read, const std::optional<std::string>& decodeFailure)
{
    if (const auto* unreadable = std::get_if<FileUnreadable>(&read))
        return "cannot be read: " + errnoText(unreadable->error);
    return "is corrupt: " + *decodeFailure;
}

}

PreferenceStore PreferenceStore::open(const fs::path& folder, Log& log)
{
    PreferenceStore store;
    store.m_log = &log;

    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        log.write("preferences: cannot create folder " + folder.string() + ": " + error.message()
            + "; keeping preferences in memory only");
        return store;
    }

    const fs::path file = folder / kFileName;
    const ReadResult read = readWholeFile(file);
    if (std::holds_alternative<FileMissing>(read)) {
        store.m_file = file;
        return store;
    }

    std::optional<std::string> decodeFailure;
    if (const auto* bytes = std::get_if<std::string>(&read)) {
        decodeFailure = decode(*bytes, store.m_values);
        if (!decodeFailure) {
            store.m_file = file;
            return store;
        }
        store.m_values.clear();
    }

    const std::string problem = "preferences: " + file.string() + " " + describeBadFile(read, decodeFailure);
    const auto moved = moveAside(file);
    if (const auto* failed = std::get_if<MoveFailed>(&moved)) {
        // Saving now would destroy the only copy of the player's progress.
        log.write(problem + "; cannot move it aside (" + errnoText(failed->error)
            + "), so starting fresh in memory only and leaving the file untouched");
        return store;
    }
    log.write(problem + "; moved it to " + std::get<MovedAside>(moved).to.string() + " and starting fresh");
    store.m_file = file;
    return store;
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
    save();
}

void PreferenceStore::save()
{
    if (!m_file)
        return;
    const auto failure = replaceDurably(*m_file, encode(m_values));
    if (failure && !m_saveFailing && m_log)
        m_log->write("preferences: cannot save, keeping changes in memory: " + *failure);
    else if (!failure && m_saveFailing && m_log)
        m_log->write("preferences: saving to " + m_file->string() + " works again");
    m_saveFailing = failure.has_value();
}

fs::path defaultDataFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && fs::path(dataHome).is_absolute())
        return fs::path(dataHome) / "sidethink";

    fs::path home;
    if (const char* homeVariable = std::getenv("HOME"); homeVariable && *homeVariable) {
        home = homeVariable;
    } else if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir) {
        home = account->pw_dir;
    }
    return home / ".local" / "share" / "sidethink";
}

}
