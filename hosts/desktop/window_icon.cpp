#include "hosts/desktop/window_icon.h"

#include "hosts/desktop/svg_picture.h"
#include "platform/log/log.h"

namespace sidethink::desktop {

namespace {

constexpr int kIconSize = 128;

}

Result<SurfacePtr> drawWindowIcon(const std::filesystem::path& svg) { return drawSvg(svg, kIconSize); }

void setWindowIcon(SDL_Window* window, const Result<SurfacePtr>& icon, Log& log)
{
    if (!icon) {
        log.write("no window icon: " + icon.error().describe());
        return;
    }
    SDL_SetWindowIcon(window, icon.value().get());
}

}
