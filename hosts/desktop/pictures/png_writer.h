#pragma once

#include <cstdint>
#include <filesystem>

namespace sidethink::desktop {

// Pixels as SDL's ARGB8888 surfaces hold them: one native 32-bit word a pixel,
// alpha in the top byte, rows `pitch` bytes apart.
struct ArgbPixels {
    const std::uint8_t* rows = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// Writes the pixels as an 8-bit RGBA PNG. Pictures are taken of flat-coloured
// scenes: each row is stored as its difference from the one above, which leaves
// long runs of zeros that deflate's run-length mode packs nearly as small as its
// best level, in a fraction of the time. Throws DesktopError naming the file, with the system's
// reason, when it cannot be written.
void writePng(const std::filesystem::path& file, const ArgbPixels& pixels);

}
