#pragma once

#include "hosts/desktop/system/sdl_handles.h"

namespace sidethink::desktop {

// A picture the renderer draws into offscreen, made at the size last asked for.
// A renderer that cannot make one stays so: no use asking every frame.
class OffscreenPicture {
public:
    enum class Fit {
        Same,       // the picture of that size is there, holding what was drawn in it
        New,        // it was made now, holding nothing yet
        Unavailable // the renderer cannot draw offscreen
    };

    Fit fit(SDL_Renderer* renderer, int width, int height, SDL_BlendMode blend);
    SDL_Texture* get() const { return m_texture.get(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The renderer lost its textures: made again when next fitted.
    void lost() { m_texture.reset(); }

private:
    TexturePtr m_texture;
    int m_width = 0;
    int m_height = 0;
    bool m_unavailable = false;
};

}
