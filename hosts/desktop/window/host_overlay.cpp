/*
 * Lays out and draws the frame rate panel and the current notice on top of the game. Sizes are
 * given in logical pixels and multiplied by the letterbox scale, so both follow the window's size.
 * draw asks noticeLayout whether a notice is showing and where; the fade is worked out in draw
 * from the same end time.
 */
#include "hosts/desktop/window/host_overlay.h"

#include "hosts/desktop/draw/scene_drawer.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace sidethink::desktop {

// There is no queue: a second call replaces text, end time and place at once.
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
        // At a scale of 0.5 this is 15 pixels; at 0.2 it would be 6, so 10 is used.
        style.pixelSize = std::max(10, static_cast<int>(std::lround(30 * box.scale)));
        style.bold = true;
        style.color = { 255, 255, 255, 255 };
        const TextPicture picture = drawer.label(std::to_string(static_cast<int>(std::lround(framesPerSecond))) + " fps", style);
        const float pad = 10 * box.scale;
        // The backdrop starts one pad in and the text two, leaving a pad on either side but half a
        // pad above and below.
        drawer.fillShape(SpriteKind::Rounded, { screen.x + pad, screen.y + pad, picture.width + 2 * pad, picture.height + pad }, { 0, 0, 0, 160 }, 8 * box.scale);
        drawer.drawPicture(picture, screen.x + 2 * pad, screen.y + 1.5f * pad, 1);
    }
    if (const std::optional<NoticeLayout> notice = noticeLayout(drawer, box, now)) {
        // Fades out over its last third of a second.
        const float alpha = static_cast<float>(std::clamp((m_noticeUntil - now) / 0.3, 0.0, 1.0));
        const SDL_FRect& area = notice->area;
        // A pill round one line; a card with the same corners round several.
        const float corner = std::min(area.h / 2, 50 * box.scale);
        // With 0.12 s left alpha is 0.4, so the backdrop's 225 becomes 90.
        drawer.fillShape(SpriteKind::Rounded, { area.x, area.y, area.w, area.h }, { 32, 32, 40, static_cast<Uint8>(std::lround(225 * alpha)) }, corner);
        drawer.drawPicture(notice->text, area.x + notice->padding.x, area.y + notice->padding.y, alpha);
    }
}

std::optional<HostOverlay::NoticeLayout> HostOverlay::noticeLayout(SceneDrawer& drawer, const Letterbox& box, double now) const
{
    if (now >= m_noticeUntil || m_notice.empty())
        return std::nullopt;
    TextStyle style;
    style.pixelSize = std::max(10, static_cast<int>(std::lround(40 * box.scale)));
    style.color = { 255, 255, 255, 255 };
    style.wrapWidth = static_cast<int>((m_noticePlace == NoticePlace::Head ? 900 : 800) * box.scale);
    NoticeLayout notice { drawer.label(m_notice, style), { 40 * box.scale, 26 * box.scale }, {} };
    const Vec2 screen = box.screenMin();
    const float width = static_cast<float>(notice.text.width) + 2 * notice.padding.x;
    const float height = static_cast<float>(notice.text.height) + 2 * notice.padding.y;
    const float left = screen.x + (box.screenSize().x - width) / 2;
    // A foot notice is placed by its lower edge, so more lines make it grow upwards.
    const float top = m_noticePlace == NoticePlace::Head ? screen.y + 150 * box.scale : screen.y + box.screenSize().y - height - 160 * box.scale;
    notice.area = { left, top, width, height };
    return notice;
}

}
