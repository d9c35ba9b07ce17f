#include "hosts/desktop/draw/scene_drawer.h"

#include "hosts/desktop/draw/flat_shape_mesh.h"
#include "hosts/desktop/text/font_library.h"
#include "platform/feel/draw_layers.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/draw_look.h"
#include "platform/ui/image_fill.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace sidethink::desktop {

namespace {

Uint8 toByte(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

SDL_Color toColour(const Color& colour, float alpha) { return { toByte(colour.r), toByte(colour.g), toByte(colour.b), toByte(colour.a * alpha) }; }

// Whole pixels, so shapes made at their exact size are copied one to one.
SDL_FRect snapped(SDL_FRect area)
{
    const float left = std::round(area.x);
    const float top = std::round(area.y);
    return { left, top, std::round(area.x + area.w) - left, std::round(area.y + area.h) - top };
}

// An emoji keeps its proportions, centred in its rectangle.
SDL_FRect fitted(SDL_FRect area, int width, int height)
{
    if (width <= 0 || height <= 0)
        return area;
    const float scale = std::min(area.w / static_cast<float>(width), area.h / static_cast<float>(height));
    const float w = width * scale;
    const float h = height * scale;
    return { area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h };
}

// The whole pixels an area touches.
PixelRect outward(SDL_FRect area)
{
    const int left = static_cast<int>(std::floor(area.x));
    const int top = static_cast<int>(std::floor(area.y));
    return { left, top, static_cast<int>(std::ceil(area.x + area.w)) - left, static_cast<int>(std::ceil(area.y + area.h)) - top };
}

PixelRect toPixelRect(const SDL_Rect& rect) { return { rect.x, rect.y, rect.w, rect.h }; }
SDL_Rect toSdlRect(const PixelRect& rect) { return { rect.x, rect.y, rect.w, rect.h }; }

bool sameLetterbox(const Letterbox& a, const Letterbox& b) { return a.scale == b.scale && a.offset == b.offset; }

bool isSoftwareRenderer(SDL_Renderer* renderer)
{
    SDL_RendererInfo info {};
    return SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) || std::string_view(info.name ? info.name : "") == "software";
}

// One opaque white pixel, tinted to each colour it is drawn in; null when the
// renderer cannot make it, and colour is then filled.
TexturePtr makeWhiteTexel(SDL_Renderer* renderer)
{
    TexturePtr texel(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1));
    const Uint32 white = 0xFFFFFFFF;
    if (texel && (SDL_UpdateTexture(texel.get(), nullptr, &white, sizeof white) != 0 || SDL_SetTextureBlendMode(texel.get(), SDL_BLENDMODE_BLEND) != 0))
        texel.reset();
    return texel;
}

}

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, FontLibrary& fonts, Log& log, PlainColour plain)
    : m_renderer(renderer)
    , m_log(log)
    , m_texts(renderer, fonts)
    , m_emoji(renderer, fonts)
    , m_shapes(renderer)
    , m_layer(renderer)
    , m_kept(renderer)
{
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_keepsFrames = !isSoftwareRenderer(renderer);
    if (plain == PlainColour::WhiteTexel || (plain == PlainColour::ForRenderer && !isSoftwareRenderer(renderer)))
        m_whiteTexel = makeWhiteTexel(renderer);
}

