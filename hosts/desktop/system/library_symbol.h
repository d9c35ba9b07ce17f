#pragma once

#include "platform/core/result.h"

#include <dlfcn.h>

#include <string>

namespace sidethink::desktop {

// Looks up a function of a library opened with dlopen into `function`; when it is
// not there, the error says so, naming the library's file.
template<typename Function>
Result<void> findSymbol(void* handle, const char* libraryFile, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    if (!function)
        return Error { Error::Kind::Missing, {}, {}, std::string(libraryFile) + " has no " + name };
    return {};
}

// The first failure of several look-ups, or success when none failed.
inline Result<void> allFound(std::initializer_list<Result<void>> lookUps)
{
    for (const Result<void>& found : lookUps)
        if (!found)
            return found;
    return {};
}

}
