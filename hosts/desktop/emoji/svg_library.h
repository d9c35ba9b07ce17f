#pragma once

#include "hosts/desktop/system/sdl_handles.h"
#include "platform/core/result.h"

#include <string>
#include <string_view>

namespace sidethink::desktop {

// librsvg, which draws SVG pictures, opened on first need rather than with the
// program: it brings cairo, pango, GLib and a score of other libraries with it,
// which would slow every start and grow its memory for pictures that can wait.
// Once open it stays for the rest of the run, since the GLib types it registers
// cannot be taken down again. A machine without it draws emoji from the font.
class SvgLibrary {
public:
    static constexpr const char* kLibraryFile = "librsvg-2.so.2";

    // The library, opened by the first call from any thread; an error, with the
    // reason, when it or one of its functions cannot be found.
    static Result<const SvgLibrary*> shared();

    // `svg` drawn into a `width` x `height` ARGB8888 picture, its own shape kept and
    // centred, with straight (not premultiplied) alpha as SDL blends it. An error,
    // with the reason, when the text is no SVG librsvg can draw. Any thread may
    // call it.
    Result<SurfacePtr> draw(std::string_view svg, int width, int height) const;

    SvgLibrary(const SvgLibrary&) = delete;
    SvgLibrary& operator=(const SvgLibrary&) = delete;

private:
    struct Functions;
    SvgLibrary() = default;
    const Functions* m_functions = nullptr;
};

// Turns premultiplied ARGB8888 pixels into straight ones, in place.
void unpremultiply(SDL_Surface* picture);

}
