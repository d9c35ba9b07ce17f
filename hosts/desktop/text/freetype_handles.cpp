#include "hosts/desktop/text/freetype_handles.h"

namespace sidethink::desktop {

std::string freeTypeError(FT_Error error)
{
    if (const char* words = FT_Error_String(error))
        return words;
    return "FreeType error " + std::to_string(error);
}

}
