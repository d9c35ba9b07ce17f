#pragma once

#include <string_view>

namespace sidethink {

// The name content files give a behaviour class, written once, in the class:
//     static constexpr ContentName kTypeName = "level15";
// It remembers the file it is written in, so the game can say where the code of
// every script a scene carries is.
struct ContentName {
    // Not explicit, so that a class names itself with a plain text as above. The
    // file is the compiler's own default argument, taken where the name is written:
    // std::source_location, which does the same, is missing from the standard
    // libraries of the web build and of clang 14.
    consteval ContentName(const char* text, const char* writtenIn = __builtin_FILE())
        : name(text)
        , file(writtenIn)
    {
    }

    constexpr operator std::string_view() const { return name; }

    std::string_view name;
    // As the compiler was given it: absolute, or relative to the build folder.
    std::string_view file;
};

}
