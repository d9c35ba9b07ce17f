#include "hosts/desktop/png_writer.h"

#include "hosts/desktop/desktop_error.h"

#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sidethink::desktop {

namespace {

constexpr std::array<unsigned char, 8> kSignature { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
// Each row starts with its filter; "up" stores each byte as its difference from
// the byte above, so the rows a flat scene repeats pack down to almost nothing.
constexpr unsigned char kFilterUp = 2;
constexpr std::size_t kChunkBytes = 256 * 1024;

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

// Deflates the filtered rows into IDAT chunks as the compressed bytes come.
class ImageData {
public:
    explicit ImageData(PngFile& file)
        : m_file(file)
        , m_out(kChunkBytes)
    {
        if (deflateInit2(&m_stream, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK)
            m_file.fail("zlib would not start");
    }
    ~ImageData() { deflateEnd(&m_stream); }
    ImageData(const ImageData&) = delete;
    ImageData& operator=(const ImageData&) = delete;

    void add(const std::vector<unsigned char>& bytes) { pump(bytes.data(), bytes.size(), Z_NO_FLUSH); }
    void finish() { pump(nullptr, 0, Z_FINISH); }

private:
    void pump(const unsigned char* bytes, std::size_t size, int flush)
    {
        m_stream.next_in = const_cast<Bytef*>(bytes);
        m_stream.avail_in = static_cast<uInt>(size);
        for (;;) {
            m_stream.next_out = m_out.data() + m_used;
            m_stream.avail_out = static_cast<uInt>(m_out.size() - m_used);
            const int result = deflate(&m_stream, flush);
            if (result == Z_STREAM_ERROR)
                m_file.fail("zlib failed");
            m_used = m_out.size() - m_stream.avail_out;
            if (m_used == m_out.size() || (result == Z_STREAM_END && m_used > 0)) {
                m_file.chunk("IDAT", m_out.data(), m_used);
                m_used = 0;
            }
            if (flush == Z_FINISH ? result == Z_STREAM_END : m_stream.avail_in == 0 && m_stream.avail_out > 0)
                return;
        }
    }

    PngFile& m_file;
    z_stream m_stream {};
    std::vector<unsigned char> m_out;
    std::size_t m_used = 0;
};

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

    const std::size_t rowBytes = static_cast<std::size_t>(pixels.width) * 4;
    std::vector<unsigned char> above(rowBytes, 0);
    std::vector<unsigned char> rgba(rowBytes);
    std::vector<unsigned char> filtered(1 + rowBytes);
    filtered[0] = kFilterUp;
    {
        ImageData data(out);
        for (int y = 0; y < pixels.height; ++y) {
            const std::uint8_t* row = pixels.rows + static_cast<std::ptrdiff_t>(y) * pixels.pitch;
            for (int x = 0; x < pixels.width; ++x) {
                std::uint32_t argb = 0;
                std::memcpy(&argb, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
                unsigned char* to = rgba.data() + static_cast<std::ptrdiff_t>(x) * 4;
                to[0] = static_cast<unsigned char>(argb >> 16);
                to[1] = static_cast<unsigned char>(argb >> 8);
                to[2] = static_cast<unsigned char>(argb);
                to[3] = static_cast<unsigned char>(argb >> 24);
            }
            for (std::size_t i = 0; i < rowBytes; ++i)
                filtered[1 + i] = static_cast<unsigned char>(rgba[i] - above[i]);
            rgba.swap(above);
            data.add(filtered);
        }
        data.finish();
    }
    out.chunk("IEND", nullptr, 0);
    out.finish();
}

}
