#include "hosts/desktop/sdl_system.h"

#include "hosts/desktop/desktop_error.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace sidethink::desktop {

SdlSystem::SdlSystem(std::uint32_t subsystems)
{
    if (SDL_Init(subsystems) != 0) {
        const std::string why = sdlError();
        SDL_Quit();
        throw DesktopError((subsystems & SDL_INIT_VIDEO) ? DesktopError::Kind::NoDisplay : DesktopError::Kind::Failed, why);
    }
    if (TTF_Init() != 0) {
        const std::string why = sdlError();
        SDL_Quit();
        throw DesktopError(DesktopError::Kind::Failed, "the font library would not start: " + why);
    }
    m_ttf = true;
}

SdlSystem::~SdlSystem()
{
    if (m_ttf)
        TTF_Quit();
    SDL_Quit();
}

void SdlSystem::useOffscreenVideo()
{
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

}
