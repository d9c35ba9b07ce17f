#pragma once

#include "platform/ui/letterbox.h"
#include "hosts/desktop/system/sdl_handles.h"
#include "hosts/desktop/pictures/zeroed_pixels.h"
#include "platform/prefs/preference_store.h"

#include <filesystem>
#include <string_view>

namespace sidethink {
class ContentLibrary;
class Log;
}

namespace sidethink::desktop {

class SceneDrawer;

// A picture in memory drawn by SDL's software renderer: no display, no GPU.
class SoftwarePicture {
public:
    // Throws DesktopError when SDL cannot make it.
    SoftwarePicture(int width, int height);

    SDL_Renderer* renderer() const { return m_renderer.get(); }
    SDL_Surface* surface() const { return m_surface.get(); }
    int width() const { return m_surface->w; }
    int height() const { return m_surface->h; }
    SDL_Color pixel(int x, int y) const;

    // Throws DesktopError naming the file when it cannot be written.
    void savePng(const std::filesystem::path& file) const;

private:
    ZeroedPixels m_pixels;
    SurfacePtr m_surface;
    RendererPtr m_renderer;
};

// Plays the game as a player would start it, goes to `scene` after its first frame,
// runs `frames` frames and draws the last one through `drawer` into `box`.
void drawScene(const ContentLibrary& content, std::string_view scene, PreferenceStore prefs, Log& log, int frames, SceneDrawer& drawer, const Letterbox& box, float textScale = 1);

}
