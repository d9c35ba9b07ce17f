#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace sidethink {

// A function or member function pointer kept as plain bytes, so that a class's
// description can hold its setters, operations and handlers in plain tables: the
// code that calls one is written once per signature and knows the pointer's type,
// where a std::function would make a wrapper class (code, a table of virtual
// functions and a type name) for each lambda of each class.
class StoredCall {
public:
    StoredCall() = default;

    template<typename Pointer>
    static StoredCall of(Pointer pointer)
    {
        static_assert(std::is_trivially_copyable_v<Pointer> && sizeof(Pointer) <= kCapacity, "only function and member function pointers are kept");
        StoredCall stored;
        std::memcpy(stored.m_bytes.data(), &pointer, sizeof(Pointer));
        stored.m_held = true;
        return stored;
    }

    // The pointer back, as the type it was kept as: the caller knows it, having kept it.
    template<typename Pointer>
    Pointer as() const
    {
        Pointer pointer;
        std::memcpy(&pointer, m_bytes.data(), sizeof(Pointer));
        return pointer;
    }

    explicit operator bool() const { return m_held; }

private:
    // A member function pointer is two words under the C++ ABI of g++, clang++ and emscripten.
    static constexpr std::size_t kCapacity = 2 * sizeof(void*);
    alignas(void*) std::array<std::byte, kCapacity> m_bytes {};
    bool m_held = false;
};

}
