/*
 * Chooses the font faces for the game's text and tells callers which face and glyph draw a
 * character. Discovery either loads the font file named in the environment or ranks the installed
 * fonts as candidates, opens those that cover the required text and appends them to a chain.
 * Resolve walks that chain in order, may extend it from the unused candidates, and caches its
 * answers. Chain entries and answers refer to faces by index, which works because `faces` only
 * grows until destruction. Fontconfig and FreeType objects are freed by hand, in an order the
 * destructor keeps.
 */
#include "platform/text/FontLibrary.h"

#if __has_include(<fontconfig/fontconfig.h>)
#include <fontconfig/fontconfig.h>
// Without the fontconfig header the search is compiled out, and fonts can come only from files
// named by path.
#define SWIRL_HAS_FONTCONFIG 1
#endif
#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/core/Log.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace swirl
{
namespace
{
// The Chinese texts the game shows: the energy-empty warning, the retry buttons, the settings
// switches and the not-enough-money message.
constexpr std::u32string_view GAME_CHINESE = U"能量耗尽重来一次开关钱不够";

#ifdef SWIRL_HAS_FONTCONFIG
// Fallback faces opened on demand for characters outside the chain; a cap keeps a name typed in
// many scripts from opening every font on the machine.
constexpr std::size_t MAX_CHAIN = 8;

// fontconfig keeps process-wide state. The last library that used it calls FcFini, so that the
// leak checker of the sanitizer build sees every fontconfig allocation returned.
int fontconfigUsers = 0;

// Each success must be matched by one ReleaseFontconfig; a failure is not counted and needs no
// release.
bool AcquireFontconfig()
{
    if (!FcInit())
        return false;
    ++fontconfigUsers;
    return true;
}

void ReleaseFontconfig()
{
    if (fontconfigUsers > 0 && --fontconfigUsers == 0)
        FcFini();
}

bool SameFamily(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters from `b` as `a`
    // has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  // std::tolower is undefined for negative values,
                                                  // which bytes of a non-ASCII name can be where char
                                                  // is signed.
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}
#endif

std::string CodepointName(char32_t c)
{
    // Room for "U+", up to eight hex digits and the terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    std::string name = buffer;
    // Control characters are named by number alone, so they cannot disturb the log line; 0x41
    // becomes U+0041 'A'.
    if (c >= 0x20 && c != 0x7F)
    {
        name += " '";
        Utf8::Append(name, c);
        name += "'";
    }
    return name;
}

std::string DescribeFace(const FontFace& face)
{
    return Str('"', face.Family(), ' ', face.StyleName(), "\" (", face.Path(), " #", face.Index(), ')');
}

std::u32string Unique(std::u32string_view text)
{
    std::u32string out(text);
    // std::unique drops only neighbouring duplicates, so sorting comes first: "aba" becomes "ab".
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}
} // namespace

FontLibrary::FontLibrary()
{
    if (FT_Init_FreeType(&library))
    {
        // A null library marks the failure: AddFontFile and Discover then return false, the chain
        // stays empty and Resolve finds nothing.
        library = nullptr;
        Log::Error("Text: FreeType failed to start; every character will draw as a box");
    }
}

FontLibrary::~FontLibrary()
{
    // Order matters here. The character sets go back before fontconfig may shut down, and the
    // faces close before FreeType does, since FT_Done_FreeType frees any face still open and the
    // FontFace destructors would then free it again.
    ReleaseCandidates();
    faces.clear();
    if (library)
        FT_Done_FreeType(library);
#ifdef SWIRL_HAS_FONTCONFIG
    if (usesFontconfig)
        ReleaseFontconfig();
#endif
}

void FontLibrary::ReleaseCandidates()
{
#ifdef SWIRL_HAS_FONTCONFIG
    // A Candidate holds a raw reference with no destructor of its own, so clearing the vector
    // alone would leak the character sets.
    for (Candidate& c : candidates)
        if (c.charset)
            FcCharSetDestroy(c.charset);
#endif
    candidates.clear();
}

std::u32string FontLibrary::RequiredCharacters()
{
    std::u32string text;
    for (char32_t c = 0x20; c < 0x7F; ++c)
        text.push_back(c);
    text += GAME_CHINESE;
    return text;
}

const FontFace* FontLibrary::Primary() const
{
    return chain.empty() ? nullptr : faces[static_cast<std::size_t>(chain.front().regular)].get();
}

int FontLibrary::AddFace(std::unique_ptr<FontFace> face)
{
    // The index stays valid because faces are not removed or reordered, and a reference to a face
    // survives growth of the vector because each is held by pointer.
    faces.push_back(std::move(face));
    return static_cast<int>(faces.size()) - 1;
}

// `regular` must not be null. A null `bold` leaves the entry's bold index at -1, which Resolve
// reads as a request to embolden.
void FontLibrary::AppendToChain(std::unique_ptr<FontFace> regular, std::unique_ptr<FontFace> bold)
{
    ChainEntry entry;
    entry.regular = AddFace(std::move(regular));
    if (bold)
        entry.bold = AddFace(std::move(bold));
    chain.push_back(entry);
    // Answers cached as "missing" may now be found in the new face.
    resolved.clear();
}

// Asks the regular faces alone; a character found just in a bold face does not count as covered.
bool FontLibrary::ChainCovers(char32_t codepoint) const
{
    for (const ChainEntry& entry : chain)
        if (faces[static_cast<std::size_t>(entry.regular)]->GlyphIndex(codepoint) != 0)
            return true;
    return false;
}

// A regular face that fails to open leaves the chain as it was. A bold face that fails costs only
// a warning, and the call still succeeds.
bool FontLibrary::AddFontFile(const std::string& path, int index, const std::string& boldPath, int boldIndex)
{
    if (!library)
        return false;
    std::string error;
    auto regular = FontFace::Open(library, path, index, error);
    if (!regular)
    {
        Log::Error(Str("Text: ", error));
        return false;
    }
    std::unique_ptr<FontFace> bold;
    if (!boldPath.empty())
    {
        bold = FontFace::Open(library, boldPath, boldIndex, error);
        if (!bold)
            Log::Warning(
                Str("Text: ", error, "; bold text of ", regular->Family(), " is emboldened instead"));
    }
    AppendToChain(std::move(regular), std::move(bold));
    return true;
}

#ifdef SWIRL_HAS_FONTCONFIG
void FontLibrary::ListCandidates(std::u32string_view required)
{
    // Starting over also discards the `used` marks of an earlier list.
    ReleaseCandidates();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    // Simplified Chinese first: the game's Chinese texts are written in it, and a CJK face also
    // carries Latin, so one face usually draws everything with matching metrics.
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcCharSet* wanted = FcCharSetCreate();
    for (char32_t c : required)
        FcCharSetAddChar(wanted, c);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    // The pattern keeps its own reference to the set, so this one can go.
    FcCharSetDestroy(wanted);
    // Fontconfig expects both substitutions before a sort or match; they apply the user's
    // configuration and fill in the properties left unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // The FcFalse turns trimming off, so fonts that add no new characters stay listed. They are
    // still needed when a better-ranked file fails to open or lacks glyphs it claims.
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    if (!sorted)
        return;
    for (int i = 0; i < sorted->nfont; ++i)
    {
        FcPattern* font = sorted->fonts[i];
        FcChar8* file = nullptr;
        FcBool scalable = FcFalse;
        FcCharSet* charset = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch)
            continue;
        // A font that does not state whether it is scalable is kept, as FontFace::Open checks the
        // outlines itself.
        if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable)
            continue;
        Candidate candidate;
        candidate.path = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(font, FC_INDEX, 0, &candidate.index);
        // Defaults are set before each query because a property the font lacks leaves the variable
        // untouched.
        candidate.weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(font, FC_WEIGHT, 0, &candidate.weight);
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        candidate.upright = slant == FC_SLANT_ROMAN;
        // The set read above belongs to the font list, which is destroyed below, so the candidate
        // takes its own reference.
        candidate.charset = FcCharSetCopy(charset);
        candidates.push_back(std::move(candidate));
    }
    FcFontSetDestroy(sorted);
}

