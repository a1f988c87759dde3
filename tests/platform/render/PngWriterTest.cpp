/*
 * Tests the PNG encoder from the inside out: first its checksums, then whole images, then its
 * error reports. Encoded images are read back by the test-support decoder and, where python is
 * installed, by zlib, so an error shared by the writer and one reader can still show.
 */
#include "platform/render/PngWriter.h"

#include "support/StoredPng.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using namespace swirl;
using swirl::testing::DecodeStoredPng;

namespace
{

// Fills the bytes so that neighbours differ and a shifted row or swapped channel shows up: byte 0
// is 0, byte 1 is 37, byte 7 is 260 & 255 = 4.
Image Pattern(int w, int h)
{
    Image img(w, h);
    for (std::size_t i = 0; i < img.pixels.size(); ++i)
        img.pixels[i] = std::uint8_t((i * 37 + i / 7) & 0xFF);
    return img;
}

} // namespace

TEST(PngWriterTest, ChecksumsMatchTheirReferenceValues)
{
    const std::string check = "123456789";
    EXPECT_EQ(PngWriter::Crc32(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()),
              0xCBF43926u);
    const std::string wiki = "Wikipedia";
    EXPECT_EQ(PngWriter::Adler32(reinterpret_cast<const std::uint8_t*>(wiki.data()), wiki.size()),
              0x11E60398u);
    // Long runs exercise the deferred modulo.
    std::vector<std::uint8_t> ff(100000, 0xFF);
    // Reference sum reduced after every byte; left unreduced, b would overflow 32 bits on this
    // input.
    std::uint32_t a = 1, b = 0;
    for (auto v : ff)
    {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(PngWriter::Adler32(ff.data(), ff.size()), (b << 16) | a);
}

TEST(PngWriterTest, RoundTripsSmallAndMultiBlockImages)
{
    // 1x1, a few pixels, and one whose data spans several 64 KiB stored blocks.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{200, 120}})
    {
        Image img = Pattern(w, h);
        Image back;
        std::string why;
        // The largest case holds 120 rows of 1 + 200 * 4 bytes, 96120 in all, more than the 65535
        // one stored block can carry.
        ASSERT_TRUE(DecodeStoredPng(PngWriter::Encode(img), back, why)) << w << "x" << h << ": " << why;
        EXPECT_EQ(back.width, w);
        EXPECT_EQ(back.height, h);
        EXPECT_EQ(back.pixels, img.pixels) << w << "x" << h;
    }
}

TEST(PngWriterTest, ZlibAgreesWithTheStream)
{
    // An independent inflater: python's zlib, when the machine has python.
    if (std::system("python3 -c 'import zlib' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 with zlib is not available";
    Image img = Pattern(150, 130);
    // The process id keeps runs at the same time out of each other's files.
    auto dir = std::filesystem::temp_directory_path() / ("swirl-png-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "p.png").string(), raw = (dir / "p.raw").string();
    std::string error;
    ASSERT_TRUE(PngWriter::Write(path, img, error)) << error;
    // Skips the 8-byte signature, then walks the chunks: 12 bytes of length, type and CRC around n
    // bytes of data. Each inflated row loses its leading filter byte without being unfiltered, so
    // the comparison needs filter type 0. The 150 and 130 must match the Pattern call above.
    std::string script = "import zlib,struct,sys\n"
                         "d=open(sys.argv[1],'rb').read();i=8;z=b''\n"
                         "while i<len(d):\n"
                         " n=struct.unpack('>I',d[i:i+4])[0];t=d[i+4:i+8]\n"
                         " if t==b'IDAT': z+=d[i+8:i+8+n]\n"
                         " i+=12+n\n"
                         "r=zlib.decompress(z);w=150*4+1\n"
                         "open(sys.argv[2],'wb').write(b''.join(r[y*w+1:(y+1)*w] for y in range(130)))\n";
    std::ofstream(dir / "check.py") << script;
    // Python exits non-zero on an exception, including a failed zlib checksum.
    ASSERT_EQ(
        std::system(("python3 '" + (dir / "check.py").string() + "' '" + path + "' '" + raw + "'").c_str()),
        0);
    std::ifstream in(raw, std::ios::binary);
    std::vector<std::uint8_t> pixels((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(pixels, img.pixels);
    std::filesystem::remove_all(dir);
}

TEST(PngWriterTest, EmptyImagesAndBadPathsAreReported)
{
    std::string error;
    EXPECT_TRUE(PngWriter::Encode(Image{}).empty());
    EXPECT_FALSE(PngWriter::Write("/tmp/never.png", Image{}, error));
    EXPECT_NE(error.find("empty"), std::string::npos);
    // The writer does not create missing directories, and its message has to name the path.
    EXPECT_FALSE(PngWriter::Write("/nonexistent-dir/x.png", Pattern(2, 2), error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos) << error;
}
