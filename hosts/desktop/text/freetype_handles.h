#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

namespace sidethink::desktop {

// Owning handles for FreeType's library and faces. A library and the faces opened
// from it are used by one thread only.
struct FreeTypeFree {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FreeTypePtr = std::unique_ptr<FT_LibraryRec_, FreeTypeFree>;
using FacePtr = std::unique_ptr<FT_FaceRec_, FreeTypeFree>;

// FreeType's word on an error, for messages ("invalid file format").
std::string freeTypeError(FT_Error error);

}
