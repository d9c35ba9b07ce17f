#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sidethink::test {

// A folder of its own for one test, removed when the test ends.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // Writes `text` to the file at `relative`, making the folders on the way.
    void write(const std::filesystem::path& relative, const std::string& text) const;

private:
    std::filesystem::path m_path;
};

// The whole of a file's bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);
// The names of what lies in `folder`, sorted.
std::vector<std::string> namesIn(const std::filesystem::path& folder);

}
