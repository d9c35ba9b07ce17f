#pragma once

#include <cstddef>
#include <utility>

namespace sidethink::desktop {

// Memory for a large picture, taken straight from the system: it comes zeroed, so
// nothing clears it first, and in 2 MiB pages where the kernel has them, so a
// full-size picture costs a handful of page faults rather than two thousand.
class ZeroedPixels {
public:
    // Throws DesktopError when the system has no memory for it.
    explicit ZeroedPixels(std::size_t bytes);
    ~ZeroedPixels();
    ZeroedPixels(ZeroedPixels&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr))
        , m_mapped(std::exchange(other.m_mapped, 0))
    {
    }
    ZeroedPixels& operator=(ZeroedPixels&& other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_mapped, other.m_mapped);
        return *this;
    }

    void* data() const { return m_data; }

private:
    void* m_data = nullptr;
    std::size_t m_mapped = 0;
};

}
