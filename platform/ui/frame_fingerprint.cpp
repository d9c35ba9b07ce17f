#include "platform/ui/frame_fingerprint.h"

#include "platform/ui/draw_look.h"

namespace sidethink {

bool FrameFingerprint::changed(std::span<const DrawCommand> commands, const Letterbox& box, int outputWidth, int outputHeight)
{
    LookHash hash;
    hash.add(box.scale);
    hash.add(box.offset);
    hash.add(static_cast<std::uint64_t>(outputWidth));
    hash.add(static_cast<std::uint64_t>(outputHeight));
    for (const DrawCommand& command : commands)
        addLook(hash, command);
    const bool differs = m_last != hash.value();
    m_last = hash.value();
    return differs;
}

}
