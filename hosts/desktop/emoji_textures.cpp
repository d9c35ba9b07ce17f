#include "hosts/desktop/emoji_textures.h"

#include "hosts/desktop/code_points.h"

namespace sidethink::desktop {

EmojiTextures::Picture EmojiTextures::get(std::string_view emoji, float drawnWidth)
{
    auto found = m_pictures.find(emoji);
    if (found == m_pictures.end()) {
        const std::string key(emoji);
        found = m_pictures.emplace(key, render(key)).first;
    }
    const Entry& entry = found->second;
    int level = 0;
    while (level < kHalvings && entry.levels[level + 1] && drawnWidth > 0 && static_cast<float>(entry.width >> (level + 1)) >= drawnWidth)
        ++level;
    return { entry.levels[level].get(), entry.width, entry.height };
}

EmojiTextures::Entry EmojiTextures::render(const std::string& emoji) const
{
    Entry entry;
    SurfacePtr picture(TTF_RenderUTF8_Blended(m_font, emoji.c_str(), SDL_Color { 255, 255, 255, 255 }));
    if (picture && picture->format->format != SDL_PIXELFORMAT_ARGB8888)
        picture.reset(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!picture)
        return entry;
    entry.width = picture->w;
    entry.height = picture->h;
    for (int level = 0; level <= kHalvings && picture; ++level) {
        TexturePtr texture(SDL_CreateTextureFromSurface(m_renderer, picture.get()));
        if (!texture)
            break;
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        entry.levels[level] = std::move(texture);
        if (level < kHalvings)
            picture = halved(picture.get());
    }
    return entry;
}

SurfacePtr halved(SDL_Surface* picture)
{
    const int width = picture->w / 2;
    const int height = picture->h / 2;
    if (width < 1 || height < 1)
        return nullptr;
    SurfacePtr half(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!half)
        return nullptr;
    auto pixelOf = [](SDL_Surface* surface, int x, int y) -> Uint32& {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch)[x];
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Uint32 alpha = 0, red = 0, green = 0, blue = 0;
            for (int k = 0; k < 4; ++k) {
                const Uint32 value = pixelOf(picture, 2 * x + k % 2, 2 * y + k / 2);
                const Uint32 a = value >> 24;
                alpha += a;
                red += ((value >> 16) & 0xFF) * a;
                green += ((value >> 8) & 0xFF) * a;
                blue += (value & 0xFF) * a;
            }
            const Uint32 mean = alpha ? alpha : 1;
            pixelOf(half.get(), x, y) = ((alpha / 4) << 24) | ((red / mean) << 16) | ((green / mean) << 8) | (blue / mean);
        }
    return half;
}

std::optional<std::string> emojiProblem(TTF_Font* emojiFont, std::string_view emoji)
{
    const auto points = decodeUtf8(emoji);
    if (!points)
        return "it is not valid UTF-8";
    const std::vector<char32_t> glyphs = emojiGlyphCodePoints(*points);
    if (glyphs.empty())
        return "it names no character";
    for (char32_t point : glyphs)
        if (!TTF_GlyphIsProvided32(emojiFont, point))
            return "the emoji font has no glyph for " + codePointName(point);
    return std::nullopt;
}

}