void SceneDrawer::clear(const Letterbox& box, SDL_Rect output, std::span<const DrawCommand> commands)
{
    m_box = box;
    m_cleared = {};
    SDL_RenderSetClipRect(m_renderer, &output);
    const SDL_FRect screen = screenArea(box);
    const std::size_t covering = lastCoveringCommand(commands);
    // On whole pixels, the screen's background, or the opaque picture that hides
    // everything below it, is the target's clear colour: a clear costs next to
    // nothing beside a full-screen picture, which is the costliest draw there is
    // without a GPU. What it hides is not drawn.
    const bool byClear = onWholePixels(screen) && fillsTarget(output);
    if (byClear) {
        const SDL_Color colour = background(commands, covering);
        SDL_SetRenderDrawColor(m_renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderClear(m_renderer);
        if (covering < commands.size())
            m_cleared = { commands.data(), covering + 1 };
    }
    const auto f = [](int value) { return static_cast<float>(value); };
    const float right = f(output.x + output.w);
    const float bottom = f(output.y + output.h);
    const SDL_FRect bars[] = {
        { f(output.x), f(output.y), f(output.w), screen.y - f(output.y) },
        { f(output.x), screen.y + screen.h, f(output.w), bottom - screen.y - screen.h },
        { f(output.x), screen.y, screen.x - f(output.x), screen.h },
        { screen.x + screen.w, screen.y, right - screen.x - screen.w, screen.h },
    };
    for (const SDL_FRect& bar : bars)
        if (bar.w > 0 && bar.h > 0)
            fillRect(bar, kBarColour);
    if (!byClear && (commands.empty() || !coversScreen(commands.front())))
        fillRect(screen, kScreenColour);
}

SDL_Color SceneDrawer::background(std::span<const DrawCommand> commands, std::size_t covering)
{
    return covering < commands.size() ? toColour(commands[covering].color, 1) : kScreenColour;
}

std::size_t SceneDrawer::lastCoveringCommand(std::span<const DrawCommand> commands) const
{
    std::size_t last = commands.size();
    bool inLayer = false;
    for (std::size_t at = 0; at < commands.size(); ++at) {
        const DrawCommand::Kind kind = commands[at].kind;
        if (kind == DrawCommand::Kind::LayerBegin || kind == DrawCommand::Kind::LayerEnd)
            inLayer = kind == DrawCommand::Kind::LayerBegin;
        else if (!inLayer && coversScreen(commands[at]))
            last = at;
    }
    return last;
}

bool SceneDrawer::onWholePixels(SDL_FRect area)
{
    return std::floor(area.x) == area.x && std::floor(area.y) == area.y && std::floor(area.w) == area.w && std::floor(area.h) == area.h;
}

bool SceneDrawer::fillsTarget(SDL_Rect output) const
{
    int width = 0, height = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(m_renderer)) {
        if (SDL_QueryTexture(target, nullptr, nullptr, &width, &height) != 0)
            return false;
    } else if (SDL_GetRendererOutputSize(m_renderer, &width, &height) != 0) {
        return false;
    }
    return output.x == 0 && output.y == 0 && output.w == width && output.h == height;
}

bool SceneDrawer::coversScreen(const DrawCommand& command) const
{
    if (command.kind != DrawCommand::Kind::Picture || command.sprite != SpriteKind::Plain || toColour(command.color, 1).a != 255 || command.fill.amount < 1)
        return false;
    const std::optional<SDL_FRect> area = pictureArea(command);
    const SDL_FRect screen = screenArea(m_box);
    return area && area->x <= screen.x && area->y <= screen.y && area->x + area->w >= screen.x + screen.w && area->y + area->h >= screen.y + screen.h;
}

SDL_FRect SceneDrawer::screenArea(const Letterbox& box) { return { box.offset.x, box.offset.y, box.screenSize().x, box.screenSize().y }; }

namespace {

// Nothing spills into the bars, whatever sits off the logical screen.
SDL_Rect screenPixels(const Letterbox& box)
{
    return { static_cast<int>(std::floor(box.offset.x)), static_cast<int>(std::floor(box.offset.y)), static_cast<int>(std::ceil(box.screenSize().x)),
        static_cast<int>(std::ceil(box.screenSize().y)) };
}

}

void SceneDrawer::draw(std::span<const DrawCommand> commands, const Letterbox& box)
{
    m_box = box;
    renderNewPictures(commands);
    drawShown(commands, screenPixels(box));
    // Emoji rendered ahead that the frame did not draw after all are taken in too.
    m_emoji.finishRenderingAhead();
}

