#pragma once

#include "hosts/desktop/system/sdl_handles.h"
#include "platform/core/result.h"

#include <filesystem>

namespace sidethink::desktop {

// The SVG file drawn at `size` x `size` pixels, its own shape scaled to fit. A file
// of ours, so it is read as a small file: anything else in its place is refused.
Result<SurfacePtr> drawSvg(const std::filesystem::path& file, int size);

}
