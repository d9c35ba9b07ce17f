#pragma once

#include <dlfcn.h>

#include <string>

namespace sidethink::desktop {

// Looks up a function of a library opened with dlopen into `function`; when it is
// not there, says so in `error`, naming the library's file.
template<typename Function>
bool findSymbol(void* handle, const char* libraryFile, const char* name, Function& function, std::string& error)
{
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    if (!function)
        error = std::string(libraryFile) + " has no " + name;
    return function != nullptr;
}

}
