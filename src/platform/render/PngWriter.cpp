/*
 * Turns an RGBA image into a complete PNG in memory, then writes it out in one go. Encode lays out
 * the scanlines, wraps them in a zlib stream and hands header and stream to PutChunk, which frames
 * each with a length and a CRC. Write relies on an empty result from Encode to mean there is
 * nothing to save. The only shared state is the CRC table, built on first use and constant
 * afterwards.
 */
#include "platform/render/PngWriter.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace swirl
{

namespace
{

const std::array<std::uint32_t, 256>& CrcTable()
{
    // Entry n is the CRC remainder of byte n after eight shifts, low bit first, so Crc32 can take
    // a whole byte per step.
    static const std::array<std::uint32_t, 256> table = []
    {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n)
        {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    // High byte first, as PNG requires: 258 goes out as 00 00 01 02.
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data)
{
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    // An offset rather than a pointer, since the inserts below may move the buffer. It sits after
    // the length because the CRC covers only type and data.
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, PngWriter::Crc32(out.data() + start, out.size() - start));
}

} // namespace

std::uint32_t PngWriter::Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc)
{
    const auto& table = CrcTable();
    // Undoes the inversion made on return, so passing an earlier result as crc carries the same
    // checksum on over more data.
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t PngWriter::Adler32(const std::uint8_t* data, std::size_t size)
{
    constexpr std::uint32_t MOD = 65521;
    std::uint32_t a = 1, b = 0;
    while (size > 0)
    {
        // 5552 bytes is the longest run whose sums can't overflow 32 bits before the modulo.
        std::size_t run = size < 5552 ? size : 5552;
        size -= run;
        while (run--)
        {
            a += *data++;
            b += a;
        }
        a %= MOD;
        b %= MOD;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> PngWriter::Encode(const Image& image)
{
    if (image.Empty() || image.pixels.size() != static_cast<std::size_t>(image.width) *
                                                    static_cast<std::size_t>(image.height) * 4)
        return {};
    // Raw scanlines, each led by filter type 0 (none).
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
    {
        raw.push_back(0);
        const std::uint8_t* row = image.pixels.data() + static_cast<std::size_t>(y) * rowBytes;
        raw.insert(raw.end(), row, row + rowBytes);
    }

    std::vector<std::uint8_t> z;
    // Five header bytes for each full block; the 16 covers the last block's five, the two zlib
    // bytes and the four of the checksum.
    z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
    z.push_back(0x78); // deflate, 32K window
    z.push_back(0x01); // fastest; (0x78 << 8 | 0x01) is a multiple of 31 as zlib requires
    std::size_t pos = 0;
    do
    {
        // A stored block's length field has 16 bits. A 100 by 200 image gives 401 * 200 = 80200
        // raw bytes, split into blocks of 65535 and 14665.
        std::size_t len = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
        bool last = pos + len == raw.size();
        z.push_back(last ? 1 : 0); // BFINAL, BTYPE 00 = stored
        z.push_back(static_cast<std::uint8_t>(len));
        z.push_back(static_cast<std::uint8_t>(len >> 8));
        // The length is repeated inverted, low byte first like the length itself: 5 is stored as
        // 05 00 FA FF.
        z.push_back(static_cast<std::uint8_t>(~len));
        z.push_back(static_cast<std::uint8_t>(~len >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                 raw.begin() + static_cast<std::ptrdiff_t>(pos + len));
        pos += len;
    } while (pos < raw.size());
    // Taken over the raw bytes, filter bytes included but block headers not, and stored high byte
    // first.
    PutU32(z, Adler32(raw.data(), raw.size()));

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(image.width));
    PutU32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", z);
    PutChunk(out, "IEND", {});
    return out;
}

bool PngWriter::Write(const std::string& path, const Image& image, std::string& error)
{
    // Encoding comes before opening, so an empty image leaves an existing file untouched.
    std::vector<std::uint8_t> bytes = Encode(image);
    if (bytes.empty())
    {
        error = "no picture to save (the image is empty)";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
    {
        error = "can't open '" + path + "' for writing: " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so the file is closed even after a short write; buffered bytes may also
    // fail only here.
    ok = std::fclose(f) == 0 && ok;
    if (!ok)
    {
        error = "can't write '" + path + "': " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace swirl
