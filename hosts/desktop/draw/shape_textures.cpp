#include "hosts/desktop/draw/shape_textures.h"

#include <algorithm>
#include <cmath>

namespace sidethink::desktop {

namespace {

// Signed distance from a point to a rounded rectangle centred on the origin:
// negative inside, in pixels.
float roundedBoxDistance(float x, float y, float halfWidth, float halfHeight, float radius)
{
    const float qx = std::abs(x) - (halfWidth - radius);
    const float qy = std::abs(y) - (halfHeight - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Close to the distance to an ellipse's edge near that edge, which is all the
// smoothing needs.
float ellipseDistance(float x, float y, float a, float b)
{
    const float f = (x * x) / (a * a) + (y * y) / (b * b) - 1;
    const float gx = 2 * x / (a * a);
    const float gy = 2 * y / (b * b);
    const float gradient = std::hypot(gx, gy);
    return gradient > 1e-6f ? f / gradient : -std::min(a, b);
}

}

std::vector<std::uint8_t> shapeCoverage(SpriteKind shape, int width, int height, float radius)
{
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(std::max(0, width)) * static_cast<std::size_t>(std::max(0, height)));
    if (width <= 0 || height <= 0)
        return coverage;
    const float halfWidth = width * 0.5f;
    const float halfHeight = height * 0.5f;
    const float shortHalf = std::min(halfWidth, halfHeight);
    const float corner = shape == SpriteKind::Line ? shortHalf : std::clamp(radius, 0.0f, shortHalf);
    for (int row = 0; row < height; ++row) {
        const float y = row + 0.5f - halfHeight;
        for (int column = 0; column < width; ++column) {
            const float x = column + 0.5f - halfWidth;
            const float distance = shape == SpriteKind::Circle ? ellipseDistance(x, y, halfWidth, halfHeight)
                                                               : roundedBoxDistance(x, y, halfWidth, halfHeight, corner);
            const float covered = std::clamp(0.5f - distance, 0.0f, 1.0f);
            coverage[static_cast<std::size_t>(row) * width + column] = static_cast<std::uint8_t>(std::lround(covered * 255));
        }
    }
    return coverage;
}

SDL_Texture* ShapeTextures::get(SpriteKind shape, int width, int height, int radius)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    auto [found, added] = m_textures.try_emplace({ shape, width, height, radius });
    Entry& entry = found->second;
    entry.lastUsed = m_frame;
    if (!added)
        return entry.texture.get();

    const std::vector<std::uint8_t> coverage = shapeCoverage(shape, width, height, static_cast<float>(radius));
    std::vector<std::uint32_t> pixels(coverage.size());
    std::transform(coverage.begin(), coverage.end(), pixels.begin(), [](std::uint8_t alpha) { return (std::uint32_t(alpha) << 24) | 0xFFFFFFu; });
    entry.texture.reset(SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height));
    if (entry.texture) {
        SDL_UpdateTexture(entry.texture.get(), nullptr, pixels.data(), width * 4);
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    }
    return entry.texture.get();
}

void ShapeTextures::endFrame()
{
    ++m_frame;
    std::erase_if(m_textures, [&](const auto& entry) { return m_frame - entry.second.lastUsed > kKeepFrames; });
}

}
