#include "platform/render/PngWriter.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using namespace swirl;

namespace
{

std::uint32_t ReadU32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) |
           b[at + 3];
}

// A reader for exactly what the writer makes: checks the signature, every chunk's CRC, the zlib header,
// stored blocks and the Adler sum, and gives back the pixels.
bool Decode(const std::vector<std::uint8_t>& png, Image& out, std::string& why)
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
        ASSERT_TRUE(Decode(PngWriter::Encode(img), back, why)) << w << "x" << h << ": " << why;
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
    auto dir = std::filesystem::temp_directory_path() / ("swirl-png-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "p.png").string(), raw = (dir / "p.raw").string();
    std::string error;
    ASSERT_TRUE(PngWriter::Write(path, img, error)) << error;
    std::string script = "import zlib,struct,sys\n"
                         "d=open(sys.argv[1],'rb').read();i=8;z=b''\n"
                         "while i<len(d):\n"
                         " n=struct.unpack('>I',d[i:i+4])[0];t=d[i+4:i+8]\n"
                         " if t==b'IDAT': z+=d[i+8:i+8+n]\n"
                         " i+=12+n\n"
                         "r=zlib.decompress(z);w=150*4+1\n"
                         "open(sys.argv[2],'wb').write(b''.join(r[y*w+1:(y+1)*w] for y in range(130)))\n";
    std::ofstream(dir / "check.py") << script;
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
    EXPECT_FALSE(PngWriter::Write("/nonexistent-dir/x.png", Pattern(2, 2), error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos) << error;
}
