#pragma once

#include "platform/ui/draw_list.h"
#include "platform/ui/frame_fingerprint.h"
#include "platform/ui/letterbox.h"

#include <span>
#include <vector>

namespace sidethink::web {

// Turns a frame's commands (the scene, the fading picture, the feedback, as the
// engine's frame output lists them) into the page's canvas calls, placed by the
// letterbox in the canvas's pixels. A frame that would show what the canvas already
// shows is not drawn: on a still screen the page then spends nothing on drawing,
// makes no garbage for the browser to collect, and hands its compositor no new picture.
class WebDrawer {
public:
    // Draws the frame on a canvas of that many pixels, unless its commands and
    // place are those of the last frame drawn and nothing the page draws on its own
    // has changed since (st_page_changed).
    void draw(std::span<const DrawCommand> commands, const Letterbox& box, int canvasWidth, int canvasHeight);

private:
    void drawCommand(const DrawCommand& command, const Letterbox& box);
    // A fading screen as one picture: drawn into the page's offscreen canvas once,
    // then laid over the frame at the layer's alpha; command by command where the
    // page cannot make one.
    void drawLayer(const DrawCommand& begin, std::span<const DrawCommand> inside, const Letterbox& box);
    void drawPicture(const DrawCommand& command, const Letterbox& box);
    void drawLabel(const DrawCommand& command, const Letterbox& box);
    void drawFlatShape(const DrawCommand& command, const Letterbox& box);
    // The points of a partial fill's triangles, or none for a full picture.
    const float* fillPoints(const DrawCommand& command, int& count);

    FrameFingerprint m_lastDrawn;
    std::vector<Vec2> m_triangles;
    std::vector<float> m_points;
};

}
