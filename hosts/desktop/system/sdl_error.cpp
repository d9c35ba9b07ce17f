#include "hosts/desktop/system/desktop_error.h"

#include <SDL.h>

namespace sidethink::desktop {

std::string sdlError()
{
    const char* message = SDL_GetError();
    return message && *message ? message : "no reason given";
}

}
