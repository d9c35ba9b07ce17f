#pragma once

#include "platform/ui/draw_list.h"

#include <cstdint>
#include <string_view>
#include <type_traits>

namespace sidethink {

// A 64-bit number for what something drawn looks like, built up value by value
// (FNV-1a over each value's bytes, one field at a time, so no padding is read).
// The same values in the same order give the same number; any other differ but
// for a chance of one in 2^64.
class LookHash {
public:
    void add(std::uint64_t value);
    void add(float value);
    void add(Vec2 value)
    {
        add(value.x);
        add(value.y);
    }
    void add(std::string_view text);
    template<typename Enum>
        requires std::is_enum_v<Enum>
    void add(Enum value)
    {
        add(static_cast<std::uint64_t>(value));
    }
    std::uint64_t value() const { return m_hash; }

private:
    void addByte(unsigned char byte);

    std::uint64_t m_hash = 0xcbf29ce484222325;
};

// Every field of the command that changes what it shows: two commands that add
// the same draw the same pixels in the same place.
void addLook(LookHash& hash, const DrawCommand& command);
std::uint64_t lookOf(const DrawCommand& command);

}
