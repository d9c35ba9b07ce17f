#include "platform/ui/draw_look.h"

#include <bit>

namespace sidethink {

void LookHash::addByte(unsigned char byte)
{
    constexpr std::uint64_t kPrime = 0x100000001b3;
    m_hash ^= byte;
    m_hash *= kPrime;
}

void LookHash::add(std::uint64_t value)
{
    for (int shift = 0; shift < 64; shift += 8)
        addByte(static_cast<unsigned char>((value >> shift) & 0xFF));
}

void LookHash::add(float value)
{
    add(std::uint64_t { std::bit_cast<std::uint32_t>(value) });
}

void LookHash::add(std::string_view text)
{
    // The length first, so "ab" + "c" and "a" + "bc" differ.
    add(std::uint64_t { text.size() });
    for (const char c : text)
        addByte(static_cast<unsigned char>(c));
}

void addLook(LookHash& hash, const DrawCommand& command)
{
    hash.add(command.kind);
    hash.add(command.rect.min);
    hash.add(command.rect.max);
    hash.add(command.scale);
    hash.add(command.color.r);
    hash.add(command.color.g);
    hash.add(command.color.b);
    hash.add(command.color.a);
    hash.add(command.sprite);
    hash.add(command.spriteName);
    hash.add(command.emoji);
    hash.add(command.fill.method);
    hash.add(static_cast<std::uint64_t>(command.fill.origin));
    hash.add(std::uint64_t { command.fill.clockwise });
    hash.add(command.fill.amount);
    hash.add(command.text);
    hash.add(command.fontSize);
    hash.add(std::uint64_t { command.bold });
    hash.add(command.alignment);
    hash.add(std::uint64_t { command.wrap });
    hash.add(command.thickness);
    hash.add(command.angle);
    hash.add(std::uint64_t { command.layer });
}

std::uint64_t lookOf(const DrawCommand& command)
{
    LookHash hash;
    addLook(hash, command);
    return hash.value();
}

}
