#pragma once

// Reads back the PNG files the game writes (screenshots): its writer stores the image data uncompressed,
// so a reader for stored deflate blocks is all tests need.

#include "platform/render/Image.h"
#include "platform/render/PngWriter.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace swirl::testing
{

inline std::uint32_t ReadU32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) |
           b[at + 3];
}

// A reader for exactly what the writer makes: checks the signature, every chunk's CRC, the zlib header,
// stored blocks and the Adler sum, and gives back the pixels.
inline bool DecodeStoredPng(const std::vector<std::uint8_t>& png, Image& out, std::string& why)
{
    const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || !std::equal(sig, sig + 8, png.begin()))
        return why = "signature", false;
    std::size_t at = 8;
    std::vector<std::uint8_t> idat;
    bool ended = false;
    while (at + 12 <= png.size())
    {
        std::uint32_t len = ReadU32(png, at);
        std::string type(png.begin() + at + 4, png.begin() + at + 8);
        if (at + 12 + len > png.size())
            return why = "chunk overruns the file", false;
        if (PngWriter::Crc32(png.data() + at + 4, len + 4) != ReadU32(png, at + 8 + len))
            return why = "bad CRC on " + type, false;
        const std::uint8_t* data = png.data() + at + 8;
        if (type == "IHDR")
        {
            out = Image(int(ReadU32(png, at + 8)), int(ReadU32(png, at + 12)));
            if (data[8] != 8 || data[9] != 6)
                return why = "not 8-bit RGBA", false;
        }
        else if (type == "IDAT")
            idat.insert(idat.end(), data, data + len);
        else if (type == "IEND")
            ended = true;
        at += 12 + len;
    }
    if (!ended || at != png.size())
        return why = "no IEND at the end", false;
    if (idat.size() < 6 || ((idat[0] << 8) | idat[1]) % 31 != 0 || (idat[0] & 0x0F) != 8)
        return why = "bad zlib header", false;
    std::vector<std::uint8_t> raw;
    std::size_t p = 2;
    for (bool last = false; !last;)
    {
        if (p + 5 > idat.size())
            return why = "truncated block", false;
        last = idat[p] & 1;
        if ((idat[p] >> 1) != 0)
            return why = "not a stored block", false;
        unsigned len = idat[p + 1] | (idat[p + 2] << 8), nlen = idat[p + 3] | (idat[p + 4] << 8);
        if ((len ^ 0xFFFF) != nlen)
            return why = "LEN/NLEN mismatch", false;
        raw.insert(raw.end(), idat.begin() + p + 5, idat.begin() + p + 5 + len);
        p += 5 + len;
    }
    if (p + 4 != idat.size() || PngWriter::Adler32(raw.data(), raw.size()) != ReadU32(idat, p))
        return why = "bad Adler-32", false;
    std::size_t row = std::size_t(out.width) * 4;
    if (raw.size() != (row + 1) * std::size_t(out.height))
        return why = "wrong amount of image data", false;
    for (int y = 0; y < out.height; ++y)
    {
        if (raw[y * (row + 1)] != 0)
            return why = "unexpected filter", false;
        std::copy_n(raw.begin() + y * (row + 1) + 1, row, out.pixels.begin() + y * row);
    }
    return true;
}

/// Reads a screenshot file; false with the reason when it can't.
inline bool ReadStoredPng(const std::string& path, Image& out, std::string& why)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return why = "can't open " + path, false;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeStoredPng(bytes, out, why);
}

} // namespace swirl::testing
