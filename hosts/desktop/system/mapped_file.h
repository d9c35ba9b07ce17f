#pragma once

#include <cstddef>
#include <filesystem>

namespace sidethink::desktop {

// A file's bytes, mapped read-only for as long as this lives; no bytes when it
// cannot be opened or mapped. Its pages are the system's file cache, shared with
// every other program reading the file, read only where they are looked at and
// never copied.
class MappedFile {
public:
    explicit MappedFile(const std::filesystem::path& file);
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&&) = delete;
    ~MappedFile();

    const void* bytes() const { return m_bytes; }
    std::size_t size() const { return m_size; }

private:
    void* m_bytes = nullptr;
    std::size_t m_size = 0;
};

}
