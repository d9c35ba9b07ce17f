#pragma once

#include <filesystem>

namespace sidethink {

// A folder of the user's by the desktop's convention: the path in `variable` when
// it is absolute, otherwise `underHome` below the home folder ($HOME, or the
// account's home when HOME is unset).
std::filesystem::path userFolder(const char* variable, const std::filesystem::path& underHome);

}
