#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/SurfacePattern.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace swirl
{

class ResourceStore;

/// The shapes that line a course's edges, one kind per theme.
enum class SceneryKind
{
    Tree,     // a trunk under a round crown
    Rock,     // a squat boulder
    Cactus,   // a ribbed column with two arms
    IceSpike, // a cluster of tall, sharp cones
    LavaRock, // a dark, cracked crag
    Building, // a tower block with lit windows
};

/// Marks painted over a theme's ground or scenery (lava cracks, lit windows).
struct ThemePattern
{
    SurfacePattern kind = SurfacePattern::None;
    Color color = Color::White();
    /// Marks per metre.
    float scale = 1;
    /// How much of its cell a mark covers, 0 to 1.
    float size = 0.5f;
    /// How little the shaded side darkens the marks, 0 to 1.
    float glow = 0;
};

/// What stands along the course's edges: pieces spaced along each side of every floor, beyond its rim.
struct SceneryData
{
    SceneryKind kind = SceneryKind::Tree;
    /// The piece's main colour and its second one (a tree's crown, a cactus's flowers, a tower's roof).
    Color color = Color::White();
    Color accent = Color::White();
    /// Metres between neighbouring pieces along one side.
    float spacing = 5;
    /// Metres from the floor's rim to the nearest piece.
    float offset = 2;
    /// Pieces are drawn between these sizes (1: the kind's own size).
    float minScale = 0.8f;
    float maxScale = 1.3f;
    std::optional<ThemePattern> pattern;
};

/// One visual theme: the sky, the lighting, the floor and its trim, the land far below the course, the
/// walls' colour for each strength, and the scenery along the edges.
struct ThemeData
{
    std::string name;
    /// The sky's gradient: the colour overhead and the one at the horizon (the haze colour too).
    Color skyTop = Color::White();
    Color skyHorizon = Color::White();
    /// Towards the light, and the tints of the sides turned to it and away from it.
    Vector3 lightDirection{-0.35f, 0.85f, -0.4f};
    Color lightColor = Color::White();
    Color ambientColor = Color::White();
    /// Metres from the camera where the haze begins and where it hides everything.
    float fogStart = 40;
    float fogEnd = 140;
    Color floorColor = Color::White();
    Color edgeColor = Color::White();
    /// The land the course floats over.
    Color groundColor = Color::White();
    std::optional<ThemePattern> groundPattern;
    /// Wall colour of strength 1 to 5 (index strength - 1).
    std::array<Color, 5> wallColors{};
    SceneryData scenery;

    /// The wall colour of a strength (clamped to 1..5).
    Color WallColor(int strength) const;
};

// The reader of the themes file, data/settings/Themes.json: one object per theme, named by the theme.
// Every theme is complete (each field given); a fault raises DataError naming the file, the field path
// ("desert.wallColors") and the value.
namespace ThemeFiles
{
/// The themes a level may name, in the order of the game's courses; the first is a level's default.
inline constexpr std::array<std::string_view, 5> NAMES{"meadow", "desert", "glacier", "volcano", "neon"};
inline constexpr std::string_view DEFAULT_THEME = NAMES[0];
/// Data file under the data folder, and the resource path the parsed themes are registered under.
inline constexpr std::string_view FILE = "settings/Themes";
inline constexpr std::string_view DATA_PATH = "Settings/Themes";

/// Whether a level may name this theme.
bool IsName(std::string_view name);
/// "\"meadow\", \"desert\", ... or \"neon\"", for messages.
std::string NameList();

/// Parses and validates the themes file's text; `file` names it in messages. Every name of NAMES is
/// there, in that order.
std::vector<ThemeData> Parse(std::string_view text, const std::string& file);
/// Reads the themes from the store's data folder and registers them under DATA_PATH.
std::shared_ptr<const std::vector<ThemeData>> Load(ResourceStore& store);
/// The theme of that name from a parsed list; the default theme for a name not in it.
const ThemeData& Find(const std::vector<ThemeData>& themes, std::string_view name);
} // namespace ThemeFiles

} // namespace swirl
