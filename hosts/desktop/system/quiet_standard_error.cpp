#include "hosts/desktop/system/quiet_standard_error.h"

#include <fcntl.h>
#include <unistd.h>

namespace sidethink::desktop {

QuietStandardError::QuietStandardError()
    : m_saved(::dup(STDERR_FILENO))
{
    const int nowhere = ::open("/dev/null", O_WRONLY);
    if (m_saved >= 0 && nowhere >= 0)
        ::dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0)
        ::close(nowhere);
}

QuietStandardError::~QuietStandardError()
{
    if (m_saved >= 0) {
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
}

}
