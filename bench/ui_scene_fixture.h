#pragma once

#include <filesystem>
#include <string>

namespace sidethink::bench {

// A content folder holding one idle UI scene, "Busy", of about `objectCount`
// objects: panels with pictures and labels, the busiest kind of screen the game
// has. The folder goes when this does.
class BusyUiContent {
public:
    explicit BusyUiContent(int objectCount);
    ~BusyUiContent();
    BusyUiContent(const BusyUiContent&) = delete;
    BusyUiContent& operator=(const BusyUiContent&) = delete;

    const std::filesystem::path& folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
};

}
