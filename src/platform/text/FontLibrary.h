#pragma once

#include "platform/text/FontFace.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct _FcCharSet;

namespace swirl
{

// Where a character's glyph comes from: a face of the library and FreeType's glyph index in it.
struct GlyphSource
{
    int face = -1;
    unsigned glyph = 0;
    bool embolden = false; ///< bold asked for, but the face has no bold style: thicken the outline
    bool Found() const { return face >= 0; }
};

// The fonts the game draws with. It finds, through fontconfig, a face that covers Latin and the
// game's Chinese texts (a chain of faces when no single one does), plus the bold style of each, and
// answers per character which face draws it. Characters outside the chain are looked up once more
// among every font fontconfig knows before they are declared missing (the atlas then draws a box).
// FreeType and fontconfig need no display, so all of this works headless. SWIRL_FONT_FILE (and
// SWIRL_BOLD_FONT_FILE) name a font shipped with the game instead, as a browser, with no system
// fonts to search, needs.
class FontLibrary
{
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Printable ASCII plus every character of the game's Chinese texts.
    static std::u32string RequiredCharacters();

    /// Asks fontconfig for the best sans-serif faces covering `required`, checks the coverage with
    /// FreeType, and writes one log line naming the faces chosen. False (with a warning naming the
    /// missing characters) when some of `required` is covered by no installed font. Runs once; later
    /// calls return the first answer.
    bool DiscoverSystemFonts(std::u32string_view required = RequiredCharacters());
    /// Appends a font file to the chain (tried after the faces already there). `boldPath` may name the
    /// bold style of the same family; without it bold is emboldened. False, logged, when unreadable.
    bool AddFontFile(const std::string& path, int index = 0, const std::string& boldPath = {},
                     int boldIndex = 0);

    /// The face and glyph that draw a character, or !Found() when no font has it.
    GlyphSource Resolve(char32_t codepoint, bool bold);

    int FaceCount() const { return static_cast<int>(faces.size()); }
    FontFace& Face(int i) { return *faces[static_cast<std::size_t>(i)]; }
    const FontFace& Face(int i) const { return *faces[static_cast<std::size_t>(i)]; }
    /// The first face of the chain: its vertical metrics set the line height. Null with no fonts.
    const FontFace* Primary() const;
    /// Number of faces in the regular chain (bold styles are not counted).
    int ChainLength() const { return static_cast<int>(chain.size()); }
    /// The faces in the chain, bold styles in brackets, for logs and tests.
    std::string Describe() const;

private:
    struct ChainEntry
    {
        int regular = -1;
        int bold = -1; // -1: embolden the regular face
    };
    struct Candidate
    {
        std::string path;
        int index = 0;
        _FcCharSet* charset = nullptr;
        int weight = 0;
        bool upright = true;
        bool used = false; // opened already (or failed to open): never tried twice
    };

    bool Discover(std::u32string_view required);
    int AddFace(std::unique_ptr<FontFace> face);
    std::unique_ptr<FontFace> OpenCandidate(std::size_t candidate);
    void AppendToChain(std::unique_ptr<FontFace> regular, std::unique_ptr<FontFace> bold);
    std::unique_ptr<FontFace> FindBoldFace(const FontFace& regular);
    void ListCandidates(std::u32string_view required);
    bool ChainCovers(char32_t codepoint) const;
    /// Logs the faces of the chain and what of `required` none of them draws; true when all is drawn.
    bool ReportCoverage(std::u32string_view required) const;
    void ReleaseCandidates();

    FT_LibraryRec_* library = nullptr;
    std::vector<std::unique_ptr<FontFace>> faces;
    std::vector<ChainEntry> chain;
    std::vector<Candidate> candidates; // every scalable font fontconfig listed, best first
    std::unordered_map<std::uint64_t, GlyphSource> resolved;
    bool usesFontconfig = false;
    bool discovered = false;
    bool discoveryCovered = false;
};

} // namespace swirl
