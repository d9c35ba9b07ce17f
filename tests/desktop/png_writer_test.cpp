/*
 * These tests write pictures with writePng and judge the result from outside. The first builds a
 * patterned pixel buffer, writes it, loads the file through SDL_image and compares every pixel
 * with the formula that made it. The second checks that failures surface as DesktopError, with the
 * path in the message when the folder is missing.
 */
#include "hosts/desktop/system/desktop_error.h"
#include "hosts/desktop/pictures/png_writer.h"
#include "hosts/desktop/system/sdl_handles.h"
#include "support/temp_folder.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace sidethink;
using namespace sidethink::desktop;

namespace {

// A picture with every channel varying, rows padded past their pixels as SDL pads
// them, and runs of repeated rows, read back by a decoder that is not ours.
TEST(PngWriter, WritesPixelsThatAnotherReaderReadsBackExactly)
{
    const test::TempFolder scratch;
    // The pitch is 37 * 4 + 12 = 160 bytes, of which 148 are pixels. The other 12 keep the 0xEE
    // fill, so a writer that took rows as tightly packed would put wrong values in the picture.
    const int width = 37, height = 300, pitch = width * 4 + 12;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(pitch) * height, 0xEE);
    auto expected = [](int x, int y) -> std::uint32_t {
        const int band = y < 100 ? 0 : y; // the first hundred rows alike
        // Packed as alpha, red, green, blue from the top byte down. At x = 1, y = 100 the bytes
        // are 107, 13, 300 & 0xFF = 44 and 101, giving 0x6B0D2C65.
        return static_cast<std::uint32_t>(((x * 7 + band) & 0xFF) << 24 | ((x * 13) & 0xFF) << 16 | ((band * 3) & 0xFF) << 8 | ((x + band) & 0xFF));
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t value = expected(x, y);
            std::memcpy(bytes.data() + y * pitch + x * 4, &value, 4);
        }
    const std::filesystem::path file = scratch.path() / "picture.png";
    writePng(file, { bytes.data(), width, height, pitch });

    SurfacePtr read(IMG_Load(file.string().c_str()));
    ASSERT_TRUE(read) << IMG_GetError();
    // The loader may choose another pixel layout, so the surface is converted to the one the
    // expected values are packed in.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_TRUE(argb);
    ASSERT_EQ(argb->w, width);
    ASSERT_EQ(argb->h, height);
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t value = 0;
            // The converted surface has a pitch of its own, which need not be the 160 used for
            // writing.
            std::memcpy(&value, static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch + x * 4, 4);
            // Every mismatch is counted, but only the first five are reported, which keeps a
            // wholly wrong picture from flooding the log.
            if (value != expected(x, y) && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << value << " in place of " << expected(x, y);
        }
    EXPECT_EQ(wrong, 0);
}

TEST(PngWriter, AFileThatCannotBeWrittenIsNamed)
{
    const test::TempFolder scratch;
    const std::uint32_t pixel = 0xFF336699;
    const ArgbPixels one { reinterpret_cast<const std::uint8_t*>(&pixel), 1, 1, 4 };
    const std::filesystem::path inMissingFolder = scratch.path() / "missing" / "x.png";
    // A try block stands in for EXPECT_THROW because the message has to be examined too.
    try {
        writePng(inMissingFolder, one);
        FAIL() << "no error for a folder that is not there";
    } catch (const DesktopError& error) {
        EXPECT_NE(std::string(error.what()).find(inMissingFolder.string()), std::string::npos) << error.what();
    }
    // A full device takes the file but fails as the bytes go out: no success is claimed.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_THROW(writePng("/dev/full", one), DesktopError);
    }
}

}
