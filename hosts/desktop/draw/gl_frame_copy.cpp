#include "hosts/desktop/draw/gl_frame_copy.h"

#include <SDL_opengl.h>

#include <string_view>

namespace sidethink::desktop {

struct GlFrameCopy::Functions {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
    void(APIENTRY* getIntegerv)(GLenum, GLint*) = nullptr;
    GLboolean(APIENTRY* isEnabled)(GLenum) = nullptr;
    void(APIENTRY* enable)(GLenum) = nullptr;
    void(APIENTRY* disable)(GLenum) = nullptr;

    bool complete() const
    {
        return genFramebuffers && deleteFramebuffers && bindFramebuffer && framebufferTexture2D && checkFramebufferStatus && blitFramebuffer && getIntegerv && isEnabled
            && enable && disable;
    }
};

namespace {

template<typename Function>
void look(Function& function, const char* name)
{
    function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

// The functions, once the renderer's context is current; null where there are no blits.
std::unique_ptr<const GlFrameCopy::Functions> loadFunctions(SDL_Renderer* renderer)
{
    SDL_RendererInfo info {};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name ? info.name : "") != "opengl")
        return nullptr;
    if (!SDL_GL_GetCurrentContext() || !(SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object") || SDL_GL_ExtensionSupported("GL_EXT_framebuffer_blit")))
        return nullptr;
    auto functions = std::make_unique<GlFrameCopy::Functions>();
    look(functions->genFramebuffers, "glGenFramebuffers");
    look(functions->deleteFramebuffers, "glDeleteFramebuffers");
    look(functions->bindFramebuffer, "glBindFramebuffer");
    look(functions->framebufferTexture2D, "glFramebufferTexture2D");
    look(functions->checkFramebufferStatus, "glCheckFramebufferStatus");
    look(functions->blitFramebuffer, "glBlitFramebuffer");
    look(functions->getIntegerv, "glGetIntegerv");
    look(functions->isEnabled, "glIsEnabled");
    look(functions->enable, "glEnable");
    look(functions->disable, "glDisable");
    if (!functions->complete())
        return nullptr;
    return functions;
}

}

GlFrameCopy::GlFrameCopy(SDL_Renderer* renderer)
    : m_renderer(renderer)
    , m_gl(loadFunctions(renderer))
{
}

GlFrameCopy::~GlFrameCopy() { forget(); }

void GlFrameCopy::forget()
{
    if (m_framebuffer && m_gl && SDL_GL_GetCurrentContext())
        m_gl->deleteFramebuffers(1, &m_framebuffer);
    m_framebuffer = 0;
    m_attached = nullptr;
}

bool GlFrameCopy::attach(SDL_Texture* picture)
{
    forget();
    // The texture's name in GL, from binding it the way SDL documents.
    if (SDL_GL_BindTexture(picture, nullptr, nullptr) != 0)
        return false;
    GLint texture = 0;
    m_gl->getIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    SDL_GL_UnbindTexture(picture);
    if (texture == 0)
        return false;
    GLint reading = 0;
    m_gl->getIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    m_gl->genFramebuffers(1, &m_framebuffer);
    m_gl->bindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    m_gl->framebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, static_cast<GLuint>(texture), 0);
    const bool complete = m_gl->checkFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    m_gl->bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
    if (!complete) {
        forget();
        return false;
    }
    m_attached = picture;
    return true;
}

bool GlFrameCopy::copy(SDL_Texture* picture, int width, int height)
{
    if (!m_gl || SDL_GetRenderTarget(m_renderer) != nullptr)
        return false;
    // Everything SDL has queued is drawn first, in the picture too.
    if (SDL_RenderFlush(m_renderer) != 0 || (m_attached != picture && !attach(picture)))
        return false;
    int windowWidth = 0, windowHeight = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &windowWidth, &windowHeight) != 0)
        return false;
    GLint reading = 0, drawing = 0;
    m_gl->getIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    m_gl->getIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
    const bool clipped = m_gl->isEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    if (clipped)
        m_gl->disable(GL_SCISSOR_TEST);
    m_gl->bindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    // SDL draws a target texture with its top row first in memory, GL's bottom,
    // and the window with its top row at GL's top: the copy turns it over.
    m_gl->blitFramebuffer(0, 0, width, height, 0, windowHeight, width, windowHeight - height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    m_gl->bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
    m_gl->bindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawing));
    if (clipped)
        m_gl->enable(GL_SCISSOR_TEST);
    return true;
}

}
