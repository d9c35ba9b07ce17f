#pragma once

#include <filesystem>
#include <string>

namespace sidethink::bench {

// A content folder holding one idle UI scene of about `objectCount` objects:
// panels with pictures, labels and buttons, the busiest kind of screen the game has.
// Answers the folder; the scene is called "Busy".
std::filesystem::path writeBusyUiContent(int objectCount);

}
