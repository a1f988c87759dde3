#pragma once

#include "content/data/LevelData.h"
#include "content/data/ThemeData.h"

#include <functional>
#include <memory>
#include <string>

namespace swirl
{

class GameObject;
class Material;
class ResourceStore;

/// Called on every intact wall right after the level builds it: the game adds its wall behaviour here.
using WallDecorator = std::function<void(GameObject& wall, const WallData& data)>;

// Turns level records into the level templates "Prefabs/Levels/Level<n>". A built level is one root
// object with children "Floors", "Walls", "Coins", "Jumpers", "Traps", "FinishLine" and "Bots", and
// "HexagonFields", "Props" and "Blades" in a level that has any:
// - floors: solid slabs on the "Ground" layer, top at y = 0, with a darker trim along their edges;
// - walls: a box with a BoxCollider, a frozen RigidBody and a DemolitionComponent, tagged "Wall" on the
//   "Wall" layer, then handed to the wall decorator;
// - coins: spinning discs with a trigger, tagged "Coin"; jumpers: trigger pads tagged "Jumper" with a
//   burst of sparks as their first particle system; traps: solid objects tagged "Trap" (spike beds,
//   sliding blocks on yoyo tweens, bars turning with Rotate); the finish line: a trigger tagged
//   "FinishLine" under a checkered arch; hexagon fields: a HexagonField each ("HexagonField<i>"), which
//   lays out its crumbling tiles ("Prefabs/Hexagon") under itself when it starts; props: frozen solid
//   crates, barrels and pillars, with a Sliceable when the level marks them so; blades: kinematic triggers
//   with a Slicer, sliding on yoyo tweens or swinging on an arm from a pivot; bots: empty markers, each
//   named after its kind and tagged "EnemySpawn", where the session places one more rival.
// The level's theme colours its floors, trims and walls (one colour per strength) where the level file
// gives none, puts its sky, haze and light on the root (a LevelAtmosphere) and lays its land and scenery
// under "Scenery". Traps and blades wear the hazard look whatever the theme.
// Materials are shared per colour across every level, so equal colours batch.
class LevelBuilder
{
public:
    /// "Prefabs/Levels/Level<n>".
    static std::string TemplatePathOf(int level);

    /// Reads and validates the themes and levels 1 to count from the store's data folder and registers
    /// each level as a template (and its record as data under LevelFiles::DataPathOf). A fault raises
    /// DataError. Every intact wall of those levels is handed to `decorate` (when given) right after it
    /// is built.
    static void RegisterLevels(ResourceStore& store, int count, WallDecorator decorate = {});
    /// Registers one level's template under TemplatePathOf(number), in its theme out of `themes`.
    static void Register(ResourceStore& store, int number, std::shared_ptr<LevelData> level,
                         std::shared_ptr<const std::vector<ThemeData>> themes, WallDecorator decorate = {});

    /// Builds the level's content under root in the theme, handing each intact wall to `decorate`.
    static void Build(GameObject& root, const LevelData& level, const ThemeData& theme,
                      const WallDecorator& decorate = {});

    /// The shared toon material of a colour (lit base, shaded and outline tones derived from it).
    static std::shared_ptr<Material> MaterialFor(Color color);
    /// The shared toon material of a colour with marks painted over it.
    static std::shared_ptr<Material> PatternedMaterialFor(Color color, const ThemePattern& pattern);
};

} // namespace swirl
