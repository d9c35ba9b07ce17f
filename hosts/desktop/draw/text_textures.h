#pragma once

#include "hosts/desktop/system/sdl_handles.h"
#include "hosts/desktop/text/text_picture.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sidethink::desktop {

class FontLibrary;

struct TextPicture {
    SDL_Texture* texture = nullptr; // null for an empty text, or one that failed to render
    int width = 0;
    int height = 0;
};

// Rendered labels kept as textures, so an unchanged label costs one copy a frame.
// A label whose text changes leaves its old picture behind; pictures not drawn for
// a short while are dropped.
class TextTextures {
public:
    static constexpr std::uint64_t kKeepFrames = 30;

    TextTextures(SDL_Renderer* renderer, FontLibrary& fonts)
        : m_renderer(renderer)
        , m_fonts(fonts)
    {
    }

    TextPicture get(std::string_view text, const TextStyle& style);
    void endFrame();
    std::size_t size() const { return m_pictures.size(); }

private:
    struct Key {
        std::string text;
        int pixelSize;
        bool bold;
        Text::Alignment alignment;
        std::uint32_t rgb;
        int wrapWidth;
    };
    struct KeyView {
        std::string_view text;
        int pixelSize;
        bool bold;
        Text::Alignment alignment;
        std::uint32_t rgb;
        int wrapWidth;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& key) const;
        std::size_t operator()(const Key& key) const { return (*this)(view(key)); }
    };
    struct Equal {
        using is_transparent = void;
        template<typename A, typename B>
        bool operator()(const A& a, const B& b) const { return same(view(a), view(b)); }
    };
    struct Entry {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    static KeyView view(const Key& key) { return { key.text, key.pixelSize, key.bold, key.alignment, key.rgb, key.wrapWidth }; }
    static const KeyView& view(const KeyView& key) { return key; }
    static bool same(const KeyView& a, const KeyView& b);
    Entry render(std::string_view text, const TextStyle& style);

    SDL_Renderer* m_renderer;
    FontLibrary& m_fonts;
    std::unordered_map<Key, Entry, Hash, Equal> m_pictures;
    std::uint64_t m_frame = 0;
};

}
