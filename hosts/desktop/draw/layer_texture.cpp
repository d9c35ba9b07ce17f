#include "hosts/desktop/draw/layer_texture.h"

#include <algorithm>
#include <cmath>

namespace sidethink::desktop {

LayerTexture::Start LayerTexture::start(std::uint32_t picture)
{
    m_output = SDL_GetRenderTarget(m_renderer);
    int width = 0, height = 0;
    if (m_output ? SDL_QueryTexture(m_output, nullptr, nullptr, &width, &height) != 0 : SDL_GetRendererOutputSize(m_renderer, &width, &height) != 0)
        return Start::Unavailable;
    switch (m_texture.fit(m_renderer, width, height, SDL_BLENDMODE_BLEND)) {
    case OffscreenPicture::Fit::Unavailable:
        return Start::Unavailable;
    case OffscreenPicture::Fit::New:
        m_picture.reset();
        break;
    case OffscreenPicture::Fit::Same:
        break;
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

void LayerTexture::finish(float alpha, const SDL_Rect& clip)
{
    if (m_drawing)
        SDL_SetRenderTarget(m_renderer, m_output);
    m_drawing = false;
    SDL_RenderSetClipRect(m_renderer, &clip);
    if (!m_texture.get())
        return;
    SDL_SetTextureAlphaMod(m_texture.get(), static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255)));
    SDL_RenderCopy(m_renderer, m_texture.get(), nullptr, nullptr);
}

void LayerTexture::lost()
{
    m_texture.lost();
    m_picture.reset();
}

}
