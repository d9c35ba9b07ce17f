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
//
// Drawing into the picture and copying it out each need the renderer's programs
// for a target of the picture's kind, which a renderer without a GPU compiles on
// first use: had the first frame been kept, it would have waited for them and for
// the picture's memory. So the first frames go straight on the window while the
// picture is warmed a little a frame (warm), and frames are kept only once it is.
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

    // Whether frames may be kept: the picture was warmed on an output of some size.
    bool warmed() const { return m_warmed; }
    // Whether the picture holds the last frame drawn into it.
    bool holdsFrame() const { return m_holdsFrame; }
    // Points the renderer at the picture, made for an output of this size, to warm
    // what drawing into it needs; false when it cannot be drawn into.
    bool beginWarming(int width, int height);
    // Back to the window.
    void endWarming();
    // Warms copying the picture onto the window, the last thing to warm: one pixel
    // of it goes on the window, under what the window's frame draws next (a frame
    // drawn straight covers all of it). Frames may be kept from the next on.
    void warmCopy();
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
    bool m_warmed = false;
};

}
