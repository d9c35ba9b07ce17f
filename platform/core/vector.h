#pragma once

namespace sidethink {

struct Vec2 {
    float x = 0;
    float y = 0;

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return { a.x + b.x, a.y + b.y }; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return { a.x - b.x, a.y - b.y }; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return { a.x * s, a.y * s }; }
    friend constexpr Vec2 operator*(Vec2 a, Vec2 b) { return { a.x * b.x, a.y * b.y }; }
    friend constexpr bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec2 xy() const { return { x, y }; }

    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return { a.x + b.x, a.y + b.y, a.z + b.z }; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return { a.x - b.x, a.y - b.y, a.z - b.z }; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return { a.x * s, a.y * s, a.z * s }; }
    friend constexpr bool operator==(Vec3, Vec3) = default;

    constexpr float squaredLength() const { return x * x + y * y + z * z; }
};

// Positions closer than 0.00001 count as the same place (squared distance below 1e-10),
// so float noise from parent moves does not read as a move of its own.
constexpr bool samePlace(Vec3 a, Vec3 b) { return (a - b).squaredLength() < 1e-10f; }

constexpr Vec2 lerp(Vec2 a, Vec2 b, Vec2 t) { return { a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y }; }

struct Rect {
    Vec2 min;
    Vec2 max;

    constexpr Vec2 size() const { return max - min; }
    constexpr Vec2 centre() const { return { (min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f }; }
    constexpr bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend constexpr bool operator==(Color, Color) = default;
};

// The logical screen: portrait, in pixels, origin at the bottom-left, y up.
inline constexpr Vec2 kScreenSize { 1080, 1920 };

}
