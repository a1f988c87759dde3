#pragma once

// Reads back the screenshots the game writes, for screen tests that check them by pixels.

#include "platform/render/Image.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace swirl::test
{

inline std::uint32_t Big32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           b[at + 3];
}

// The game's screenshots hold raw scanlines in stored deflate blocks; this reads exactly that back.
inline bool ReadScreenshot(const std::string& path, Image& image, std::string& why)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < 33)
    {
        why = path + ": missing or too short";
        return false;
    }
    std::vector<std::uint8_t> z;
    for (std::size_t at = 8; at + 8 <= file.size();)
    {
        std::uint32_t length = Big32(file, at);
        std::string type(file.begin() + static_cast<long>(at) + 4, file.begin() + static_cast<long>(at) + 8);
        if (at + 12 + length > file.size())
            break;
        const std::uint8_t* data = file.data() + at + 8;
        if (type == "IHDR")
        {
            image.width = static_cast<int>(Big32(file, at + 8));
            image.height = static_cast<int>(Big32(file, at + 12));
        }
        else if (type == "IDAT")
            z.insert(z.end(), data, data + length);
        at += 12 + length;
    }
    std::vector<std::uint8_t> raw;
    for (std::size_t at = 2; at + 5 <= z.size();)
    {
        bool last = z[at] & 1;
        if ((z[at] >> 1) != 0)
        {
            why = path + ": compressed blocks are not expected";
            return false;
        }
        std::size_t length = z[at + 1] | (std::size_t{z[at + 2]} << 8);
        raw.insert(raw.end(), z.begin() + static_cast<long>(at) + 5,
                   z.begin() + static_cast<long>(at + 5 + length));
        at += 5 + length;
        if (last)
            break;
    }
    std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    if (image.width <= 0 || raw.size() != (rowBytes + 1) * static_cast<std::size_t>(image.height))
    {
        why = path + ": unexpected image data";
        return false;
    }
    image.pixels.clear();
    for (int y = 0; y < image.height; ++y)
    {
        auto row = raw.begin() + static_cast<long>((rowBytes + 1) * static_cast<std::size_t>(y) + 1);
        image.pixels.insert(image.pixels.end(), row, row + static_cast<long>(rowBytes));
    }
    return true;
}

} // namespace swirl::test
