#include "hosts/desktop/emoji/svg_library.h"

#include "hosts/desktop/system/library_symbol.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace sidethink::desktop {

struct SvgLibrary::Functions {
    decltype(&rsvg_handle_new_from_data) newFromData = nullptr;
    decltype(&rsvg_handle_render_document) renderDocument = nullptr;
    decltype(&g_object_unref) unref = nullptr;
    decltype(&g_error_free) freeError = nullptr;
    decltype(&cairo_image_surface_create_for_data) createSurface = nullptr;
    decltype(&cairo_surface_flush) flushSurface = nullptr;
    decltype(&cairo_surface_destroy) destroySurface = nullptr;
    decltype(&cairo_create) createContext = nullptr;
    decltype(&cairo_destroy) destroyContext = nullptr;
};

namespace {

// cairo and GLib come in with librsvg; looking them up through its handle finds
// the very copies it uses.
template<typename Function>
Result<void> find(void* handle, const char* name, Function& function)
{
    return findSymbol(handle, SvgLibrary::kLibraryFile, name, function);
}

}

Result<const SvgLibrary*> SvgLibrary::shared()
{
    static std::once_flag once;
    static Functions functions;
    static SvgLibrary library;
    static std::string failure;
    std::call_once(once, [] {
        // Never closed: see the class comment.
        void* handle = ::dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!handle) {
            const char* why = ::dlerror();
            failure = why ? why : "cannot open " + std::string(kLibraryFile);
            return;
        }
        const Result<void> complete = allFound({ find(handle, "rsvg_handle_new_from_data", functions.newFromData),
            find(handle, "rsvg_handle_render_document", functions.renderDocument),
            find(handle, "g_object_unref", functions.unref),
            find(handle, "g_error_free", functions.freeError),
            find(handle, "cairo_image_surface_create_for_data", functions.createSurface),
            find(handle, "cairo_surface_flush", functions.flushSurface),
            find(handle, "cairo_surface_destroy", functions.destroySurface),
            find(handle, "cairo_create", functions.createContext),
            find(handle, "cairo_destroy", functions.destroyContext) });
        if (complete)
            library.m_functions = &functions;
        else
            failure = complete.error().message;
    });
    if (!library.m_functions)
        return Error { Error::Kind::Missing, {}, {}, failure };
    return &library;
}

Result<SurfacePtr> SvgLibrary::draw(std::string_view svg, int width, int height) const
{
    const Functions& f = *m_functions;
    const auto refused = [](std::string why) { return Error { Error::Kind::Malformed, {}, {}, std::move(why) }; };
    if (width < 1 || height < 1)
        return refused("no picture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels");
    GError* failure = nullptr;
    RsvgHandle* handle = f.newFromData(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &failure);
    auto takeFailure = [&] {
        Error error = refused(failure && failure->message ? failure->message : "librsvg gave no reason");
        if (failure)
            f.freeError(failure);
        return error;
    };
    if (!handle)
        return takeFailure();
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!picture) {
        f.unref(handle);
        return refused("no memory for a " + std::to_string(width) + "x" + std::to_string(height) + " picture");
    }
    // SDL's ARGB8888 and cairo's ARGB32 are the same 32-bit words, so cairo draws
    // straight into the picture's pixels.
    cairo_surface_t* surface = f.createSurface(static_cast<unsigned char*>(picture->pixels), CAIRO_FORMAT_ARGB32, width, height, picture->pitch);
    cairo_t* context = f.createContext(surface);
    const RsvgRectangle viewport { 0, 0, static_cast<double>(width), static_cast<double>(height) };
    const bool drawn = f.renderDocument(handle, context, &viewport, &failure) != FALSE;
    f.destroyContext(context);
    f.flushSurface(surface);
    f.destroySurface(surface);
    f.unref(handle);
    if (!drawn)
        return takeFailure();
    unpremultiply(picture.get());
    return picture;
}

void unpremultiply(SDL_Surface* picture)
{
    for (int y = 0; y < picture->h; ++y) {
        auto* row = static_cast<std::uint8_t*>(picture->pixels) + static_cast<std::ptrdiff_t>(y) * picture->pitch;
        for (int x = 0; x < picture->w; ++x) {
            std::uint32_t value = 0;
            std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
            const std::uint32_t alpha = value >> 24;
            if (alpha == 0 || alpha == 255)
                continue;
            auto straight = [&](int shift) { return std::min<std::uint32_t>(255, (((value >> shift) & 0xFF) * 255 + alpha / 2) / alpha) << shift; };
            value = (alpha << 24) | straight(16) | straight(8) | straight(0);
            std::memcpy(row + static_cast<std::ptrdiff_t>(x) * 4, &value, 4);
        }
    }
}

}
