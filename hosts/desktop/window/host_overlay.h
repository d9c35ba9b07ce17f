#pragma once

#include "hosts/desktop/draw/text_textures.h"
#include "platform/ui/letterbox.h"

#include <optional>
#include <string>

namespace sidethink::desktop {

class SceneDrawer;

// Where a notice stands: at the foot, above the level's hint and skip buttons and
// clear of them, for a short line; at the head, just below the top bar, where only
// titles and the level's question are, for one of several lines that stays longer
// (at the foot it would cover the start screen's follow and share buttons).
enum class NoticePlace { Foot, Head };

// What the desktop host draws over the game: the frame rate when asked for, and
// short notices ("Copied to the clipboard") that fade after a couple of seconds.
// Taps go through a notice to the game.
class HostOverlay {
public:
    static constexpr double kNoticeSeconds = 2.0;

    // Shows `text` from `now` for `seconds`, in place of any notice showing.
    void showNotice(std::string text, double now, double seconds = kNoticeSeconds, NoticePlace place = NoticePlace::Foot);
    bool showsFrameRate() const { return m_frameRate; }
    void setFrameRateShown(bool shown) { m_frameRate = shown; }
    // Whether it shows anything at `now`. While the frame rate shows, every frame
    // is drawn, so the rate it shows is the drawing's own.
    bool showsAnything(double now) const { return m_frameRate || now < m_noticeUntil; }

    void draw(SceneDrawer& drawer, const Letterbox& box, double now, double framesPerSecond) const;

    // The notice showing at `now`: its text's picture, where its backdrop stands on
    // the window, in pixels, and how far in from that the text is.
    struct NoticeLayout {
        TextPicture text;
        Vec2 padding;
        SDL_FRect area;
    };
    std::optional<NoticeLayout> noticeLayout(SceneDrawer& drawer, const Letterbox& box, double now) const;

private:
    std::string m_notice;
    double m_noticeUntil = 0;
    NoticePlace m_noticePlace = NoticePlace::Foot;
    bool m_frameRate = false;
};

}
