#pragma once

#include "hosts/desktop/system/sdl_handles.h"

#include <memory>

namespace sidethink::desktop {

// Copies a picture the GL renderer drew offscreen onto the window with one
// framebuffer blit, pixel for pixel, where SDL's own copy would draw it as a
// textured rectangle: without a GPU that runs a shader for every pixel of the
// window, several times the cost of the blit. Only for SDL's "opengl" renderer
// with framebuffer blits; `copy` says false wherever it cannot, and the caller
// copies through SDL. GL state the renderer keeps (its framebuffers, its clip) is
// left as it was.
class GlFrameCopy {
public:
    explicit GlFrameCopy(SDL_Renderer* renderer);
    GlFrameCopy(const GlFrameCopy&) = delete;
    GlFrameCopy& operator=(const GlFrameCopy&) = delete;
    ~GlFrameCopy();

    // Copies `picture` (a target texture of this renderer, `width` by `height`)
    // onto the window's top-left corner; the renderer's target must be the window.
    bool copy(SDL_Texture* picture, int width, int height);
    // The renderer lost its textures, or the picture was made again.
    void forget();

    // The GL entry points the copy uses.
    struct Functions;

private:
    bool attach(SDL_Texture* picture);

    SDL_Renderer* m_renderer;
    std::unique_ptr<const Functions> m_gl; // null: no blits here
    SDL_Texture* m_attached = nullptr;
    unsigned m_framebuffer = 0;
};

}
