#pragma once

#include <cstdint>

namespace sidethink::desktop {

// SDL, started for as long as this lives.
// Throws DesktopError when the parts asked for cannot start: NoDisplay when the
// video system finds no display.
class SdlSystem {
public:
    explicit SdlSystem(std::uint32_t subsystems);
    ~SdlSystem();
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;

    // For pictures made with no display: SDL's offscreen video driver. Must come
    // before the SdlSystem is made.
    static void useOffscreenVideo();
};

}
