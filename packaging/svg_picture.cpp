#include "packaging/svg_picture.h"

#include "hosts/desktop/system/desktop_error.h"
#include "platform/core/small_file.h"

#include <SDL_image.h>

namespace sidethink::desktop {

Result<SurfacePtr> drawSvg(const std::filesystem::path& file, int size)
{
    Result<std::string> source = readSmallFile(file);
    if (!source)
        return source.error();
    SDL_RWops* bytes = SDL_RWFromConstMem(source.value().data(), static_cast<int>(source.value().size()));
    SurfacePtr picture(bytes ? IMG_LoadSizedSVG_RW(bytes, size, size) : nullptr);
    if (bytes)
        SDL_RWclose(bytes);
    if (!picture)
        return Error { Error::Kind::Malformed, file.string(), "", "cannot draw it: " + sdlError() };
    return picture;
}

}
