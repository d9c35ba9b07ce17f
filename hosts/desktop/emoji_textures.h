#pragma once

#include "hosts/desktop/sdl_handles.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sidethink::desktop {

// Colour emoji, each rendered once from the emoji font's bitmap strike and kept
// for the whole run. Drawing scales them, and since a picture shrunk to a quarter
// or less in one step loses its fine lines to shimmer, each emoji also keeps
// halved copies; a draw uses the smallest copy still at least as large as itself.
class EmojiTextures {
public:
    static constexpr int kHalvings = 3;

    EmojiTextures(SDL_Renderer* renderer, TTF_Font* emojiFont)
        : m_renderer(renderer)
        , m_font(emojiFont)
    {
    }

    struct Picture {
        SDL_Texture* texture = nullptr; // null when the font cannot draw it
        int width = 0;                  // of the full-size strike, for proportions
        int height = 0;
    };
    // The copy to draw `emoji` with at about `drawnWidth` output pixels across.
    Picture get(std::string_view emoji, float drawnWidth = 0);
    std::size_t size() const { return m_pictures.size(); }

private:
    struct Entry {
        TexturePtr levels[kHalvings + 1];
        int width = 0;
        int height = 0;
    };
    Entry render(const std::string& emoji) const;

    SDL_Renderer* m_renderer;
    TTF_Font* m_font;
    std::map<std::string, Entry, std::less<>> m_pictures;
};

// A copy of an ARGB8888 picture at half its size, each pixel the mean of four with
// colours weighted by their cover, so transparent edges do not darken.
SurfacePtr halved(SDL_Surface* picture);

// Why the emoji font cannot draw a sequence ("no glyph for U+1F9FF"), or nothing
// when it can.
std::optional<std::string> emojiProblem(TTF_Font* emojiFont, std::string_view emoji);

}
