/*
 * Fills a FontLibrary by system search, by files added by hand and by files named in environment
 * variables, then checks what it answers. Resolve picks a face and a glyph for a character and a
 * style, and the face number it returns is passed to Face for a closer look. Two helpers change
 * process-wide state, the log sink and the environment, and put it back in their destructors, so
 * they are declared before the library calls that depend on them. Several tests need particular
 * fonts installed on the machine.
 */
#include "platform/text/FontLibrary.h"

#include "platform/core/Log.h"
#include "platform/text/Utf8.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace swirl
{
namespace
{
// The Chinese texts the game shows, exactly as it writes them.
const char* const CHINESE_TEXTS[] = {"能量耗尽", "重来", "重来一次", "开", "关", "钱不够", "能量"};

// Font files of packages the build installs (fonts-noto-cjk) or fontconfig itself pulls in.
const char* const NOTO_CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
const int NOTO_CJK_SC = 2; // the Simplified Chinese face in the collection
const char* const DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Collects log lines for as long as it lives. The sink holds this object's address, so the
// destructor swaps in an empty sink while the vector still exists, and the object must not be
// copied or moved.
struct LogCapture
{
    std::vector<std::string> lines;
    LogCapture()
    {
        // The line arrives as a view, so its characters are copied into a string that can outlive
        // the call.
        Log::SetSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { Log::SetSink({}); }
    bool Contains(std::string_view part) const
    {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
};

TEST(FontLibrary, DiscoveryCoversLatinAndEveryChineseTextInBothStylesAndSaysSo)
{
    LogCapture log;
    FontLibrary fonts;
    ASSERT_TRUE(fonts.DiscoverSystemFonts()) << "install fonts-noto-cjk";
    ASSERT_NE(fonts.Primary(), nullptr);
    EXPECT_TRUE(log.Contains("Text: drawing with \"")) << "one line names the faces chosen";
    EXPECT_TRUE(log.Contains("Latin and the Chinese texts are covered"));

    std::u32string all = FontLibrary::RequiredCharacters();
    for (const char* text : CHINESE_TEXTS)
        all += Utf8::Decode(text);
    for (char32_t c : all)
        for (bool bold : {false, true})
        {
            GlyphSource source = fonts.Resolve(c, bold);
            ASSERT_TRUE(source.Found())
                << "U+" << std::hex << static_cast<unsigned>(c) << (bold ? " bold" : "");
            // Verified against FreeType's own character map, not only fontconfig's claim.
            EXPECT_EQ(fonts.Face(source.face).GlyphIndex(c), source.glyph);
            EXPECT_NE(source.glyph, 0u);
            // A bold request may be met by a real bold face or by a regular one flagged for
            // synthetic emboldening. Which one depends on the installed fonts, so either passes.
            if (bold)
            {
                EXPECT_TRUE(fonts.Face(source.face).IsBold() || source.embolden);
            }
        }
}

// The result of the search is ignored because the expectation holds with any set of fonts, even
// none. Asking twice catches an answer that changes after the first lookup.
TEST(FontLibrary, ACharacterNoFontHasIsMissingAndTheAnswerIsStable)
{
    FontLibrary fonts;
    fonts.DiscoverSystemFonts();
    const char32_t unassigned = 0x10FFFD; // private use, plane 16: no font of the game's has it
    EXPECT_FALSE(fonts.Resolve(unassigned, false).Found());
    EXPECT_FALSE(fonts.Resolve(unassigned, false).Found());
    EXPECT_FALSE(fonts.Resolve(unassigned, true).Found());
}

TEST(FontLibrary, FallsBackPerGlyphAlongTheChainAndEmboldensWithoutABoldFace)
{
    if (!std::filesystem::exists(DEJAVU) || !std::filesystem::exists(NOTO_CJK))
        GTEST_SKIP() << "needs DejaVu Sans and Noto Sans CJK";
    FontLibrary fonts;
    ASSERT_TRUE(fonts.AddFontFile(DEJAVU));
    ASSERT_TRUE(fonts.AddFontFile(NOTO_CJK, NOTO_CJK_SC));
    EXPECT_EQ(fonts.ChainLength(), 2);

    // DejaVu was added first and has the Latin letter, so the chain stops there. It lacks the
    // Chinese character, which falls through to the second face.
    GlyphSource latin = fonts.Resolve(U'A', false);
    GlyphSource chinese = fonts.Resolve(U'能', false);
    ASSERT_TRUE(latin.Found());
    ASSERT_TRUE(chinese.Found());
    EXPECT_EQ(fonts.Face(latin.face).Family(), "DejaVu Sans");
    EXPECT_NE(latin.face, chinese.face);
    EXPECT_EQ(fonts.Primary(), &fonts.Face(latin.face)) << "the first face sets the line metrics";

    GlyphSource bold = fonts.Resolve(U'A', true);
    EXPECT_EQ(bold.face, latin.face);
    EXPECT_TRUE(bold.embolden) << "no bold file was given";
    EXPECT_FALSE(fonts.Resolve(U'A', false).embolden);
    GlyphCoverage thin, thick;
    // The same glyph is drawn at the same size both ways, so emboldening alone accounts for the
    // extra width. The advance must grow too, or thickened letters would crowd their neighbours.
    ASSERT_TRUE(fonts.Face(latin.face).Rasterise(latin.glyph, 48, false, thin));
    ASSERT_TRUE(fonts.Face(latin.face).Rasterise(latin.glyph, 48, true, thick));
    EXPECT_GT(thick.width, thin.width);
    EXPECT_GT(thick.advance, thin.advance);
}

// SWIRL_FONT_FILE for one test, restored after it.
class BundledFont
{
public:
    // A null argument removes the variable for the test, so a value inherited from the shell
    // cannot affect the result.
    BundledFont(const char* regular, const char* bold)
    {
        Set("SWIRL_FONT_FILE", regular);
        Set("SWIRL_BOLD_FONT_FILE", bold);
    }
    ~BundledFont()
    {
        // The optional tells a variable that was absent from one that was set but empty: the first
        // is unset again, the second gets its empty string back.
        for (auto& [name, value] : saved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

private:
    void Set(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        // The old value is copied before setenv runs below, since that call may invalidate the
        // pointer getenv returned.
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST(FontLibrary, ABundledFontTakesThePlaceOfTheSystemSearch)
{
    ASSERT_TRUE(std::filesystem::exists(DEJAVU)) << "fontconfig's default fonts (fonts-dejavu-core)";
    LogCapture log;
    BundledFont bundled(DEJAVU, nullptr);
    FontLibrary fonts;
    // DejaVu has no Chinese and nothing else is looked for: the texts that need it are reported missing.
    EXPECT_FALSE(fonts.DiscoverSystemFonts());
    EXPECT_EQ(fonts.ChainLength(), 1);
    EXPECT_EQ(fonts.Face(0).Path(), DEJAVU);
    EXPECT_TRUE(fonts.Resolve(U'A', false).Found());
    EXPECT_TRUE(fonts.Resolve(U'A', true).embolden) << "no bold file was named";
    EXPECT_FALSE(fonts.Resolve(U'能', false).Found()) << "no system font joins a bundled one";
    // U+80FD is 能, the character that failed to resolve just above.
    EXPECT_TRUE(log.Contains("U+80FD")) << "the warning names what is missing";
}

// A named file that fails to load does not bring back the system search: the chain stays empty, so
// even a Latin letter is not found.
TEST(FontLibrary, ABundledFontThatCannotBeReadDrawsBoxesAndSaysWhy)
{
    LogCapture log;
    BundledFont bundled("/nonexistent/bundled.otf", nullptr);
    FontLibrary fonts;
    EXPECT_FALSE(fonts.DiscoverSystemFonts());
    EXPECT_TRUE(log.Contains("/nonexistent/bundled.otf"));
    EXPECT_EQ(fonts.Primary(), nullptr);
    EXPECT_FALSE(fonts.Resolve(U'A', false).Found());
}

TEST(FontLibrary, AnUnreadableFontFileIsReportedAndLeavesTheLibraryUsable)
{
    LogCapture log;
    FontLibrary fonts;
    EXPECT_FALSE(fonts.AddFontFile("/nonexistent/font.ttf"));
    EXPECT_TRUE(log.Contains("/nonexistent/font.ttf"));
    EXPECT_EQ(fonts.Primary(), nullptr);
    // Resolving against an empty chain must answer "not found" and not fail.
    EXPECT_FALSE(fonts.Resolve(U'A', false).Found());
}
} // namespace
} // namespace swirl
