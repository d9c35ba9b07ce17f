#include "platform/feel/feedback_shapes.h"

#include "platform/feel/easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sidethink {

namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;

// The confetti takes the game's bright colours: accent, a lighter accent, highlight
// and the green of a right answer. The dark text colours read as specks of dirt
// on the cream backdrop, so they stay out of it.
constexpr std::array<Color, 4> kConfettiColours { {
    { 0xC2 / 255.0f, 0x41 / 255.0f, 0x0C / 255.0f, 1 },
    { 0xF2 / 255.0f, 0x8C / 255.0f, 0x5B / 255.0f, 1 },
    { 0xFF / 255.0f, 0xC9 / 255.0f, 0x4D / 255.0f, 1 },
    { 0x33 / 255.0f, 0xBF / 255.0f, 0x59 / 255.0f, 1 },
} };
constexpr Color kPanel { 1, 1, 1, 1 };
// The game's text colour: the cross of a refused answer and the edge of a still
// mark's disc, so it shows on a white panel as well as on the backdrop.
constexpr Color kInk { 0x1E / 255.0f, 0x2A / 255.0f, 0x3A / 255.0f, 1 };

Color faded(Color colour, float alpha) { return { colour.r, colour.g, colour.b, colour.a * alpha }; }

Rect around(Vec2 centre, Vec2 size) { return { centre - size * 0.5f, centre + size * 0.5f }; }

DrawCommand shape(DrawCommand::Kind kind, Rect rect, Color colour)
{
    DrawCommand command;
    command.kind = kind;
    command.rect = rect;
    command.color = colour;
    return command;
}

// A bar `width` thick with round ends from one point to another.
DrawCommand stroke(Vec2 from, Vec2 to, float width, Color colour)
{
    const Vec2 along = to - from;
    const float length = std::hypot(along.x, along.y) + width;
    DrawCommand command = shape(DrawCommand::Kind::Bar, around((from + to) * 0.5f, { length, width }), colour);
    command.angle = std::atan2(along.y, along.x);
    return command;
}

// A number from 0 to 1 that a piece of confetti draws for one of its traits; the
// same seed, piece and trait always give the same.
float draw(std::uint32_t seed, std::uint32_t piece, std::uint32_t trait)
{
    std::uint64_t x = (std::uint64_t(seed) << 40) ^ (std::uint64_t(piece) << 8) ^ trait;
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    x ^= x >> 31;
    return float(x >> 40) / float(1u << 24);
}

// A still mark: a white disc of `radius` edged in ink at `at`, kept on the screen,
// named for whoever reads the list. Returns its centre.
Vec2 addMarkDisc(Vec2 at, float radius, std::string_view mark, DrawList& list)
{
    const Vec2 centre { std::clamp(at.x, radius, kScreenSize.x - radius), std::clamp(at.y, radius, kScreenSize.y - radius) };
    DrawCommand disc = shape(DrawCommand::Kind::Disc, around(centre, { 2 * radius, 2 * radius }), kPanel);
    disc.mark = mark;
    list.append(disc);
    DrawCommand edge = shape(DrawCommand::Kind::Ring, around(centre, { 2 * radius, 2 * radius }), kInk);
    edge.thickness = radius * 0.12f;
    list.append(edge);
    return centre;
}

void addTick(Vec2 centre, float size, Color colour, DrawList& list)
{
    const float width = size * 0.28f;
    const Vec2 corner = centre + Vec2 { -0.15f, -0.35f } * size;
    list.append(stroke(centre + Vec2 { -0.55f, 0.0f } * size, corner, width, colour));
    list.append(stroke(corner, centre + Vec2 { 0.55f, 0.4f } * size, width, colour));
}

// With less motion a right answer is a tick on a still disc, and nothing flies.
void addStillTick(const Effects::Active& effect, const FeelSettings::Burst& burst, DrawList& list)
{
    const float size = burst.size * 1.4f;
    addTick(addMarkDisc(effect.at, size, "tick", list), size, burst.color, list);
}

// With less motion a refused picture is not shaken: a still cross sits on its corner.
void addStillCross(const Effects::Active& effect, const FeelSettings::Burst& burst, DrawList& list)
{
    const float size = burst.size * 1.1f;
    const Vec2 centre = addMarkDisc(effect.at, size, "cross", list);
    const float arm = size * 0.45f;
    const float width = size * 0.24f;
    list.append(stroke(centre + Vec2 { -arm, -arm }, centre + Vec2 { arm, arm }, width, kInk));
    list.append(stroke(centre + Vec2 { -arm, arm }, centre + Vec2 { arm, -arm }, width, kInk));
}

// Sparks fly out from the point while a tick on a white disc pops up in the middle.
void addBurst(const Effects::Active& effect, const FeelSettings::Burst& burst, DrawList& list)
{
    if (effect.still)
        return addStillTick(effect, burst, list);
    const float t = effect.progress();
    const float alpha = fadeOut(t);
    const Color colour = faded(burst.color, alpha);
    const float reach = burst.radius * (0.25f + 0.75f * easeOut(t));
    const float spark = burst.size * (1 - 0.5f * t);
    for (int i = 0; i < burst.particles; ++i) {
        const float angle = kTurn * float(i) / float(burst.particles);
        const Vec2 direction { std::cos(angle), std::sin(angle) };
        list.append(stroke(effect.at + direction * (reach - spark / 2), effect.at + direction * (reach + spark / 2), burst.size * 0.22f, colour));
    }
    const float size = burst.size * 1.4f * easeOut(std::min(1.0f, 3 * t));
    if (!(size > 0))
        return;
    list.append(shape(DrawCommand::Kind::Disc, around(effect.at, { 2 * size, 2 * size }), faded(kPanel, alpha)));
    addTick(effect.at, size, colour, list);
}

