#include "hosts/desktop/system/sdl_system.h"

#include "hosts/desktop/system/desktop_error.h"

#include <SDL.h>

namespace sidethink::desktop {

SdlSystem::SdlSystem(std::uint32_t subsystems)
{
    if (SDL_Init(subsystems) != 0) {
        const std::string why = sdlError();
        SDL_Quit();
        throw DesktopError((subsystems & SDL_INIT_VIDEO) ? DesktopError::Kind::NoDisplay : DesktopError::Kind::Failed, why);
    }
}

SdlSystem::~SdlSystem()
{
    SDL_Quit();
}

void SdlSystem::useOffscreenVideo()
{
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

}