void SceneDrawer::drawShown(std::span<const DrawCommand> commands, const SDL_Rect& clip)
{
    SDL_RenderSetClipRect(m_renderer, &clip);
    // What the clear painted, the picture over the whole screen and all it hid, is done.
    std::span<const DrawCommand> shown = commands;
    if (m_cleared.first == commands.data() && m_cleared.second <= commands.size())
        shown = commands.subspan(m_cleared.second);
    m_cleared = {};
    walkLayers(
        shown, [&](const DrawCommand& command) { drawCommand(command); },
        [&](const DrawCommand& begin, std::span<const DrawCommand> inside) { drawLayer(begin, inside, clip, clip); });
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

void SceneDrawer::drawKept(const Letterbox& box, SDL_Rect output, std::span<const DrawCommand> commands)
{
    const bool keepable = m_keepsFrames && output.x == 0 && output.y == 0;
    if (keepable && !m_kept.warmed() && ++m_framesBeforeWarm >= kStraightFrames)
        warmKeptSlice(box, output, commands);
    const KeptFrame::Start start = keepable && m_kept.warmed() ? m_kept.start(output.w, output.h) : KeptFrame::Start::Unavailable;
    if (start == KeptFrame::Start::Unavailable) {
        clear(box, output, commands);
        draw(commands, box);
        return;
    }
    m_overlaying = false;
    const SDL_Rect screen = screenPixels(box);
    // Off whole pixels the bars and the screen share their edge pixels, and the
    // screen is not cleared to its backdrop: such frames are drawn whole.
    if (start == KeptFrame::Start::New || !sameLetterbox(box, m_keptBox) || !onWholePixels(screenArea(box)))
        m_damage.forget();
    m_keptBox = box;
    m_box = box;
    renderNewPictures(commands);
    const std::size_t covering = lastCoveringCommand(commands);
    const SDL_Color colour = background(commands, covering);
    const std::span<const DrawCommand> shown = covering < commands.size() ? commands.subspan(covering + 1) : commands;
    collectPieces(shown, colour, screen);
    const PixelRect whole { 0, 0, output.w, output.h };
    const std::span<const PixelRect> areas = m_damage.changedAreas(m_pieces, whole, m_overlays);
    m_overlays.clear();
    if (areas.size() == 1 && areas.front() == whole) {
        clear(box, output, commands);
        drawShown(commands, screen);
    } else {
        for (const PixelRect& area : areas)
            redrawArea(area, shown, colour, screen);
    }
    m_emoji.finishRenderingAhead();
    m_overlaying = true;
}

void SceneDrawer::warmKept(const Letterbox& box, SDL_Rect output, std::span<const DrawCommand> commands)
{
    if (!m_keepsFrames || output.x != 0 || output.y != 0)
        return;
    if (!m_kept.warmed()) {
        if (++m_framesBeforeWarm >= kStraightFrames)
            warmKeptSlice(box, output, commands);
        return;
    }
    // The frame the window shows, drawn whole into the picture now rather than
    // in the next drawn frame, which then draws only what changed. Its copy goes
    // on the window unseen, under what the next frame draws.
    if (!m_kept.holdsFrame()) {
        drawKept(box, output, commands);
        showKept();
    }
}

void SceneDrawer::warmKeptSlice(const Letterbox& box, SDL_Rect output, std::span<const DrawCommand> commands)
{
    // The copy in a frame of its own: it costs the most to warm.
    if (m_warmedCommands >= commands.size()) {
        m_kept.warmCopy();
        return;
    }
    if (!m_kept.beginWarming(output.w, output.h)) {
        m_keepsFrames = false;
        m_kept.endWarming();
        return;
    }
    const Uint64 began = SDL_GetPerformanceCounter();
    const auto budget = static_cast<Uint64>(kWarmingBudgetSeconds * static_cast<double>(SDL_GetPerformanceFrequency()));
    m_box = box;
    // Whatever the commands are by then, each kind of drawing they do is warmed
    // once all were drawn; what the picture holds then is never shown.
    while (m_warmedCommands < commands.size() && SDL_GetPerformanceCounter() - began < budget) {
        drawCommand(commands[m_warmedCommands++]);
        // The renderer compiles as it is handed the drawing, not as it is queued.
        SDL_RenderFlush(m_renderer);
    }
    m_emoji.finishRenderingAhead();
    m_kept.endWarming();
}

void SceneDrawer::showKept()
{
    m_overlaying = false;
    m_kept.show();
}

void SceneDrawer::overlaid(SDL_FRect area)
{
    if (m_overlaying)
        m_overlays.push_back(outward(area));
}

void SceneDrawer::collectPieces(std::span<const DrawCommand> shown, SDL_Color colour, const SDL_Rect& screen)
{
    const PixelRect onScreen = toPixelRect(screen);
    LookHash backgroundLook;
    backgroundLook.add(std::uint64_t { colour.r } << 24 | std::uint64_t { colour.g } << 16 | std::uint64_t { colour.b } << 8 | colour.a);
    m_pieces.clear();
    m_pieces.push_back({ onScreen, backgroundLook.value() });
    walkLayers(
        shown, [&](const DrawCommand& command) { m_pieces.push_back({ overlap(footprint(command), onScreen), lookOf(command) }); },
        // A layer's number stands for all it holds.
        [&](const DrawCommand& begin, std::span<const DrawCommand>) { m_pieces.push_back({ onScreen, lookOf(begin) }); });
}

void SceneDrawer::redrawArea(const PixelRect& area, std::span<const DrawCommand> shown, SDL_Color colour, const SDL_Rect& screen)
{
    const SDL_Rect clip = toSdlRect(area);
    SDL_RenderSetClipRect(m_renderer, &clip);
    // A clear would fill the whole target, whatever the clip.
    fillRect({ static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.w), static_cast<float>(area.h) }, colour);
    std::size_t piece = 1; // after the background
    walkLayers(
        shown,
        [&](const DrawCommand& command) {
            if (!overlap(m_pieces[piece++].area, area).empty())
                drawCommand(command);
        },
        [&](const DrawCommand& begin, std::span<const DrawCommand> inside) {
            ++piece;
            drawLayer(begin, inside, screen, clip);
        });
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

PixelRect SceneDrawer::footprint(const DrawCommand& command)
{
    switch (command.kind) {
    case DrawCommand::Kind::Picture:
        if (const std::optional<SDL_FRect> area = pictureArea(command))
            return outward(*area);
        return {};
    case DrawCommand::Kind::Label:
        if (const std::optional<PlacedLabel> label = placeLabel(command))
            return { static_cast<int>(std::round(label->x)), static_cast<int>(std::round(label->y)), label->picture.width, label->picture.height };
        return {};
    case DrawCommand::Kind::Disc:
    case DrawCommand::Kind::Ring:
    case DrawCommand::Kind::Bar: {
        m_vertices.clear();
        appendFlatShape(command, m_box, toColour(command.color, 1), m_vertices);
        if (m_vertices.empty())
            return {};
        SDL_FPoint least = m_vertices.front().position, most = least;
        for (const SDL_Vertex& vertex : m_vertices) {
            least = { std::min(least.x, vertex.position.x), std::min(least.y, vertex.position.y) };
            most = { std::max(most.x, vertex.position.x), std::max(most.y, vertex.position.y) };
        }
        return outward({ least.x, least.y, most.x - least.x, most.y - least.y });
    }
    case DrawCommand::Kind::LayerBegin:
    case DrawCommand::Kind::LayerEnd:
        break;
    }
    return {};
}

void SceneDrawer::makePictures(std::span<const DrawCommand> commands, const Letterbox& box)
{
    m_box = box;
    if (!renderNewPictures(commands))
        renderLabels(commands);
    for (const DrawCommand& command : commands)
        if (command.kind == DrawCommand::Kind::Picture && command.sprite == SpriteKind::Emoji)
            if (const std::optional<SDL_FRect> area = pictureArea(command))
                placeEmoji(command, *area);
    m_emoji.finishRenderingAhead();
}

void SceneDrawer::renderLabels(std::span<const DrawCommand> commands)
{
    for (const DrawCommand& command : commands)
        if (command.kind == DrawCommand::Kind::Label)
            if (const std::optional<TextStyle> style = labelStyle(command))
                m_texts.get(command.text, *style);
}

bool SceneDrawer::renderNewPictures(std::span<const DrawCommand> commands)
{
    // New emoji are read from the disk cache, or rendered from the font when it
    // has none, on a thread of their own.
    for (const DrawCommand& command : commands)
        if (command.kind == DrawCommand::Kind::Picture && command.sprite == SpriteKind::Emoji)
            if (const std::optional<SDL_FRect> area = pictureArea(command))
                m_emoji.prepare(command.emoji, emojiWidth(command, *area));
    // With no emoji to make, labels render as they are drawn: nothing would run beside them.
    if (!m_emoji.renderAhead())
        return false;
    renderLabels(commands);
    return true;
}

void SceneDrawer::drawCommand(const DrawCommand& command)
{
    switch (command.kind) {
    case DrawCommand::Kind::Picture:
        drawImage(command);
        break;
    case DrawCommand::Kind::Label:
        drawText(command);
        break;
    case DrawCommand::Kind::Disc:
    case DrawCommand::Kind::Ring:
    case DrawCommand::Kind::Bar:
        drawFlatShape(command);
        break;
    case DrawCommand::Kind::LayerBegin: // layers do not nest
    case DrawCommand::Kind::LayerEnd:
        break;
    }
}

void SceneDrawer::drawLayer(const DrawCommand& begin, std::span<const DrawCommand> inside, const SDL_Rect& screen, const SDL_Rect& clip)
{
    const float alpha = begin.color.a;
    switch (m_layer.start(begin.layer)) {
    case LayerTexture::Start::Draw:
        // The screen as the player saw it, its background too, so the picture is
        // opaque and lies over the next screen as it was.
        SDL_RenderSetClipRect(m_renderer, &screen);
        fillRect(screenArea(m_box), kScreenColour);
        for (const DrawCommand& command : inside)
            drawCommand(command);
        m_layer.finish(alpha, clip);
        break;
    case LayerTexture::Start::Kept:
        m_layer.finish(alpha, clip);
        break;
    case LayerTexture::Start::Unavailable:
        drawLayerCommandByCommand(begin, inside, [&](const DrawCommand& command) { drawCommand(command); });
        break;
    }
    SDL_RenderSetClipRect(m_renderer, &clip);
}

void SceneDrawer::deviceReset()
{
    m_layer.lost();
    m_kept.lost();
    m_warmedCommands = 0;
    // Every texture went with the device, the white texel too.
    if (m_whiteTexel)
        m_whiteTexel = makeWhiteTexel(m_renderer);
}

void SceneDrawer::endFrame()
{
    m_texts.endFrame();
    m_emoji.endFrame();
    m_shapes.endFrame();
}

std::optional<SDL_FRect> SceneDrawer::pictureArea(const DrawCommand& command) const
{
    const Vec2 topLeft = m_box.toOutput({ command.rect.min.x, command.rect.max.y });
    const Vec2 size = command.rect.size() * m_box.scale;
    if (toColour(command.color, 1).a == 0 || !(size.x > 0) || !(size.y > 0))
        return std::nullopt;
    return SDL_FRect { topLeft.x, topLeft.y, size.x, size.y };
}

float SceneDrawer::emojiWidth(const DrawCommand& command, SDL_FRect area)
{
    const EmojiTextures::Picture shape = m_emoji.shape(command.emoji);
    return fitted(area, shape.width, shape.height).w;
}

SceneDrawer::PlacedEmoji SceneDrawer::placeEmoji(const DrawCommand& command, SDL_FRect area)
{
    const EmojiTextures::Picture picture = m_emoji.get(command.emoji, emojiWidth(command, area));
    return { picture.texture, fitted(area, picture.width, picture.height) };
}

void SceneDrawer::drawImage(const DrawCommand& command)
{
    const std::optional<SDL_FRect> shown = pictureArea(command);
    if (!shown)
        return;
    const SDL_Color colour = toColour(command.color, 1);
    SDL_FRect area = *shown;
    SDL_Texture* texture = nullptr;

    switch (command.sprite) {
    case SpriteKind::Plain:
        break;
    case SpriteKind::Emoji: {
        const PlacedEmoji placed = placeEmoji(command, area);
        if (!placed.texture) {
            reportUndrawable(command);
            break;
        }
        texture = placed.texture;
        area = placed.area;
        break;
    }
    case SpriteKind::Rounded:
    case SpriteKind::Circle:
    case SpriteKind::Line: {
        area = snapped(area);
        const int radius = command.sprite == SpriteKind::Line ? static_cast<int>(std::min(area.w, area.h)) / 2
                                                              : static_cast<int>(std::lround(kCornerRadius * command.scale * m_box.scale));
        if (command.sprite != SpriteKind::Circle && command.fill.amount >= 1) {
            drawRoundedBox(area, colour, radius);
            return;
        }
        texture = m_shapes.get(command.sprite, static_cast<int>(area.w), static_cast<int>(area.h), radius);
        if (!texture)
            return;
        break;
    }
    case SpriteKind::Unknown:
        reportUndrawable(command);
        break;
    }
    drawFilled(texture, area, colour, command.fill);
}

void SceneDrawer::drawFilled(SDL_Texture* texture, SDL_FRect area, SDL_Color colour, const FillSettings& fill)
{
    if (fill.amount >= 1) {
        drawTinted(texture, area, colour);
        return;
    }
    m_triangles.clear();
    fillTriangles(fill, m_triangles);
    m_vertices.clear();
    for (Vec2 point : m_triangles)
        m_vertices.push_back({ { area.x + point.x * area.w, area.y + (1 - point.y) * area.h }, colour, { point.x, 1 - point.y } });
    drawVertices(texture ? texture : plainTexture());
}

void SceneDrawer::drawVertices(SDL_Texture* texture)
{
    // The vertices carry the colour, so the texture is drawn untinted.
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(m_renderer, texture, m_vertices.data(), static_cast<int>(m_vertices.size()), nullptr, 0);
}

std::optional<TextStyle> SceneDrawer::labelStyle(const DrawCommand& command) const
{
    const SDL_Color colour = toColour(command.color, 1);
    const float pixelSize = command.fontSize * m_box.scale;
    if (colour.a == 0 || pixelSize < 1)
        return std::nullopt;
    TextStyle style;
    style.pixelSize = static_cast<int>(std::lround(pixelSize));
    style.bold = command.bold;
    style.alignment = command.alignment;
    style.color = colour;
    style.wrapWidth = command.wrap ? std::max(1, static_cast<int>(command.rect.size().x * m_box.scale)) : 0;
    return style;
}

std::optional<SceneDrawer::PlacedLabel> SceneDrawer::placeLabel(const DrawCommand& command)
{
    const std::optional<TextStyle> style = labelStyle(command);
    if (!style)
        return std::nullopt;
    const Vec2 topLeft = m_box.toOutput({ command.rect.min.x, command.rect.max.y });
    const Vec2 size = command.rect.size() * m_box.scale;
    const TextPicture picture = m_texts.get(command.text, *style);
    if (!picture.texture)
        return std::nullopt;
    float x = topLeft.x + (size.x - static_cast<float>(picture.width)) / 2;
    if (command.alignment == Text::Alignment::Left)
        x = topLeft.x;
    else if (command.alignment == Text::Alignment::Right)
        x = topLeft.x + size.x - static_cast<float>(picture.width);
    const float y = topLeft.y + (size.y - static_cast<float>(picture.height)) / 2;
    return PlacedLabel { picture, x, y, static_cast<float>(style->color.a) / 255 };
}

void SceneDrawer::drawText(const DrawCommand& command)
{
    if (const std::optional<PlacedLabel> label = placeLabel(command))
        drawPicture(label->picture, label->x, label->y, label->alpha);
}

void SceneDrawer::drawFlatShape(const DrawCommand& command)
{
    const SDL_Color colour = toColour(command.color, 1);
    if (colour.a == 0)
        return;
    m_vertices.clear();
    appendFlatShape(command, m_box, colour, m_vertices);
    if (m_vertices.empty())
        return;
    drawVertices(plainTexture());
}

void SceneDrawer::drawPicture(const TextPicture& picture, float x, float y, float alpha)
{
    if (!picture.texture)
        return;
    SDL_SetTextureAlphaMod(picture.texture, toByte(alpha));
    const SDL_FRect area { std::round(x), std::round(y), static_cast<float>(picture.width), static_cast<float>(picture.height) };
    overlaid(area);
    SDL_RenderCopyF(m_renderer, picture.texture, nullptr, &area);
}

// Corners from a small texture, the rest as plain rectangles that do not overlap:
// a large panel then costs little more than its four corners, and no size needs
// a texture of its own.
void SceneDrawer::drawRoundedBox(SDL_FRect area, SDL_Color colour, int radius)
{
    const int width = static_cast<int>(area.w);
    const int height = static_cast<int>(area.h);
    const int r = std::clamp(radius, 0, std::min(width, height) / 2);
    SDL_Texture* corners = r > 0 ? m_shapes.get(SpriteKind::Rounded, 2 * r, 2 * r, r) : nullptr;
    if (!corners) {
        fillRect(area, colour);
        return;
    }
    SDL_SetTextureColorMod(corners, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(corners, colour.a);
    const int left = static_cast<int>(area.x);
    const int top = static_cast<int>(area.y);
    for (int corner = 0; corner < 4; ++corner) {
        const int right = corner % 2;
        const int bottom = corner / 2;
        const SDL_Rect from { right * r, bottom * r, r, r };
        const SDL_Rect to { left + right * (width - r), top + bottom * (height - r), r, r };
        SDL_RenderCopy(m_renderer, corners, &from, &to);
    }
    const auto f = [](int value) { return static_cast<float>(value); };
    fillRect({ f(left + r), f(top), f(width - 2 * r), f(height) }, colour);
    fillRect({ f(left), f(top + r), f(r), f(height - 2 * r) }, colour);
    fillRect({ f(left + width - r), f(top + r), f(r), f(height - 2 * r) }, colour);
}

void SceneDrawer::fillShape(SpriteKind shape, SDL_FRect area, SDL_Color colour, float radius)
{
    area = snapped(area);
    overlaid(area);
    if (shape == SpriteKind::Rounded) {
        drawRoundedBox(area, colour, static_cast<int>(std::lround(radius)));
        return;
    }
    SDL_Texture* texture = shape == SpriteKind::Plain ? nullptr : m_shapes.get(shape, static_cast<int>(area.w), static_cast<int>(area.h), static_cast<int>(std::lround(radius)));
    drawTinted(texture, area, colour);
}

void SceneDrawer::drawTinted(SDL_Texture* texture, SDL_FRect area, SDL_Color colour)
{
    if (!texture) {
        fillRect(area, colour);
        return;
    }
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);
    SDL_RenderCopyF(m_renderer, texture, nullptr, &area);
}

void SceneDrawer::fillRect(SDL_FRect area, SDL_Color colour)
{
    // An opaque colour covers what is below whatever the blending, and unblended
    // fills are several times faster in the software renderer (full-screen
    // backdrops), as unblended pictures are in GL without a GPU, which then need
    // not read what they cover.
    if (SDL_Texture* texel = plainTexture()) {
        if (colour.a == 255)
            SDL_SetTextureBlendMode(texel, SDL_BLENDMODE_NONE);
        drawTinted(texel, area, colour);
        if (colour.a == 255)
            SDL_SetTextureBlendMode(texel, SDL_BLENDMODE_BLEND);
        return;
    }
    if (colour.a == 255)
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRectF(m_renderer, &area);
    if (colour.a == 255)
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

// Content is checked at start, so this only meets sprites that code sets later.
void SceneDrawer::reportUndrawable(const DrawCommand& command)
{
    const std::string sprite(command.spriteName);
    // A fading picture names no object: what it shows was drawn, and reported, before.
    if (command.object && m_reported.insert(sprite).second)
        m_log.write("cannot draw the sprite \"" + sprite + "\" (on \"" + command.object->name() + "\"); drawing its rectangle in plain colour");
}

}
