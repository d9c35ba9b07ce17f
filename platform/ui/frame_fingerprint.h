#pragma once

#include "platform/ui/draw_list.h"
#include "platform/ui/letterbox.h"

#include <cstdint>
#include <optional>
#include <span>

namespace sidethink {

// What a frame of a host's screen shows, boiled down to one 64-bit number: every
// field of every draw command and each text's and sprite's characters, the
// letterbox and the output's size. The same number means the same picture, so a
// frame that would show what the screen already shows need be neither drawn nor
// presented: on a still screen the window then costs the display and the GL driver
// nothing, and the browser's canvas neither drawing nor a new picture to compose.
class FrameFingerprint {
public:
    // True when the frame, whose draw list is `commands`, differs from the one
    // last taken, or none was. The host hands it the list it then draws from.
    bool changed(std::span<const DrawCommand> commands, const Letterbox& box, int outputWidth, int outputHeight);
    // The next frame counts as changed whatever it shows (the window was uncovered,
    // its renderer or the page's canvas lost what it had).
    void forget() { m_last.reset(); }

private:
    std::optional<std::uint64_t> m_last;
};

}
