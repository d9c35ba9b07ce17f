#include "hosts/desktop/draw/offscreen_picture.h"

namespace sidethink::desktop {

OffscreenPicture::Fit OffscreenPicture::fit(SDL_Renderer* renderer, int width, int height, SDL_BlendMode blend)
{
    if (m_unavailable || width <= 0 || height <= 0)
        return Fit::Unavailable;
    if (m_texture && m_width == width && m_height == height)
        return Fit::Same;
    m_texture.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!m_texture || SDL_SetTextureBlendMode(m_texture.get(), blend) != 0) {
        m_texture.reset();
        m_unavailable = true;
        return Fit::Unavailable;
    }
    m_width = width;
    m_height = height;
    return Fit::New;
}

}
