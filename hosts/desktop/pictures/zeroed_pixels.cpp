#include "hosts/desktop/pictures/zeroed_pixels.h"

#include "hosts/desktop/system/desktop_error.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <sys/mman.h>

namespace sidethink::desktop {

namespace {

constexpr std::size_t kHugePage = std::size_t { 2 } << 20;

}

ZeroedPixels::ZeroedPixels(std::size_t bytes)
    : m_mapped((bytes + kHugePage - 1) / kHugePage * kHugePage)
{
    // A huge page more than is needed, so the pixels can start on a huge page's
    // boundary; the spare ends go back to the system.
    const std::size_t reserved = m_mapped + kHugePage;
    void* mapped = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw DesktopError(DesktopError::Kind::Failed, "no memory for a picture of " + std::to_string(bytes) + " bytes: " + std::strerror(errno));
    auto* start = static_cast<unsigned char*>(mapped);
    const std::size_t skip = (kHugePage - reinterpret_cast<std::uintptr_t>(start) % kHugePage) % kHugePage;
    if (skip > 0)
        munmap(start, skip);
    if (reserved - skip > m_mapped)
        munmap(start + skip + m_mapped, reserved - skip - m_mapped);
    m_data = start + skip;
    // Only advice: without huge pages the memory works the same, in small pages.
    madvise(m_data, m_mapped, MADV_HUGEPAGE);
}

ZeroedPixels::~ZeroedPixels()
{
    if (m_data)
        munmap(m_data, m_mapped);
}

}
