#pragma once

#include "hosts/desktop/system/sdl_handles.h"
#include "platform/core/result.h"

#include <filesystem>

namespace sidethink {
class Log;
}

namespace sidethink::desktop {

// The game's icon, drawn from its SVG at build time at a size window managers scale
// down well, and kept as a BMP so the start loads no picture library. Plain pixels,
// so it may be read on any thread while the window opens.
Result<SurfacePtr> loadWindowIcon(const std::filesystem::path& bmp);

// Gives the window the icon. Without one the window keeps the system's default
// icon, and the debug log says why.
void setWindowIcon(SDL_Window* window, const Result<SurfacePtr>& icon, Log& log);

}
