#pragma once

#include "hosts/desktop/draw/offscreen_picture.h"

namespace sidethink::desktop {

// The window's last frame, kept in an offscreen picture of the output's size, so a
// frame draws again only what changed in it and is then laid on the window whole
// with one unblended copy. (A GL framebuffer blit copies faster under llvmpipe,
// but its first use compiles programs of its own: 30 ms and 5 MiB more before
// the first picture is up.) What the window's own buffer holds after a present is
// not defined (GL's swap leaves it so, and SDL promises nothing either way), so the
// frame cannot be kept there. Made again when the output's size changes; drawn
// whole again when the renderer lost what its textures held.
class KeptFrame {
public:
    enum class Start {
        Kept,       // the renderer draws into the picture, which holds the last frame
        New,        // the renderer draws into the picture, which holds nothing yet
        Unavailable // the renderer cannot draw offscreen: draw on the window as ever
    };

    explicit KeptFrame(SDL_Renderer* renderer)
        : m_renderer(renderer)
    {
    }

    // Readies the picture for a frame on an output of this size.
    Start start(int width, int height);
    // Back to the window, with the picture copied over it from its top-left corner.
    void show();
    // What the picture held is gone (targets reset, better pictures came).
    void forget() { m_holdsFrame = false; }
    // The renderer lost its textures altogether.
    void lost();

private:
    SDL_Renderer* m_renderer;
    OffscreenPicture m_picture;
    bool m_holdsFrame = false;
    bool m_drawing = false;
};

}
