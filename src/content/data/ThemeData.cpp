/*
 * Turns the text of the themes file into checked ThemeData records and looks them up by name.
 * Parse hands each theme's object to ReadTheme, which passes the nested objects on to ReadScenery
 * and ReadPattern. Each level reads its fields from its own DataReader and calls Finish last, once
 * every field it knows has been asked for. Load publishes the parsed list in the store, and Find
 * picks from such a list.
 */
#include "content/data/ThemeData.h"

#include "content/data/DataReader.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceStore.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

namespace swirl
{

namespace
{
// Haze closer than a few metres would hide the runner itself; past the camera's far plane it never shows.
constexpr float MIN_FOG = 1.0f;
constexpr float MAX_FOG = 300.0f;
// Scenery closer than this to the rim would brush a runner's shoulder; further than this is lost in haze.
constexpr float MIN_OFFSET = 0.5f;
constexpr float MAX_OFFSET = 60.0f;
// Pieces closer together than a metre stop reading as separate things and cost draws for nothing.
constexpr float MIN_SPACING = 1.0f;
constexpr float MAX_SPACING = 100.0f;

// A missing object gives nullopt, which means no marks, so SurfacePattern::None has no word among
// the choices.
std::optional<ThemePattern> ReadPattern(DataReader& parent, const std::string& field)
{
    std::optional<DataReader> in = parent.Object(field);
    if (!in)
        return std::nullopt;
    ThemePattern p;
    p.kind = ReadChoice<SurfacePattern>(*in, "kind", "pattern",
                                        {{"Stripes", SurfacePattern::Stripes},
                                         {"Dots", SurfacePattern::Dots},
                                         {"Spots", SurfacePattern::Spots},
                                         {"Cracks", SurfacePattern::Cracks},
                                         {"Sparkles", SurfacePattern::Sparkles}});
    in->Require("color");
    in->Colour("color", p.color);
    // The renderer packs the scale into a byte of eighths: 31 marks a metre at most.
    in->Float("scale", p.scale, 0.05f, 31.0f);
    in->Float("size", p.size, 0.0f, 1.0f);
    in->Float("glow", p.glow, 0.0f, 1.0f);
    in->Finish();
    return p;
}

// Require comes first so that a colour left out is a fault instead of silently staying at the
// record's white default.
void RequireColour(DataReader& in, const char* field, Color& out)
{
    in.Require(field);
    in.Colour(field, out);
}

SceneryData ReadScenery(DataReader& in)
{
    SceneryData s;
    s.kind = ReadChoice<SceneryKind>(in, "kind", "scenery kind",
                                     {{"Tree", SceneryKind::Tree},
                                      {"Rock", SceneryKind::Rock},
                                      {"Cactus", SceneryKind::Cactus},
                                      {"IceSpike", SceneryKind::IceSpike},
                                      {"LavaRock", SceneryKind::LavaRock},
                                      {"Building", SceneryKind::Building}});
    RequireColour(in, "color", s.color);
    RequireColour(in, "accent", s.accent);
    in.Require("spacing");
    in.Float("spacing", s.spacing, MIN_SPACING, MAX_SPACING);
    in.Require("offset");
    in.Float("offset", s.offset, MIN_OFFSET, MAX_OFFSET);
    in.Float("minScale", s.minScale, 0.1f, 10.0f);
    in.Float("maxScale", s.maxScale, 0.1f, 10.0f);
    // The ranges check each scale alone: minScale 2 with maxScale 1.5 passes both yet is refused
    // here. Equal values are allowed and give pieces of one size.
    if (s.maxScale < s.minScale)
        in.Fail("maxScale", "smaller than minScale");
    s.pattern = ReadPattern(in, "pattern");
    in.Finish();
    return s;
}

ThemeData ReadTheme(DataReader& in, std::string name)
{
    ThemeData t;
    t.name = std::move(name);
    RequireColour(in, "skyTop", t.skyTop);
    RequireColour(in, "skyHorizon", t.skyHorizon);
    in.Require("lightDirection");
    in.Vec3("lightDirection", t.lightDirection, -1.0f, 1.0f);
    // The cartoon shading needs a light above the horizon: from below, every floor would sit in shade.
    if (t.lightDirection.y < 0.1f)
        in.Fail("lightDirection", "the light must shine from above (y at least 0.1)");
    RequireColour(in, "lightColor", t.lightColor);
    RequireColour(in, "ambientColor", t.ambientColor);
    in.Require("fogStart");
    in.Float("fogStart", t.fogStart, MIN_FOG, MAX_FOG);
    in.Require("fogEnd");
    in.Float("fogEnd", t.fogEnd, MIN_FOG, MAX_FOG);
    // Equal distances are refused too, since the haze needs some depth to build up in. A fogStart
    // of 300 can therefore never pass, because fogEnd stops at the same limit.
    if (t.fogEnd <= t.fogStart)
        in.Fail("fogEnd", "the haze must end further away than it starts (fogStart)");
    RequireColour(in, "floorColor", t.floorColor);
    RequireColour(in, "edgeColor", t.edgeColor);
    RequireColour(in, "groundColor", t.groundColor);
    t.groundPattern = ReadPattern(in, "groundPattern");
    in.Require("wallColors");
    std::vector<Color> walls;
    in.ColourList("wallColors", walls);
    // This must come before the copy, which writes as many colours as the file lists into an array
    // of five; a sixth would land past its end.
    if (walls.size() != t.wallColors.size())
        in.Fail("wallColors", "needs one colour for each wall strength, 1 to 5");
    std::copy(walls.begin(), walls.end(), t.wallColors.begin());
    in.Require("scenery");
    std::optional<DataReader> scenery = in.Object("scenery");
    // The optional is dereferenced unchecked because the Require above has already ruled out a
    // missing object.
    t.scenery = ReadScenery(*scenery);
    in.Finish();
    return t;
}
} // namespace

Color ThemeData::WallColor(int strength) const
{
    // Strength 0 is clamped to 1 and takes index 0; strength 9 is clamped to 5 and takes index 4.
    return wallColors[static_cast<std::size_t>(std::clamp(strength, 1, 5) - 1)];
}

namespace ThemeFiles
{

// The match is exact, capitals included: "Meadow" is not a name.
bool IsName(std::string_view name)
{
    return std::find(NAMES.begin(), NAMES.end(), name) != NAMES.end();
}

std::string NameList()
{
    std::string list;
    for (std::size_t i = 0; i < NAMES.size(); ++i)
        list += Str(i == 0 ? "" : i + 1 == NAMES.size() ? " or " : ", ", "\"", NAMES[i], "\"");
    return list;
}

std::vector<ThemeData> Parse(std::string_view text, const std::string& file)
{
    DataReader in(file, text);
    std::vector<ThemeData> themes;
    // Walking NAMES, not the file, fixes the order of the result however the file orders its
    // objects.
    for (std::string_view name : NAMES)
    {
        std::string key(name);
        in.Require(key);
        std::optional<DataReader> theme = in.Object(key);
        themes.push_back(ReadTheme(*theme, key));
    }
    // A theme no level can name is a typo of one that can.
    in.Finish();
    return themes;
}

std::shared_ptr<const std::vector<ThemeData>> Load(ResourceStore& store)
{
    std::string shown;
    std::string text = DataReader::ReadFile(store, FILE, shown);
    auto themes = std::make_shared<std::vector<ThemeData>>(Parse(text, shown));
    // Registering follows Parse, so a faulty file registers nothing. The store and the caller are
    // handed the same list.
    store.RegisterData(std::string(DATA_PATH), themes);
    return themes;
}

// The result normally refers into the given list, so it is valid only while that list lives
// unchanged. A list from Parse always holds the default theme; the static fallback serves others,
// such as an empty one.
const ThemeData& Find(const std::vector<ThemeData>& themes, std::string_view name)
{
    for (const ThemeData& t : themes)
        if (t.name == name)
            return t;
    for (const ThemeData& t : themes)
        if (t.name == DEFAULT_THEME)
            return t;
    static const ThemeData fallback;
    return fallback;
}

} // namespace ThemeFiles

} // namespace swirl