#endif

std::unique_ptr<FontFace> FontLibrary::OpenCandidate(std::size_t i)
{
    Candidate& candidate = candidates[i];
    // Marked before opening, so a file that fails is not tried again by a later pass or by
    // Resolve.
    candidate.used = true;
    std::string error;
    auto face = FontFace::Open(library, candidate.path, candidate.index, error);
    if (!face)
        Log::Debug(Str("Text: skipping ", error));
    return face;
}

// Asks fontconfig for the closest bold upright match and accepts it only if it is a real bold of
// the same family. Null means there is none, and the caller's chain entry then falls back to
// emboldening.
std::unique_ptr<FontFace> FontLibrary::FindBoldFace(const FontFace& regular)
{
#ifndef SWIRL_HAS_FONTCONFIG
    (void)regular;
    return nullptr;
#else
    if (!usesFontconfig)
        return nullptr;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(regular.Family().c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return nullptr;
    std::unique_ptr<FontFace> bold;
    bool sameFamily = false;
    FcChar8* family = nullptr;
    // A font may carry several family names, for instance in different languages, and one match is
    // enough.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        sameFamily = sameFamily || SameFamily(reinterpret_cast<const char*>(family), regular.Family());
    // A weight the font does not state stays 0 and so fails the bold test below.
    int weight = 0, index = 0;
    FcChar8* file = nullptr;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    if (sameFamily && weight >= FC_WEIGHT_DEMIBOLD &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
    {
        std::string path = reinterpret_cast<const char*>(file);
        // The same file and index would be the regular face itself, which brings no bold style.
        if (path != regular.Path() || index != regular.Index())
        {
            std::string error;
            bold = FontFace::Open(library, path, index, error);
        }
    }
    // `file` and `family` point into this pattern, so it is destroyed after their last use.
    FcPatternDestroy(match);
    return bold;
#endif
}

bool FontLibrary::DiscoverSystemFonts(std::u32string_view requiredText)
{
    if (discovered)
        return discoveryCovered;
    // Set before the search, so a failed one is not repeated, and a later call with a different
    // text gets the answer for the first.
    discovered = true;
    discoveryCovered = Discover(requiredText);
    return discoveryCovered;
}

bool FontLibrary::Discover(std::u32string_view requiredText)
{
    if (!library)
        return false;
    // With duplicates gone, the lists of missing characters derived from this one can be compared
    // by size.
    std::u32string required = Unique(requiredText);
    // A font shipped with the game (a browser has no system fonts) takes the place of the search.
    if (const char* bundled = std::getenv("SWIRL_FONT_FILE"); bundled && *bundled)
    {
        const char* bold = std::getenv("SWIRL_BOLD_FONT_FILE");
        // A named font that cannot be opened ends discovery; the installed fonts are not searched
        // in its place.
        if (!AddFontFile(bundled, 0, bold ? bold : ""))
            return false;
        return ReportCoverage(required);
    }
#ifndef SWIRL_HAS_FONTCONFIG
    Log::Error("Text: this build finds no system fonts and SWIRL_FONT_FILE names no font file; every "
               "character will draw as a box");
    return false;
#else
    if (!usesFontconfig)
    {
        if (!AcquireFontconfig())
        {
            Log::Error("Text: fontconfig could not load its configuration; no system font can be found");
            return false;
        }
        // Set only after a successful start, so the destructor gives back exactly the use taken
        // here.
        usesFontconfig = true;
    }
    ListCandidates(required);

    FcCharSet* wanted = FcCharSetCreate();
    for (char32_t c : required)
        FcCharSetAddChar(wanted, c);

    // Best case: one upright regular face draws everything, so every label has one set of metrics.
    bool single = false;
    // The first round takes upright faces lighter than demibold; the second admits italic and
    // heavy ones, so they are chosen only when nothing plainer will do.
    for (int strict = 1; strict >= 0 && !single; --strict)
        for (std::size_t i = 0; i < candidates.size() && !single; ++i)
        {
            const Candidate& c = candidates[i];
            if (c.used || (strict && (!c.upright || c.weight >= FC_WEIGHT_DEMIBOLD)))
                continue;
            // Comparing character sets is cheap next to opening a font file, so it filters first.
            if (!FcCharSetIsSubset(wanted, c.charset))
                continue;
            auto face = OpenCandidate(i);
            // fontconfig's charset is a claim; FreeType's character map is what draws.
            if (face && face->Missing(required).empty())
            {
                // The bold search reads the regular face, so it has to run before the face is
                // moved into the chain.
                auto bold = FindBoldFace(*face);
                AppendToChain(std::move(face), std::move(bold));
                single = true;
            }
        }

    // Checked against the whole chain, which may already hold faces from AddFontFile. After a
    // single face has covered everything this stays empty and the loop below does nothing.
    std::u32string missing;
    for (char32_t c : required)
        if (!ChainCovers(c))
            missing.push_back(c);

    // Otherwise a chain: each next face is the best-ranked one that draws something still missing.
    for (int strict = 1; strict >= 0 && !missing.empty(); --strict)
        for (std::size_t i = 0; i < candidates.size() && !missing.empty(); ++i)
        {
            const Candidate& c = candidates[i];
            if (c.used || (strict && (!c.upright || c.weight >= FC_WEIGHT_DEMIBOLD)))
                continue;
            bool useful = std::any_of(missing.begin(), missing.end(),
                                      [&](char32_t m) { return FcCharSetHasChar(c.charset, m); });
            if (!useful)
                continue;
            auto face = OpenCandidate(i);
            if (!face)
                continue;
            std::u32string stillMissing = face->Missing(missing);
            // Missing returns a subset of the list it is given, so equal sizes mean the face drew
            // nothing new. If two characters are missing and the face has one, the size falls from
            // 2 to 1 and it joins.
            if (stillMissing.size() == missing.size())
                continue;
            missing = std::move(stillMissing);
            auto bold = FindBoldFace(*face);
            AppendToChain(std::move(face), std::move(bold));
        }
    FcCharSetDestroy(wanted);

    if (chain.empty())
    {
        Log::Error("Text: fontconfig found no scalable font; every character will draw as a box "
                   "(install fonts-noto-cjk)");
        return false;
    }
    return ReportCoverage(required);
#endif
}

// Rechecks every required character through FreeType's character maps, so the result reflects what
// the chain can draw and not what fontconfig claimed.
bool FontLibrary::ReportCoverage(std::u32string_view required) const
{
    std::u32string missing;
    for (char32_t c : required)
        if (!ChainCovers(c))
            missing.push_back(c);
    std::string faceList;
    for (const ChainEntry& entry : chain)
    {
        if (!faceList.empty())
            faceList += ", then ";
        faceList += DescribeFace(*faces[static_cast<std::size_t>(entry.regular)]);
        faceList += entry.bold >= 0
                        ? Str(" with bold ", DescribeFace(*faces[static_cast<std::size_t>(entry.bold)]))
                        : std::string(" with emboldened bold");
    }
    if (missing.empty())
    {
        Log::Info(Str("Text: drawing with ", faceList, "; Latin and the Chinese texts are covered"));
        return true;
    }
    std::string names;
    for (char32_t c : missing)
        names += (names.empty() ? "" : ", ") + CodepointName(c);
    Log::Warning(Str("Text: drawing with ", faceList, "; no installed font has ", names,
                     ", which will draw as boxes (install fonts-noto-cjk)"));
    return false;
}

// The first chain face with the character wins, even if a later one has a real bold for it. The
// search beyond the chain skips control characters and stops once the chain has MAX_CHAIN faces.
GlyphSource FontLibrary::Resolve(char32_t codepoint, bool bold)
{
    // Code points fit in the low 32 bits and bit 32 holds the style, so bold U+0041 has the key
    // 0x100000041 and the two styles are cached apart.
    std::uint64_t key = static_cast<std::uint64_t>(codepoint) | (bold ? (1ull << 32) : 0);
    if (auto found = resolved.find(key); found != resolved.end())
        return found->second;

    GlyphSource source;
    for (const ChainEntry& entry : chain)
    {
        unsigned glyph = faces[static_cast<std::size_t>(entry.regular)]->GlyphIndex(codepoint);
        if (glyph == 0)
            continue;
        // A bold face can lack characters its regular face has; those fall through to the regular
        // glyph, emboldened unless that face is already bold.
        if (bold && entry.bold >= 0)
            if (unsigned heavy = faces[static_cast<std::size_t>(entry.bold)]->GlyphIndex(codepoint))
            {
                source = {entry.bold, heavy, false};
                break;
            }
        source = {entry.regular, glyph, bold && !faces[static_cast<std::size_t>(entry.regular)]->IsBold()};
        break;
    }

#ifdef SWIRL_HAS_FONTCONFIG
    // Not in the chain: one more look among every installed font before it becomes a box.
    if (!source.Found() && codepoint >= 0x20 && chain.size() < MAX_CHAIN)
        for (std::size_t i = 0; i < candidates.size(); ++i)
        {
            if (candidates[i].used || !FcCharSetHasChar(candidates[i].charset, codepoint))
                continue;
            auto face = OpenCandidate(i);
            // The claim did not hold, so the opened face is dropped and the next candidate is
            // tried.
            if (!face || face->GlyphIndex(codepoint) == 0)
                continue;
            Log::Info(Str("Text: ", DescribeFace(*face), " joins the fallback fonts for ",
                          CodepointName(codepoint)));
            auto heavy = FindBoldFace(*face);
            AppendToChain(std::move(face), std::move(heavy));
            // The new face is now in the chain and has this character, so the second call finds it
            // there, caches the answer and goes no deeper.
            return Resolve(codepoint, bold);
        }
#endif

    // Misses are cached too, which spares a repeated search for each draw; AppendToChain clears
    // them when a new face might help.
    resolved.emplace(key, source);
    return source;
}

// Gives, for example, "A Regular [A Bold], B Regular [emboldened]", and an empty string when the
// chain is empty.
std::string FontLibrary::Describe() const
{
    std::string out;
    for (const ChainEntry& entry : chain)
    {
        const FontFace& regular = *faces[static_cast<std::size_t>(entry.regular)];
        if (!out.empty())
            out += ", ";
        out += Str(regular.Family(), ' ', regular.StyleName(), " [");
        if (entry.bold >= 0)
        {
            const FontFace& bold = *faces[static_cast<std::size_t>(entry.bold)];
            out += Str(bold.Family(), ' ', bold.StyleName());
        }
        else
            out += "emboldened";
        out += ']';
    }
    return out;
}

} // namespace swirl
