#pragma once

#include "platform/render/Image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace swirl
{

// Writes RGBA pictures as PNG files without a compression library: the image data goes into "stored"
// (uncompressed) deflate blocks inside a zlib stream, with the CRC and Adler checksums PNG readers check.
// Screenshots are rare, so size does not matter; having no extra dependency does.
class PngWriter
{
public:
    /// The complete PNG file for the image (empty for an empty image).
    static std::vector<std::uint8_t> Encode(const Image& image);
    /// Writes the file; false with a reason in `error` when the image is empty or the file can't be written.
    static bool Write(const std::string& path, const Image& image, std::string& error);

    static std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
    static std::uint32_t Adler32(const std::uint8_t* data, std::size_t size);
};

} // namespace swirl
