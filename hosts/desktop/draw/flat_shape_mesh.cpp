#include "hosts/desktop/draw/flat_shape_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sidethink::desktop {

namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;

// Segments for a full circle of this many output pixels across.
int segmentsFor(float pixels) { return std::clamp(static_cast<int>(pixels / 3), 8, 96); }

SDL_Vertex vertex(Vec2 at, SDL_Color colour) { return { { at.x, at.y }, colour, { 0, 0 } }; }

void triangle(Vec2 a, Vec2 b, Vec2 c, SDL_Color colour, std::vector<SDL_Vertex>& out)
{
    out.push_back(vertex(a, colour));
    out.push_back(vertex(b, colour));
    out.push_back(vertex(c, colour));
}

Vec2 onCircle(Vec2 centre, float radius, float angle) { return centre + Vec2 { std::cos(angle), std::sin(angle) } * radius; }

void appendDisc(Vec2 centre, float radius, SDL_Color colour, std::vector<SDL_Vertex>& out)
{
    const int segments = segmentsFor(2 * radius);
    for (int i = 0; i < segments; ++i)
        triangle(centre, onCircle(centre, radius, kTurn * float(i) / float(segments)), onCircle(centre, radius, kTurn * float(i + 1) / float(segments)), colour, out);
}

void appendRing(Vec2 centre, float outer, float inner, SDL_Color colour, std::vector<SDL_Vertex>& out)
{
    const int segments = segmentsFor(2 * outer);
    for (int i = 0; i < segments; ++i) {
        const float from = kTurn * float(i) / float(segments);
        const float to = kTurn * float(i + 1) / float(segments);
        const Vec2 a = onCircle(centre, outer, from), b = onCircle(centre, outer, to);
        const Vec2 c = onCircle(centre, inner, from), d = onCircle(centre, inner, to);
        triangle(a, b, c, colour, out);
        triangle(c, b, d, colour, out);
    }
}

// A straight middle with a half disc at each end, as one fan from its centre (it is convex).
void appendBar(Vec2 centre, float length, float width, float angle, SDL_Color colour, std::vector<SDL_Vertex>& out)
{
    const float radius = std::min(length, width) / 2;
    const float half = length / 2 - radius;
    const Vec2 along { std::cos(angle), std::sin(angle) };
    const int segments = std::max(2, segmentsFor(2 * radius) / 2);
    Vec2 previous {};
    for (int end = 0; end < 2; ++end) {
        const Vec2 cap = centre + along * (end == 0 ? half : -half);
        const float start = angle - kTurn / 4 + (end == 0 ? 0 : kTurn / 2);
        for (int i = 0; i <= segments; ++i) {
            const Vec2 point = onCircle(cap, radius, start + kTurn / 2 * float(i) / float(segments));
            if (end > 0 || i > 0)
                triangle(centre, previous, point, colour, out);
            previous = point;
        }
    }
    triangle(centre, previous, onCircle(centre + along * half, radius, angle - kTurn / 4), colour, out);
}

}

// Worked out in output pixels, where y runs down: the turn flips with it.
void appendFlatShape(const DrawCommand& command, const Letterbox& box, SDL_Color colour, std::vector<SDL_Vertex>& out)
{
    const Vec2 centre = box.toOutput(command.rect.centre());
    const Vec2 size = command.rect.size() * box.scale;
    switch (command.kind) {
    case DrawCommand::Kind::Disc:
        appendDisc(centre, std::min(size.x, size.y) / 2, colour, out);
        break;
    case DrawCommand::Kind::Ring: {
        const float outer = std::min(size.x, size.y) / 2;
        appendRing(centre, outer, std::max(0.0f, outer - command.thickness * box.scale), colour, out);
        break;
    }
    case DrawCommand::Kind::Bar:
        appendBar(centre, size.x, size.y, -command.angle, colour, out);
        break;
    case DrawCommand::Kind::Picture:
    case DrawCommand::Kind::Label:
    case DrawCommand::Kind::LayerBegin:
    case DrawCommand::Kind::LayerEnd:
        break;
    }
}

}
