#include "hosts/desktop/draw/layer_texture.h"

#include <algorithm>
#include <cmath>

namespace sidethink::desktop {

bool LayerTexture::fits(int width, int height) const { return m_texture && m_width == width && m_height == height; }

LayerTexture::Start LayerTexture::start(std::uint32_t picture)
{
    if (m_unavailable)
        return Start::Unavailable;
    m_output = SDL_GetRenderTarget(m_renderer);
    int width = 0, height = 0;
    if (m_output ? SDL_QueryTexture(m_output, nullptr, nullptr, &width, &height) != 0 : SDL_GetRendererOutputSize(m_renderer, &width, &height) != 0)
        return Start::Unavailable;
    if (!fits(width, height)) {
        m_texture.reset(SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
        m_picture.reset();
        if (!m_texture || SDL_SetTextureBlendMode(m_texture.get(), SDL_BLENDMODE_BLEND) != 0) {
            // Renderers without offscreen targets stay so: no use asking every frame.
            m_texture.reset();
            m_unavailable = true;
            return Start::Unavailable;
        }
        m_width = width;
        m_height = height;
    }
    if (m_picture == picture)
        return Start::Kept;
    if (SDL_SetRenderTarget(m_renderer, m_texture.get()) != 0)
        return Start::Unavailable;
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    m_drawing = true;
    m_picture = picture;
    return Start::Draw;
}

void LayerTexture::finish(float alpha)
{
    if (m_drawing)
        SDL_SetRenderTarget(m_renderer, m_output);
    m_drawing = false;
    if (!m_texture)
        return;
    SDL_SetTextureAlphaMod(m_texture.get(), static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255)));
    SDL_RenderCopy(m_renderer, m_texture.get(), nullptr, nullptr);
}

void LayerTexture::lost()
{
    m_texture.reset();
    m_picture.reset();
}

}
