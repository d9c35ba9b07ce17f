#include "hosts/desktop/host_overlay.h"

#include "hosts/desktop/scene_drawer.h"

#include <algorithm>
#include <cmath>

namespace sidethink::desktop {

void HostOverlay::showNotice(std::string text, double now, double seconds, NoticePlace place)
{
    m_notice = std::move(text);
    m_noticeUntil = now + seconds;
    m_noticePlace = place;
}

void HostOverlay::draw(SceneDrawer& drawer, const Letterbox& box, double now, double framesPerSecond) const
{
    const Vec2 screen = box.screenMin();
    if (m_frameRate) {
        TextStyle style;
        style.pixelSize = std::max(10, static_cast<int>(std::lround(30 * box.scale)));
        style.bold = true;
        style.color = { 255, 255, 255, 255 };
        const TextPicture picture = drawer.label(std::to_string(static_cast<int>(std::lround(framesPerSecond))) + " fps", style);
        const float pad = 10 * box.scale;
        drawer.fillShape(SpriteKind::Rounded, { screen.x + pad, screen.y + pad, picture.width + 2 * pad, picture.height + pad }, { 0, 0, 0, 160 }, 8 * box.scale);
        drawer.drawPicture(picture, screen.x + 2 * pad, screen.y + 1.5f * pad, 1);
    }
    if (now < m_noticeUntil && !m_notice.empty()) {
        // Fades out over its last third of a second.
        const float alpha = static_cast<float>(std::clamp((m_noticeUntil - now) / 0.3, 0.0, 1.0));
        TextStyle style;
        style.pixelSize = std::max(10, static_cast<int>(std::lround(40 * box.scale)));
        style.color = { 255, 255, 255, 255 };
        style.wrapWidth = static_cast<int>(800 * box.scale);
        const TextPicture picture = drawer.label(m_notice, style);
        const float padX = 40 * box.scale;
        const float padY = 26 * box.scale;
        const float width = picture.width + 2 * padX;
        const float height = picture.height + 2 * padY;
        const float left = screen.x + (box.screenSize().x - width) / 2;
        const float top = m_noticePlace == NoticePlace::Head ? screen.y + 150 * box.scale : screen.y + box.screenSize().y - height - 160 * box.scale;
        drawer.fillShape(SpriteKind::Rounded, { left, top, width, height }, { 32, 32, 40, static_cast<Uint8>(std::lround(225 * alpha)) }, height / 2);
        drawer.drawPicture(picture, left + padX, top + padY, alpha);
    }
}

}
