#pragma once

#include "hosts/desktop/draw/offscreen_picture.h"

#include <cstdint>
#include <optional>

namespace sidethink::desktop {

// An offscreen picture the size of the output that a layer of the draw list is
// drawn into once, then laid over the frame at the layer's alpha as often as it
// shows. It is made again when the output's size changes, and drawn again when
// the renderer lost what its textures held.
class LayerTexture {
public:
    enum class Start {
        Draw,       // the renderer now draws into the layer, cleared to transparent
        Kept,       // the layer already holds this picture
        Unavailable // the renderer cannot draw offscreen: draw the layer's commands one by one
    };

    explicit LayerTexture(SDL_Renderer* renderer)
        : m_renderer(renderer)
    {
    }

    // Readies the layer for the picture numbered `picture`.
    Start start(std::uint32_t picture);
    // Back to the output, if the layer was being drawn, and the layer laid over it
    // within `clip` (a change of target leaves the renderer's clip undefined).
    void finish(float alpha, const SDL_Rect& clip);
    // What the layer held is gone (targets reset, better pictures came): draw it again.
    void forgetPicture() { m_picture.reset(); }
    // The renderer lost its textures altogether.
    void lost();

private:
    SDL_Renderer* m_renderer;
    OffscreenPicture m_texture;
    std::optional<std::uint32_t> m_picture;
    SDL_Texture* m_output = nullptr;
    bool m_drawing = false;
};

}
