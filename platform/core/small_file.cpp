#include "platform/core/small_file.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sidethink {

namespace {

class OpenFile {
public:
    explicit OpenFile(int fd)
        : m_fd(fd)
    {
    }
    ~OpenFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int fd() const { return m_fd; }

private:
    int m_fd;
};

Error refused(const std::filesystem::path& path, std::string problem)
{
    return { Error::Kind::Refused, path.string(), {}, std::move(problem) };
}

std::string kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "something other than a file";
}

std::string tooLarge(std::size_t size, std::size_t limit)
{
    return "the file is " + std::to_string(size) + " bytes, more than the " + std::to_string(limit) + " allowed";
}

}

Result<std::string> readSmallFile(const std::filesystem::path& path, std::size_t limit)
{
    // Opened without waiting: opening a named pipe for reading would otherwise block
    // until something writes to it. What was opened is then looked at, not the path,
    // so nothing can be swapped in between the look and the read.
    const OpenFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd() < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return Error { Error::Kind::Missing, path.string(), {}, "the file is missing" };
        return refused(path, "the file cannot be opened: " + std::string(std::strerror(error)));
    }
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0)
        return refused(path, "the file cannot be looked at: " + std::string(std::strerror(errno)));
    if (!S_ISREG(info.st_mode))
        return refused(path, "the path names " + kindOf(info.st_mode) + ", not a file");
    const auto size = static_cast<std::size_t>(info.st_size);
    if (size > limit)
        return refused(path, tooLarge(size, limit));

    std::string text;
    text.reserve(size);
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t count = ::read(file.fd(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return refused(path, "reading the file failed: " + std::string(std::strerror(errno)));
        }
        if (count == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(count));
        // The size looked at may be out of date by now: a file still being written.
        if (text.size() > limit)
            return refused(path, tooLarge(text.size(), limit));
    }
    return text;
}

}
