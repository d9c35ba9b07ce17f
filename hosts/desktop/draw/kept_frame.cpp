#include "hosts/desktop/draw/kept_frame.h"

namespace sidethink::desktop {

bool KeptFrame::beginWarming(int width, int height)
{
    if (m_picture.fit(m_renderer, width, height, SDL_BLENDMODE_NONE) == OffscreenPicture::Fit::Unavailable)
        return false;
    m_holdsFrame = false;
    return SDL_SetRenderTarget(m_renderer, m_picture.get()) == 0;
}

void KeptFrame::endWarming()
{
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

void KeptFrame::warmCopy()
{
    if (!m_picture.get())
        return;
    // One pixel is enough for the copy's programs.
    const SDL_Rect pixel { 0, 0, 1, 1 };
    m_warmed = SDL_RenderCopy(m_renderer, m_picture.get(), &pixel, &pixel) == 0;
}

KeptFrame::Start KeptFrame::start(int width, int height)
{
    switch (m_picture.fit(m_renderer, width, height, SDL_BLENDMODE_NONE)) {
    case OffscreenPicture::Fit::Unavailable:
        return Start::Unavailable;
    case OffscreenPicture::Fit::New:
        m_holdsFrame = false;
        break;
    case OffscreenPicture::Fit::Same:
        break;
    }
    if (SDL_SetRenderTarget(m_renderer, m_picture.get()) != 0) {
        m_holdsFrame = false;
        return Start::Unavailable;
    }
    m_drawing = true;
    const bool held = m_holdsFrame;
    // Until shown, the picture holds a frame half drawn.
    m_holdsFrame = false;
    return held ? Start::Kept : Start::New;
}

void KeptFrame::show()
{
    if (!m_drawing)
        return;
    m_drawing = false;
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    const SDL_Rect area { 0, 0, m_picture.width(), m_picture.height() };
    m_holdsFrame = SDL_RenderCopy(m_renderer, m_picture.get(), nullptr, &area) == 0;
}

void KeptFrame::lost()
{
    m_picture.lost();
    m_holdsFrame = false;
    m_drawing = false;
    // A new device compiles its programs anew.
    m_warmed = false;
}

}
