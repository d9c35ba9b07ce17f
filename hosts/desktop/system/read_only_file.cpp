#include "hosts/desktop/system/read_only_file.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sidethink::desktop {

ReadOnlyFile::ReadOnlyFile(const std::filesystem::path& file)
{
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    struct stat status {};
    // A pipe or a device in a file's place is never read from.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) {
        ::close(descriptor);
        return;
    }
    m_descriptor = descriptor;
    m_size = static_cast<std::size_t>(status.st_size);
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1))
    , m_size(std::exchange(other.m_size, 0))
{
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

std::size_t ReadOnlyFile::readAt(std::size_t offset, void* into, std::size_t count) const
{
    std::size_t done = 0;
    while (done < count && offset + done < m_size) {
        const ssize_t read = ::pread(m_descriptor, static_cast<char*>(into) + done, count - done, static_cast<off_t>(offset + done));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break;
        done += static_cast<std::size_t>(read);
    }
    return done;
}

}
