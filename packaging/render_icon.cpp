// Draws the game's icon at one size, at build time: PNGs for the desktop's icon
// theme, and the BMP the window shows (content/icon/sidethink-128.bmp, which SDL
// reads with no picture library):
//     render_icon ICON.svg SIZE OUT.png|OUT.bmp
#include "hosts/desktop/system/desktop_error.h"
#include "packaging/svg_picture.h"
#include "platform/core/exit_status.h"

#include <SDL_image.h>

#include <charconv>
#include <iostream>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: render_icon ICON.svg SIZE OUT.png|OUT.bmp\n";
        return exitCode(sidethink::ExitStatus::BadUsage);
    }
    const std::string_view sizeText = argv[2];
    int size = 0;
    auto [end, error] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (error != std::errc() || end != sizeText.data() + sizeText.size() || size < 1 || size > 4096) {
        std::cerr << "render_icon: SIZE must be a whole number from 1 to 4096, not \"" << sizeText << "\"\n";
        return exitCode(sidethink::ExitStatus::BadUsage);
    }
    const sidethink::Result<sidethink::desktop::SurfacePtr> icon = sidethink::desktop::drawSvg(argv[1], size);
    if (!icon) {
        std::cerr << "render_icon: " << icon.error().describe() << "\n";
        return exitCode(sidethink::ExitStatus::Failed);
    }
    const std::string_view out = argv[3];
    const bool bmp = out.ends_with(".bmp");
    if ((bmp ? SDL_SaveBMP(icon.value().get(), argv[3]) : IMG_SavePNG(icon.value().get(), argv[3])) != 0) {
        std::cerr << "render_icon: cannot write " << argv[3] << ": " << sidethink::desktop::sdlError() << "\n";
        return exitCode(sidethink::ExitStatus::Failed);
    }
    return exitCode(sidethink::ExitStatus::Ok);
}
