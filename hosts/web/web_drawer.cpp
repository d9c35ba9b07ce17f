#include "hosts/web/web_drawer.h"

#include "hosts/web/page_calls.h"
#include "platform/feel/draw_layers.h"

#include <algorithm>

namespace sidethink::web {

namespace {

enum class PageShape { Plain = 0, Rounded = 1, Circle = 2, Line = 3 };
enum class PageFlatShape { Disc = 0, Ring = 1, Bar = 2 };
enum class PageLayer { Unavailable = 0, Draw = 1, Kept = 2 };

struct Area {
    float x, y, width, height;
};

Area areaOf(const DrawCommand& command, const Letterbox& box)
{
    const Vec2 topLeft = box.toOutput({ command.rect.min.x, command.rect.max.y });
    const Vec2 size = command.rect.size() * box.scale;
    return { topLeft.x, topLeft.y, size.x, size.y };
}

}

void WebDrawer::draw(std::span<const DrawCommand> commands, const Letterbox& box, int canvasWidth, int canvasHeight)
{
    // Both asked every frame: each keeps what it was told until the next.
    const bool commandsChanged = m_lastDrawn.changed(commands, box, canvasWidth, canvasHeight);
    const bool pageChanged = st_page_changed() != 0;
    if (!commandsChanged && !pageChanged)
        return;
    const Vec2 screen = box.screenSize();
    st_begin_frame(box.offset.x, box.offset.y, screen.x, screen.y);
    walkLayers(
        commands, [&](const DrawCommand& command) { drawCommand(command, box); },
        [&](const DrawCommand& begin, std::span<const DrawCommand> inside) { drawLayer(begin, inside, box); });
    st_end_frame();
}

void WebDrawer::drawCommand(const DrawCommand& command, const Letterbox& box)
{
    switch (command.kind) {
    case DrawCommand::Kind::Picture:
        drawPicture(command, box);
        break;
    case DrawCommand::Kind::Label:
        drawLabel(command, box);
        break;
    case DrawCommand::Kind::Disc:
    case DrawCommand::Kind::Ring:
    case DrawCommand::Kind::Bar:
        drawFlatShape(command, box);
        break;
    case DrawCommand::Kind::LayerBegin: // layers do not nest
    case DrawCommand::Kind::LayerEnd:
        break;
    }
}

void WebDrawer::drawLayer(const DrawCommand& begin, std::span<const DrawCommand> inside, const Letterbox& box)
{
    const float alpha = begin.color.a;
    switch (static_cast<PageLayer>(st_layer_begin(static_cast<int>(begin.layer)))) {
    case PageLayer::Draw:
        for (const DrawCommand& command : inside)
            drawCommand(command, box);
        st_layer_end(alpha);
        break;
    case PageLayer::Kept:
        st_layer_end(alpha);
        break;
    case PageLayer::Unavailable:
        drawLayerCommandByCommand(begin, inside, [&](const DrawCommand& command) { drawCommand(command, box); });
        break;
    }
}

const float* WebDrawer::fillPoints(const DrawCommand& command, int& count)
{
    count = 0;
    if (command.fill.amount >= 1)
        return nullptr;
    m_triangles.clear();
    fillTriangles(command.fill, m_triangles);
    m_points.clear();
    for (Vec2 point : m_triangles) {
        m_points.push_back(point.x);
        m_points.push_back(point.y);
    }
    count = static_cast<int>(m_triangles.size());
    return m_points.data();
}

void WebDrawer::drawPicture(const DrawCommand& command, const Letterbox& box)
{
    const Area area = areaOf(command, box);
    const Color& c = command.color;
    int count = 0;
    const float* points = fillPoints(command, count);
    if (command.sprite == SpriteKind::Emoji) {
        st_emoji(command.emoji.data(), static_cast<int>(command.emoji.size()), area.x, area.y, area.width, area.height, c.a, points, count);
        return;
    }
    PageShape shape = PageShape::Plain;
    float radius = 0;
    switch (command.sprite) {
    case SpriteKind::Rounded:
        shape = PageShape::Rounded;
        radius = kRoundedCornerRadius * command.scale * box.scale;
        break;
    case SpriteKind::Circle:
        shape = PageShape::Circle;
        break;
    case SpriteKind::Line:
        shape = PageShape::Line;
        radius = std::min(area.width, area.height) / 2;
        break;
    case SpriteKind::Plain:
    case SpriteKind::Emoji:
    case SpriteKind::Unknown: // content is checked at load; one set later shows its rectangle
        break;
    }
    st_shape(static_cast<int>(shape), area.x, area.y, area.width, area.height, radius, c.r, c.g, c.b, c.a, points, count);
}

void WebDrawer::drawLabel(const DrawCommand& command, const Letterbox& box)
{
    const Area area = areaOf(command, box);
    const Color& c = command.color;
    st_label(command.text.data(), static_cast<int>(command.text.size()), area.x, area.y, area.width, area.height, command.fontSize * box.scale,
        command.bold ? 1 : 0, static_cast<int>(command.alignment), command.wrap ? 1 : 0, c.r, c.g, c.b, c.a);
}

// The page draws these about their centre; a bar's turn is flipped, as the canvas's y runs down.
void WebDrawer::drawFlatShape(const DrawCommand& command, const Letterbox& box)
{
    const Vec2 centre = box.toOutput(command.rect.centre());
    const Vec2 size = command.rect.size() * box.scale;
    const Color& c = command.color;
    const PageFlatShape shape = command.kind == DrawCommand::Kind::Disc ? PageFlatShape::Disc
        : command.kind == DrawCommand::Kind::Ring                      ? PageFlatShape::Ring
                                                                       : PageFlatShape::Bar;
    st_flat_shape(static_cast<int>(shape), centre.x, centre.y, size.x, size.y, command.thickness * box.scale, -command.angle, c.r, c.g, c.b, c.a);
}

}
