#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace swirl
{

class ResourceStore;

/// An opaque colour from 0xRRGGBB.
constexpr Color RgbColour(std::uint32_t rgb)
{
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

// The content of one level as written in data/levels/levelN.json: plain records, validated completely
// when read. Positions are in the level's own space (the world's origin is the spawn point, the course
// runs along +z); a "position" is the centre of an object's foot, so y = 0 stands it on the floor.

/// A slab of floor: its top is at y = 0, it runs from z to z + length and is width wide around x.
/// Where no floor is, the character falls.
struct FloorData
{
    float x = 0;
    float z = 0;
    float length = 10;
    float width = 6;
    std::optional<Color> color; // the level's floor colour when not given
};

/// A breakable wall: a box that the hole wears down and breaks into parts.
struct WallData
{
    Vector3 position;
    Vector3 size{4, 3, 0.5f};
    /// The Size level a hole needs to break it, 1 to 5.
    int strength = 1;
    /// How many parts it breaks into.
    int fragments = 20;
    Color color = RgbColour(0xF7A8B8);
    /// Seed of the break pattern; 0 derives one from the level and the wall's place in the list.
    std::uint64_t seed = 0;
};

/// A row of coins from `from` to `to`, both ends included (one coin at `from` when count is 1).
struct CoinLineData
{
    Vector3 from;
    Vector3 to;
    int count = 5;
};

/// A pad that throws the player into the air.
struct JumperData
{
    Vector3 position;
    float size = 2; // edge of the square pad
};

enum class TrapKind
{
    Spikes,  // a static bed of spikes
    Slider,  // a spiked block sliding back and forth along `travel`
    Spinner, // a bar turning about its post (Rotate)
};

/// Something that loses the level on touch.
struct TrapData
{
    TrapKind kind = TrapKind::Spikes;
    Vector3 position;
    /// Spikes: the bed; Slider: the block; Spinner: the bar (x is its length).
    Vector3 size{2, 0.6f, 2};
    /// Slider: the offset of the far end of its run.
    Vector3 travel{};
    /// Slider: seconds for one way.
    float duration = 1.5f;
    /// Slider: seconds before the first run (staggers neighbours).
    float delay = 0;
    /// Spinner: degrees per second about each axis.
    Vector3 eulerAngles{0, 90, 0};
    float speed = 1;
};

/// One more rival the level places, besides the three every level has.
struct BotData
{
    /// "DefaultEnemy", "FasterEnemy" or "GiantEnemy".
    std::string kind;
    Vector3 position;
};

/// A square patch of hexagonal tiles that crumble under whoever stands on them: each tile touched
/// decays, then sinks away (and rises back later when the field regenerates). A field laid over a gap
/// between floors is a bridge that must be crossed without stopping.
struct HexagonFieldData
{
    /// The centre of the field; the tiles' tops are at its height.
    Vector3 position;
    /// Tiles per row, and rows.
    int fieldSize = 6;
    /// Corner-to-corner width of a tile, its thickness, and the gap between tiles.
    float hexagonSize = 1.2f;
    float hexagonHeight = 0.5f;
    float hexagonPadding = 0.06f;
    Color baseColor = RgbColour(0x9AD1F5);
    Color outlineColor = RgbColour(0x3F6FB5);
    Color touchedColor = RgbColour(0xFF8A65);
    /// Seconds from the touch to the fall.
    float hexagonDecayTime = 0.6f;
    bool isRegenerating = false;
    /// Seconds a fallen tile stays away before rising back (regenerating fields only).
    float regenTime = 3;
};

enum class BladeKind
{
    Slide, // a blade sliding back and forth along `travel`
    Swing, // a blade on an arm swinging to and fro about `axis` (a pendulum)
};

/// A blade that cuts the sliceable props it passes through. Its edge runs along the blade's length.
struct BladeData
{
    BladeKind kind = BladeKind::Slide;
    /// Slide: where the blade's centre starts; Swing: the pivot the arm hangs from.
    Vector3 position;
    /// Thickness, length of the edge and depth of the blade.
    Vector3 size{0.12f, 2.0f, 1.2f};
    /// The blade's turn (degrees), applied before it moves; upright along y when zero.
    Vector3 eulerAngles{};
    /// Slide: the offset of the far end of its run.
    Vector3 travel{};
    /// Seconds for one run or one swing.
    float duration = 1.5f;
    /// Seconds before the first run or swing.
    float delay = 0;
    /// Swing: the axis the arm turns about, through the pivot.
    Vector3 axis{0, 0, 1};
    /// Swing: degrees to each side of hanging straight down.
    float angle = 60;
    /// Swing: from the pivot to the blade's centre.
    float length = 3;
    /// Whether touching the blade loses the level (a bare saw on a rail is harmless; a swinging axe is not).
    bool deadly = false;
};

enum class PropKind
{
    Crate,  // a loose box: runners shove it along
    Barrel, // a loose bulging cask standing upright
    Pillar, // a tall round column fixed to the floor
};

/// A prop standing on the course: solid (crates and barrels loose, pillars fixed), and cut by blades when
/// sliceable.
struct PropData
{
    PropKind kind = PropKind::Crate;
    Vector3 position;
    /// Width, height and depth (Barrel and Pillar: x is the diameter).
    Vector3 size{1, 1, 1};
    /// Degrees about the vertical.
    float yaw = 0;
    Color color = RgbColour(0xE0B07A);
    bool sliceable = true;
};

/// A platform floating over a gap: it bobs, holds still while someone stands on it, and flies away
/// once the last runner has stepped off, so it carries each runner across once.
struct HoverPlatformData
{
    /// The centre of its top; y = 0 is level with the floors.
    Vector3 position;
    /// Width, thickness and depth.
    Vector3 size{2, 0.4f, 2};
    /// How far it bobs up and down (half the travel) and the seconds of one bob.
    float bobHeight = 0.08f;
    float bobPeriod = 2.4f;
};

/// The finish line: crossing it wins.
struct FinishData
{
    float x = 0;
    float z = 60;
    float width = 6;
};

struct LevelData
{
    std::string name;
    Color floorColor = RgbColour(0xBFE3F2);
    Color edgeColor = RgbColour(0x8FBFD9);
    std::vector<FloorData> floors;
    std::vector<WallData> walls;
    std::vector<CoinLineData> coinLines;
    std::vector<JumperData> jumpers;
    std::vector<TrapData> traps;
    std::vector<BotData> bots;
    std::vector<HexagonFieldData> hexagonFields;
    std::vector<BladeData> blades;
    std::vector<PropData> props;
    std::vector<HoverPlatformData> hoverPlatforms;
    FinishData finish;
    /// The look the level is dressed in: one of LEVEL_THEMES.
    std::string theme = "meadow";
};

/// The names a level's "theme" may take.
inline constexpr std::string_view LEVEL_THEMES[] = {"meadow", "desert", "glacier", "volcano", "neon"};

std::string_view TrapKindName(TrapKind kind);
std::string_view BladeKindName(BladeKind kind);
std::string_view PropKindName(PropKind kind);

// The reader and checker of level files. Any fault raises DataError naming the file, the field path
// ("walls[2].strength") and the value; a syntax error names the line and column.
namespace LevelFiles
{
/// Data file (under the data folder) of level n: "levels/level<n>".
std::string FileOf(int level);
/// Resource path the parsed record is registered under: "Levels/Level<n>".
std::string DataPathOf(int level);

/// Parses and validates one level file's text; `file` names it in messages. `level` (from 1) feeds the
/// default break seeds.
LevelData Parse(std::string_view text, const std::string& file, int level = 1);

/// Reads levels 1 to count from the store's data folder, validated; a missing file is a fault too.
std::vector<LevelData> LoadAll(const ResourceStore& store, int count);
} // namespace LevelFiles

} // namespace swirl
