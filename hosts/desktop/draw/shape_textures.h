#pragma once

#include "hosts/desktop/system/sdl_handles.h"
#include "platform/ui/sprite_name.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace sidethink::desktop {

// How much of each pixel of a w x h picture a shape covers, 0..255, row by row from
// the top, with edges smoothed over about a pixel. Rounded rectangles use `radius`
// for their corners; a line is a bar with round ends; a circle fills the picture
// (an ellipse when it is not square).
std::vector<std::uint8_t> shapeCoverage(SpriteKind shape, int width, int height, float radius);

// Shapes drawn by code, made at the exact pixel size they are drawn at so their
// edges stay sharp. Sizes not drawn for a while are dropped, so a shape that
// grows in an animation leaves nothing behind.
class ShapeTextures {
public:
    static constexpr std::uint64_t kKeepFrames = 30;

    explicit ShapeTextures(SDL_Renderer* renderer)
        : m_renderer(renderer)
    {
    }

    // White, with the shape in the alpha channel; tint it when drawing.
    SDL_Texture* get(SpriteKind shape, int width, int height, int radius);
    void endFrame();
    std::size_t size() const { return m_textures.size(); }

private:
    struct Entry {
        TexturePtr texture;
        std::uint64_t lastUsed = 0;
    };

    SDL_Renderer* m_renderer;
    std::map<std::tuple<SpriteKind, int, int, int>, Entry> m_textures;
    std::uint64_t m_frame = 0;
};

}