void addRipple(const Effects::Active& effect, const FeelSettings::Ripple& ripple, DrawList& list)
{
    // Still, the ring shows at its full size until it goes.
    const float t = effect.still ? 0 : effect.progress();
    const float radius = ripple.radius * (effect.still ? 1 : 0.35f + 0.65f * easeOut(t));
    DrawCommand ring = shape(DrawCommand::Kind::Ring, around(effect.at, { 2 * radius, 2 * radius }), faded(ripple.color, 1 - t));
    ring.thickness = ripple.thickness;
    list.append(ring);
}

void addRisingText(const Effects::Active& effect, const FeelSettings::Rising& rising, DrawList& list)
{
    // Still, it shows where it would have risen to, until it goes.
    const float t = effect.progress();
    const Vec2 at = effect.at + Vec2 { 0, rising.distance * (effect.still ? 1 : easeOut(t)) };
    DrawCommand label = shape(DrawCommand::Kind::Label, around(at, { 10 * rising.fontSize, 1.6f * rising.fontSize }), faded(rising.color, effect.still ? 1 : fadeOut(t)));
    label.text = effect.text;
    label.fontSize = rising.fontSize;
    label.bold = true;
    label.wrap = false;
    list.append(label);
}

// Pieces fall from above the screen at their own speeds, drifting from side to side
// and turning over (their width runs through zero as a card's does when it flips).
// With less motion the pieces lie still down the screen's two sides, clear of what
// the screen says, until the shower would have ended.
void addStillConfetti(const Effects::Active& effect, const FeelSettings::Confetti& confetti, DrawList& list)
{
    constexpr float kSide = 110;
    for (int index = 0; index < confetti.pieces; ++index) {
        const auto piece = std::uint32_t(index);
        const auto trait = [&](std::uint32_t which) { return draw(effect.seed, piece, which); };
        const float inset = confetti.size + trait(4) * (kSide - 2 * confetti.size);
        const Vec2 at { trait(10) < 0.5f ? inset : kScreenSize.x - inset, confetti.size + trait(1) * (kScreenSize.y - 2 * confetti.size) };
        DrawCommand bit = shape(DrawCommand::Kind::Bar, around(at, { confetti.size, confetti.size * 0.6f }),
            kConfettiColours[std::size_t(trait(7) * kConfettiColours.size()) % kConfettiColours.size()]);
        bit.angle = kTurn * trait(8);
        list.append(bit);
    }
}

void addConfetti(const Effects::Active& effect, const FeelSettings::Confetti& confetti, DrawList& list)
{
    if (effect.still)
        return addStillConfetti(effect, confetti, list);
    const float age = effect.age;
    const float alpha = std::min(1.0f, 4 * (1 - effect.progress()));
    for (int index = 0; index < confetti.pieces; ++index) {
        const auto piece = std::uint32_t(index);
        const auto trait = [&](std::uint32_t which) { return draw(effect.seed, piece, which); };
        const float speed = confetti.fallSpeed * (0.7f + 0.6f * trait(0));
        const float top = kScreenSize.y + confetti.size + trait(1) * kScreenSize.y * 0.8f;
        const float sway = 40 * std::sin(age * (2 + 2 * trait(2)) + kTurn * trait(3));
        const Vec2 at { trait(4) * kScreenSize.x + sway, top - speed * age };
        // Pieces still above the screen, or fallen past it, are left out of the list.
        if (at.y < -confetti.size || at.y > kScreenSize.y + confetti.size)
            continue;
        const float flip = std::abs(std::cos(age * (3 + 4 * trait(5)) + kTurn * trait(6)));
        DrawCommand bit = shape(DrawCommand::Kind::Bar, around(at, { confetti.size * (0.2f + 0.8f * flip), confetti.size * 0.6f }),
            faded(kConfettiColours[std::size_t(trait(7) * kConfettiColours.size()) % kConfettiColours.size()], alpha));
        bit.angle = kTurn * trait(8) + age * (2 + 3 * trait(9)) * (trait(10) < 0.5f ? -1.0f : 1.0f);
        list.append(bit);
    }
}

}

void addFeedbackShapes(const Effects::Active& effect, const FeelSettings& settings, DrawList& list)
{
    switch (effect.kind) {
    case Effects::Kind::RightAnswer:
        addBurst(effect, settings.rightAnswer, list);
        break;
    case Effects::Kind::Ripple:
        addRipple(effect, settings.ripple, list);
        break;
    case Effects::Kind::RisingText:
        addRisingText(effect, settings.risingPoints, list);
        break;
    case Effects::Kind::Confetti:
        addConfetti(effect, settings.confetti, list);
        break;
    case Effects::Kind::Wobble:
        if (effect.still)
            addStillCross(effect, settings.rightAnswer, list);
        break;
    case Effects::Kind::Press:
    case Effects::Kind::Counter:
    case Effects::Kind::EaseIn:
    case Effects::Kind::Fade:
        break;
    }
}

}
