#include "hosts/desktop/window/window_icon.h"

#include "hosts/desktop/system/desktop_error.h"
#include "platform/core/small_file.h"
#include "platform/log/log.h"

namespace sidethink::desktop {

Result<SurfacePtr> loadWindowIcon(const std::filesystem::path& bmp)
{
    Result<std::string> source = readSmallFile(bmp);
    if (!source)
        return source.error();
    SDL_RWops* bytes = SDL_RWFromConstMem(source.value().data(), static_cast<int>(source.value().size()));
    SurfacePtr picture(bytes ? SDL_LoadBMP_RW(bytes, 1) : nullptr);
    if (!picture)
        return Error { Error::Kind::Malformed, bmp.string(), "", "cannot read it: " + sdlError() };
    return picture;
}

void setWindowIcon(SDL_Window* window, const Result<SurfacePtr>& icon, Log& log)
{
    if (!icon) {
        log.write("no window icon: " + icon.error().describe());
        return;
    }
    SDL_SetWindowIcon(window, icon.value().get());
}

}
