#include "hosts/desktop/draw/text_textures.h"

#include "hosts/desktop/text/font_library.h"

#include <functional>

namespace sidethink::desktop {

namespace {

std::uint32_t packRgb(SDL_Color color) { return (std::uint32_t(color.r) << 16) | (std::uint32_t(color.g) << 8) | color.b; }

}

std::size_t TextTextures::Hash::operator()(const KeyView& key) const
{
    std::size_t hash = std::hash<std::string_view> {}(key.text);
    for (std::size_t part : { std::size_t(key.pixelSize), std::size_t(key.bold), std::size_t(key.alignment), std::size_t(key.rgb), std::size_t(key.wrapWidth) })
        hash = hash * 1099511628211u ^ part;
    return hash;
}

bool TextTextures::same(const KeyView& a, const KeyView& b)
{
    return a.text == b.text && a.pixelSize == b.pixelSize && a.bold == b.bold && a.alignment == b.alignment && a.rgb == b.rgb && a.wrapWidth == b.wrapWidth;
}

TextPicture TextTextures::get(std::string_view text, const TextStyle& style)
{
    if (text.empty())
        return {};
    const KeyView key { text, style.pixelSize, style.bold, style.alignment, packRgb(style.color), style.wrapWidth };
    auto found = m_pictures.find(key);
    if (found == m_pictures.end())
        found = m_pictures.emplace(Key { std::string(text), key.pixelSize, key.bold, key.alignment, key.rgb, key.wrapWidth }, render(text, style)).first;
    Entry& entry = found->second;
    entry.lastUsed = m_frame;
    return { entry.texture.get(), entry.width, entry.height };
}

TextTextures::Entry TextTextures::render(std::string_view text, const TextStyle& style)
{
    FT_Face face = m_fonts.text(style.pixelSize, style.bold);
    if (!face)
        return {};
    SurfacePtr surface = renderText(face, text, style);
    if (!surface)
        return {};
    Entry entry;
    entry.texture.reset(SDL_CreateTextureFromSurface(m_renderer, surface.get()));
    if (entry.texture)
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    entry.width = surface->w;
    entry.height = surface->h;
    return entry;
}

void TextTextures::endFrame()
{
    ++m_frame;
    std::erase_if(m_pictures, [&](const auto& entry) { return m_frame - entry.second.lastUsed > kKeepFrames; });
}

}
