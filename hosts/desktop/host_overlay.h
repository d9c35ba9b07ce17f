#pragma once

#include "platform/ui/letterbox.h"

#include <string>

namespace sidethink::desktop {

class SceneDrawer;

// What the desktop host draws over the game: the frame rate when asked for, and
// short notices ("Copied to the clipboard") that fade after a couple of seconds.
class HostOverlay {
public:
    static constexpr double kNoticeSeconds = 2.0;

    void showNotice(std::string text, double now);
    bool showsFrameRate() const { return m_frameRate; }
    void setFrameRateShown(bool shown) { m_frameRate = shown; }
    // Whether it shows anything at `now`. While the frame rate shows, every frame
    // is drawn, so the rate it shows is the drawing's own.
    bool showsAnything(double now) const { return m_frameRate || now < m_noticeUntil; }

    void draw(SceneDrawer& drawer, const Letterbox& box, double now, double framesPerSecond) const;

private:
    std::string m_notice;
    double m_noticeUntil = 0;
    bool m_frameRate = false;
};

}
