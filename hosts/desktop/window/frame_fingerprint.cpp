/*
 * Tells whether a frame's picture differs from the one checked before it, by comparing a single
 * 64-bit hash in place of the whole command list. The letterbox and output size go in first, then
 * each draw command in order, so a resize or a reordering counts as a change too. Only the last
 * hash is kept between calls.
 */
#include "hosts/desktop/window/frame_fingerprint.h"

#include <bit>
#include <type_traits>
#include <string_view>

namespace sidethink::desktop {

namespace {

// FNV-1a over each value's bytes, taken one field at a time, so no padding is read.
class Fnv {
public:
    void add(std::uint64_t value)
    {
        // Lowest byte first, and all eight even when they are zero: 0x0102 goes in as 02, 01, then
        // six zeros.
        for (int shift = 0; shift < 64; shift += 8) {
            m_hash ^= (value >> shift) & 0xFF;
            m_hash *= kPrime;
        }
    }
    // Hashes the bit pattern, so 0.0 and -0.0 count as different.
    void add(float value) { add(std::uint64_t { std::bit_cast<std::uint32_t>(value) }); }
    void add(Vec2 value)
    {
        add(value.x);
        add(value.y);
    }
    void add(std::string_view text)
    {
        // The length first, so "ab" + "c" and "a" + "bc" differ.
        add(std::uint64_t { text.size() });
        for (const char c : text) {
            // A plain char may be signed; without the cast, a byte above 0x7F could be
            // sign-extended and flip the hash's upper bits as well.
            m_hash ^= static_cast<unsigned char>(c);
            m_hash *= kPrime;
        }
    }
    template<typename Enum>
        requires std::is_enum_v<Enum>
    void add(Enum value)
    {
        add(static_cast<std::uint64_t>(value));
    }
    std::uint64_t value() const { return m_hash; }

private:
    static constexpr std::uint64_t kPrime = 0x100000001b3;
    std::uint64_t m_hash = 0xcbf29ce484222325;
};

// A field left out here could change without the frame being seen as changed.
void addCommand(Fnv& hash, const DrawCommand& command)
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
    hash.add(std::uint64_t { command.layer });
}

}

bool FrameFingerprint::changed(std::span<const DrawCommand> commands, const Letterbox& box, int outputWidth, int outputHeight)
{
    Fnv hash;
    hash.add(box.scale);
    hash.add(box.offset);
    hash.add(static_cast<std::uint64_t>(outputWidth));
    hash.add(static_cast<std::uint64_t>(outputHeight));
    for (const DrawCommand& command : commands)
        addCommand(hash, command);
    const bool differs = m_last != hash.value();
    m_last = hash.value();
    return differs;
}

}
