/*
 * Replaces a file by way of a temporary one beside it, and clears away temporaries that were left
 * behind. The order carries the guarantee: create, write, flush, close, rename, then flush the
 * folder. Until the rename the old file is untouched, so a failure before it only costs the
 * temporary. Errors travel as errno values up to replaceDurably(), which adds the step and the
 * path.
 */
#include "platform/prefs/durable_file.h"

#include "platform/prefs/file_descriptor.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace sidethink {

namespace {

namespace fs = std::filesystem;

// Every temporary file of `file` starts with this; the older fixed name was exactly it.
std::string temporaryPrefix(const fs::path& file)
{
    return file.filename().string() + ".tmp";
}

// For number 0x2af and a file `save` the name is `save.tmp-00000000000002af`. It keeps the file's
// own folder, because a rename cannot cross file systems.
fs::path randomTemporaryName(const fs::path& file)
{
    std::random_device source;
    const std::uint64_t number = (std::uint64_t { source() } << 32) | source();
    // "-" and sixteen hex digits, zeros first.
    std::string suffix(17, '0');
    suffix[0] = '-';
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, number, 16).ptr;
    // to_chars writes no leading zeros, so the digits are set against the right end and the zeros
    // already there fill the rest.
    std::copy(digits, end, suffix.end() - (end - digits));
    return file.parent_path() / (temporaryPrefix(file) + suffix);
}

}

// A name taken by anything (a planted link, another save) is passed over, not reused.
TemporaryFile createTemporary(const fs::path& file)
{
    constexpr int kAttempts = 16;
    TemporaryFile created;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        created.path = randomTemporaryName(file);
        created.fd = FileDescriptor(::open(created.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644));
        if (created.fd.valid())
            return created;
        // Only a taken name is worth another try; a missing folder or a full disk would refuse the
        // next name too.
        created.error = errno;
        if (created.error != EEXIST)
            return created;
    }
    // Every attempt met a taken name: `fd` is not valid and `error` is EEXIST.
    return created;
}

int writeAll(int fd, std::string_view bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A write may take fewer bytes than it was given: after 6 of 10, the next round starts at
        // byte 6 with 4 left.
        written += static_cast<std::size_t>(count);
    }
    return 0;
}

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

Result<void, FileFailure> replaceDurably(const fs::path& file, const std::string& bytes)
{
    const auto failed = [](const char* step, const fs::path& path, int error) {
        return FileFailure { std::string(step) + " " + path.string() + ": " + std::strerror(error), error, {} };
    };
    TemporaryFile temporary = createTemporary(file);
    if (!temporary.fd.valid())
        return failed("cannot create", temporary.path, temporary.error);
    // For failures while the temporary still has its own name. The error comes in by value, so
    // unlink cannot overwrite it.
    const auto failure = [&](const char* step, const fs::path& path, int error) {
        ::unlink(temporary.path.c_str());
        return failed(step, path, error);
    };

    if (const int error = writeAll(temporary.fd.get(), bytes))
        return failure("cannot write", temporary.path, error);
    // Flushed before the rename; otherwise a power cut could leave the new name on contents that
    // never reached the disk.
    if (::fsync(temporary.fd.get()) != 0)
        return failure("cannot flush", temporary.path, errno);
    if (const int error = temporary.fd.close())
        return failure("cannot close", temporary.path, error);
    if (::rename(temporary.path.c_str(), file.c_str()) != 0)
        return failure("cannot rename over", file, errno);
    // By now `file` already holds the new bytes and the temporary's name is gone, so there is
    // nothing to unlink. A failure here means only that the rename may not survive a power cut.
    if (const int error = syncFolder(file.parent_path()))
        return failed("cannot flush folder", file.parent_path(), error);
    return {};
}

std::vector<std::string> removeStaleTemporaries(const fs::path& file)
{
    const std::string prefix = temporaryPrefix(file);
    return removeTemporariesIn(file.parent_path(), [&](const std::string& name) { return name.starts_with(prefix); });
}

std::vector<std::string> removeTemporariesIn(const fs::path& folder, const std::function<bool(const std::string&)>& isTemporary)
{
    std::vector<std::string> problems;
    std::error_code error;
    // The error_code forms do not throw; a listing that fails midway ends the loop, and what was
    // removed before stays removed.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const fs::path& path = entry->path();
        if (!isTemporary(path.filename().string()))
            continue;
        // unlink removes a planted link itself, never what it points to, and no folder.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            problems.push_back("cannot remove " + path.string() + ": " + std::strerror(errno));
    }
    if (error)
        problems.push_back("cannot list " + folder.string() + ": " + error.message());
    return problems;
}

}
