#pragma once

// Reads back the screenshots the game writes, for screen tests that check them by pixels.

#include "platform/render/Image.h"
#include "support/StoredPng.h"

#include <string>

namespace swirl::test
{

// The game's screenshots hold raw scanlines in stored deflate blocks; the stored-PNG reader checks
// exactly that (signature, chunk CRCs, the zlib frame and its Adler sum) and gives back the pixels.
inline bool ReadScreenshot(const std::string& path, Image& image, std::string& why)
{
    return swirl::testing::ReadStoredPng(path, image, why);
}

} // namespace swirl::test
