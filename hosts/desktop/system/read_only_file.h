#pragma once

#include <cstddef>
#include <filesystem>

namespace sidethink::desktop {

// A regular file open for reading for as long as this lives, read at any offset
// from any thread: each read copies only the bytes asked for, where a mapping of
// the file would bring into the process the pages around each place looked at
// (the kernel maps up to 64 KB of the file cache at a time). Not open when the
// file is missing, unreadable or not a regular file.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::filesystem::path& file);
    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&&) = delete;
    ~ReadOnlyFile();

    bool open() const { return m_descriptor >= 0; }
    std::size_t size() const { return m_size; }
    // Reads up to `count` bytes from `offset` on into `into`: how many were read,
    // fewer only at the end of the file or on a read error.
    std::size_t readAt(std::size_t offset, void* into, std::size_t count) const;

private:
    int m_descriptor = -1;
    std::size_t m_size = 0;
};

}
