#include "hosts/desktop/pictures/png_writer.h"

#include "hosts/desktop/system/desktop_error.h"
#include "platform/core/one_shot_work.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace sidethink::desktop {

namespace {

constexpr std::array<unsigned char, 8> kSignature { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
// Each row starts with its filter; "up" stores each byte as its difference from
// the byte above, so the rows a flat scene repeats pack down to almost nothing.
constexpr unsigned char kFilterUp = 2;
constexpr std::size_t kChunkBytes = 256 * 1024;
constexpr std::size_t kBandStartBytes = 64 * 1024;

void putBigEndian(std::vector<unsigned char>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

class PngFile {
public:
    explicit PngFile(const std::filesystem::path& file)
        : m_path(file)
        , m_file(std::fopen(file.c_str(), "wb"), &std::fclose)
    {
        if (!m_file)
            fail(std::strerror(errno));
    }
    PngFile(const PngFile&) = delete;
    PngFile& operator=(const PngFile&) = delete;

    void write(const unsigned char* bytes, std::size_t size)
    {
        if (size > 0 && std::fwrite(bytes, 1, size, m_file.get()) != size)
            fail(std::strerror(errno));
    }

    // A chunk: its length, type, data and the CRC of type and data.
    void chunk(std::string_view type, const unsigned char* data, std::size_t size)
    {
        std::vector<unsigned char> head;
        putBigEndian(head, static_cast<std::uint32_t>(size));
        head.insert(head.end(), type.begin(), type.end());
        uLong crc = crc32(0, head.data() + 4, 4);
        // zlib answers its starting value for no data at all, so IEND's data is left out.
        if (size > 0)
            crc = crc32(crc, data, static_cast<uInt>(size));
        write(head.data(), head.size());
        write(data, size);
        std::vector<unsigned char> tail;
        putBigEndian(tail, static_cast<std::uint32_t>(crc));
        write(tail.data(), tail.size());
    }

    void finish()
    {
        if (std::fflush(m_file.get()) != 0 || std::ferror(m_file.get()))
            fail(std::strerror(errno));
        if (std::fclose(m_file.release()) != 0)
            fail(std::strerror(errno));
    }

    [[noreturn]] void fail(const std::string& why) const
    {
        throw DesktopError(DesktopError::Kind::Failed, "cannot write the picture " + m_path.string() + ": " + why);
    }

private:
    std::filesystem::path m_path;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_file;
};

// One band of rows, filtered and deflated on its own: raw deflate blocks that end
// on a byte boundary, so the bands' bytes follow one another as one stream, and
// the Adler-32 of the bytes that went in, for the stream's trailer.
struct DeflatedBand {
    std::vector<unsigned char> bytes;
    uLong adler = 0;
    uLong rawSize = 0;
    bool failed = false;
};

// Each row as PNG stores it: its filter byte, then RGBA bytes less those of the
// row above (none above the first).
void filterRow(const ArgbPixels& pixels, int y, unsigned char* out)
{
    const std::uint8_t* row = pixels.rows + static_cast<std::ptrdiff_t>(y) * pixels.pitch;
    const std::uint8_t* above = y > 0 ? row - pixels.pitch : nullptr;
    out[0] = kFilterUp;
    for (int x = 0; x < pixels.width; ++x) {
        std::uint32_t argb = 0, up = 0;
        std::memcpy(&argb, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
        if (above)
            std::memcpy(&up, above + static_cast<std::ptrdiff_t>(x) * 4, 4);
        unsigned char* to = out + 1 + static_cast<std::ptrdiff_t>(x) * 4;
        to[0] = static_cast<unsigned char>((argb >> 16) - (up >> 16));
        to[1] = static_cast<unsigned char>((argb >> 8) - (up >> 8));
        to[2] = static_cast<unsigned char>(argb - up);
        to[3] = static_cast<unsigned char>((argb >> 24) - (up >> 24));
    }
}

void deflateBand(const ArgbPixels& pixels, int firstRow, int endRow, bool last, DeflatedBand& band)
{
    z_stream stream {};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) {
        band.failed = true;
        return;
    }
    const std::size_t rowBytes = 1 + static_cast<std::size_t>(pixels.width) * 4;
    std::vector<unsigned char> filtered(rowBytes);
    band.adler = adler32(0, nullptr, 0);
    band.bytes.resize(kBandStartBytes);
    auto room = [&] {
        if (stream.avail_out > 0)
            return;
        const std::size_t used = band.bytes.size();
        band.bytes.resize(used * 2);
        stream.next_out = band.bytes.data() + used;
        stream.avail_out = static_cast<uInt>(band.bytes.size() - used);
    };
    stream.next_out = band.bytes.data();
    stream.avail_out = static_cast<uInt>(band.bytes.size());
    for (int y = firstRow; y < endRow && !band.failed; ++y) {
        filterRow(pixels, y, filtered.data());
        band.adler = adler32(band.adler, filtered.data(), static_cast<uInt>(rowBytes));
        band.rawSize += static_cast<uLong>(rowBytes);
        stream.next_in = filtered.data();
        stream.avail_in = static_cast<uInt>(rowBytes);
        while (stream.avail_in > 0 && !band.failed) {
            room();
            band.failed = deflate(&stream, Z_NO_FLUSH) != Z_OK;
        }
    }
    // The last band ends the stream; the others end on a byte boundary for the next.
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    for (int result = Z_OK; !band.failed;) {
        room();
        result = deflate(&stream, flush);
        band.failed = result == Z_STREAM_ERROR || (last && result == Z_BUF_ERROR);
        if (last ? result == Z_STREAM_END : stream.avail_out > 0)
            break;
    }
    band.bytes.resize(band.bytes.size() - stream.avail_out);
    deflateEnd(&stream);
}

// Bands of rows deflated side by side, each on a core of its own: a full-size
// picture is several megabytes going in, and deflate works on one byte at a time.
// Past eight bands, starting the threads costs about what the cores save.
std::vector<DeflatedBand> deflateBands(const ArgbPixels& pixels)
{
    constexpr int kMostBands = 8;
    constexpr int kFewestRowsInBand = 64;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int bands = std::clamp(std::min(cores, pixels.height / kFewestRowsInBand), 1, kMostBands);
    const int rowsInBand = (pixels.height + bands - 1) / bands;
    std::vector<DeflatedBand> deflated(static_cast<std::size_t>(bands));
    std::vector<OneShotWork<void>> helpers;
    for (int band = 1; band < bands; ++band)
        helpers.emplace_back([&, band] {
            deflateBand(pixels, band * rowsInBand, std::min(pixels.height, (band + 1) * rowsInBand), band + 1 == bands, deflated[static_cast<std::size_t>(band)]);
        });
    deflateBand(pixels, 0, std::min(pixels.height, rowsInBand), bands == 1, deflated[0]);
    for (OneShotWork<void>& helper : helpers)
        helper.take();
    return deflated;
}

// The zlib stream of the IDAT chunks: a header (deflate, 32 KiB window, fastest),
// the bands' blocks, and the Adler-32 of all that went in.
void writeImageData(PngFile& file, const ArgbPixels& pixels)
{
    const std::vector<DeflatedBand> bands = deflateBands(pixels);
    std::vector<unsigned char> stream { 0x78, 0x01 };
    uLong adler = adler32(0, nullptr, 0);
    for (const DeflatedBand& band : bands) {
        if (band.failed)
            file.fail("zlib failed");
        stream.insert(stream.end(), band.bytes.begin(), band.bytes.end());
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.rawSize));
    }
    putBigEndian(stream, static_cast<std::uint32_t>(adler));
    for (std::size_t at = 0; at < stream.size(); at += kChunkBytes)
        file.chunk("IDAT", stream.data() + at, std::min(kChunkBytes, stream.size() - at));
}

}

void writePng(const std::filesystem::path& file, const ArgbPixels& pixels)
{
    PngFile out(file);
    out.write(kSignature.data(), kSignature.size());
    std::vector<unsigned char> header;
    putBigEndian(header, static_cast<std::uint32_t>(pixels.width));
    putBigEndian(header, static_cast<std::uint32_t>(pixels.height));
    // 8 bits a channel, colour with alpha, deflate, adaptive filters, no interlace.
    header.insert(header.end(), { 8, 6, 0, 0, 0 });
    out.chunk("IHDR", header.data(), header.size());

    writeImageData(out, pixels);
    out.chunk("IEND", nullptr, 0);
    out.finish();
}

}
