#include "hosts/desktop/pictures/software_picture.h"

#include "hosts/desktop/system/desktop_error.h"
#include "hosts/desktop/pictures/png_writer.h"
#include "hosts/desktop/draw/scene_drawer.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/content/content_library.h"
#include "platform/loop/engine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sidethink::desktop {

SoftwarePicture::SoftwarePicture(int width, int height)
    : m_pixels(static_cast<std::size_t>(std::max(width, 1)) * static_cast<std::size_t>(std::max(height, 1)) * 4)
    , m_surface(SDL_CreateRGBSurfaceWithFormatFrom(m_pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888))
{
    if (!m_surface)
        throw DesktopError(DesktopError::Kind::Failed, "cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " picture: " + sdlError());
    m_renderer.reset(SDL_CreateSoftwareRenderer(m_surface.get()));
    if (!m_renderer)
        throw DesktopError(DesktopError::Kind::Failed, "cannot start SDL's software renderer: " + sdlError());
}

SDL_Color SoftwarePicture::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h)
        return {};
    const auto* row = static_cast<const std::uint8_t*>(m_surface->pixels) + static_cast<std::ptrdiff_t>(y) * m_surface->pitch;
    std::uint32_t value = 0;
    std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
    SDL_Color colour;
    SDL_GetRGBA(value, m_surface->format, &colour.r, &colour.g, &colour.b, &colour.a);
    return colour;
}

void SoftwarePicture::savePng(const std::filesystem::path& file) const
{
    writePng(file, { static_cast<const std::uint8_t*>(m_surface->pixels), m_surface->w, m_surface->h, m_surface->pitch });
}

void drawScene(const ContentLibrary& content, std::string_view scene, PreferenceStore prefs, Log& log, int frames, SceneDrawer& drawer, const Letterbox& box, float textScale)
{
    // As the headless host does: adverts on game time, so a picture comes out the same every time.
    Engine engine(content, log, { .prefs = std::move(prefs), .simulatedAds = SimulatedAdConfig(), .adPace = AdPace::GameTime, .textScale = textScale });
    engine.start();
    // The first scene runs one frame first: it may set up what every scene relies
    // on (progress, the music player) before the wanted scene comes in.
    engine.runFrame(1.0 / 60);
    if (engine.scenes().activeScene() != scene)
        engine.scenes().load(scene);
    for (int frame = 1; frame < frames; ++frame)
        engine.runFrame(1.0 / 60);
    const SDL_Rect area { static_cast<int>(std::lround(box.offset.x)), static_cast<int>(std::lround(box.offset.y)),
        static_cast<int>(std::lround(box.screenSize().x)), static_cast<int>(std::lround(box.screenSize().y)) };
    engine.setRenderer([&](const FrameOutput& frame) {
        // A picture is no frame loop: it waits for the crisp emoji it shows before
        // it draws them, once.
        const std::span<const DrawCommand> commands = frame.commands;
        drawer.makePictures(commands, box);
        drawer.finishCrispEmoji();
        drawer.clear(box, area, commands);
        drawer.draw(commands, box);
    });
    engine.runFrame(1.0 / 60);
    SDL_RenderFlush(drawer.renderer());
}

}
