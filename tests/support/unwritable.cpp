#include "support/unwritable.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace sidethink::test {

namespace {

namespace fs = std::filesystem;

// Sets or clears the immutable flag; 0, or the errno.
int setImmutable(const fs::path& path, bool immutable)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int flags = 0;
    int error = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 ? 0 : errno;
    if (error == 0) {
        flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        error = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0 ? 0 : errno;
    }
    ::close(fd);
    return error;
}

}

Unwritable::Unwritable(fs::path path)
    : m_path(std::move(path))
{
    if (::geteuid() != 0) {
        std::error_code error;
        m_permissions = fs::status(m_path, error).permissions();
        fs::permissions(m_path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove, error);
        if (error)
            m_problem = "cannot take the write permission from " + m_path.string() + ": " + error.message();
        else
            m_how = How::Permissions;
        return;
    }
    if (const int error = setImmutable(m_path, true))
        m_problem = "cannot make " + m_path.string() + " immutable: " + std::strerror(error);
    else
        m_how = How::Immutable;
}

Unwritable::~Unwritable()
{
    std::error_code error;
    if (m_how == How::Permissions)
        fs::permissions(m_path, m_permissions, error);
    else if (m_how == How::Immutable)
        setImmutable(m_path, false);
}

}
