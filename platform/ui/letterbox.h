#pragma once

#include "platform/core/vector.h"

namespace sidethink {

// Where the 1080x1920 logical screen sits in an output picture: scaled to fit,
// centred, with bars on the sides that are too long. Output pixels have their
// origin at the top-left and y going down, the logical screen the other way up.
struct Letterbox {
    float scale = 1; // output pixels per logical pixel
    Vec2 offset;     // the output pixel where the logical screen's top-left corner lands

    Vec2 toOutput(Vec2 logical) const { return { offset.x + logical.x * scale, offset.y + (kScreenSize.y - logical.y) * scale }; }
    Vec2 toLogical(Vec2 output) const { return { (output.x - offset.x) / scale, kScreenSize.y - (output.y - offset.y) / scale }; }

    // The logical screen's rectangle in output pixels, top-left corner first.
    Vec2 screenMin() const { return offset; }
    Vec2 screenSize() const { return kScreenSize * scale; }
};

// Fits the logical screen into an area of the output (the whole output for the
// window, one cell for a contact sheet). An empty area gives scale 0.
Letterbox fitLetterbox(Vec2 areaMin, Vec2 areaSize);
inline Letterbox fitLetterbox(Vec2 outputSize) { return fitLetterbox({}, outputSize); }

// A window position (in the window's points, as SDL reports the mouse) in output
// pixels. They differ on high-density screens, where a point covers several pixels.
Vec2 windowToOutput(Vec2 windowPoint, Vec2 windowSize, Vec2 outputSize);

}
