#pragma once

#include <SDL.h>

#include <memory>

namespace sidethink::desktop {

// Owning handles for SDL's objects, each freed by its own function.
template<typename T, void (*Free)(T*)>
struct SdlFree {
    void operator()(T* object) const
    {
        if (object)
            Free(object);
    }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlFree<SDL_Window, SDL_DestroyWindow>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlFree<SDL_Renderer, SDL_DestroyRenderer>>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlFree<SDL_Texture, SDL_DestroyTexture>>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlFree<SDL_Surface, SDL_FreeSurface>>;

}
