#pragma once

#include "platform/math/Color.h"
#include "platform/render/SurfacePattern.h"

#include <string>
#include <string_view>
#include <vector>

namespace swirl
{

class ResourceStore;

// How one skin looks: the character's body colours and the marks painted over them.
struct SkinRecipe
{
    std::string look;
    Color base;
    Color dim;
    Color outline;
    SurfacePattern pattern = SurfacePattern::None;
    /// Alpha: how strongly the marks show.
    Color patternColor = Color::White();
    float patternScale = 4;
    float patternSize = 0.5f;
    float patternGlow = 0;
    /// How far round the body the shade reaches (the toon default is 0.45).
    float shadeReach = 0.45f;
};

/// The hat looks, in catalogue order: "cap" (the free basic hat), "tophat", "crown", "horns", "halo",
/// "propeller", "beanie", "cowboy", "chef", "viking", "party", "wizard".
const std::vector<std::string>& HatLooks();
/// The skin looks, in catalogue order: "basic" (the free basic skin, the character's own colours),
/// "ocean", "lava", "forest", "candy", "zebra", "tiger", "galaxy", "gold", "ghost", "camo", "rainbow".
const std::vector<std::string>& SkinLooks();
/// The recipe of every skin, in SkinLooks() order.
const std::vector<SkinRecipe>& SkinRecipes();

/// Registers every cosmetic item's look:
/// - "Prefabs/Items/Hats/<look>": the hat's model, built to sit on a character's "HatPlace" anchor;
/// - "Prefabs/Items/Skins/<look>": an object whose child "Body" holds a SkinnedMeshRenderer (no mesh)
///   whose shared material is the skin, the same material as data "Materials/Skins/<look>";
/// - sprites "Canvas/Items/Hats/<look>", "Canvas/Items/Skins/<look>", "Canvas/Shop/Locked" and
///   "Canvas/Shop/Rewarded" (painted into the shared sprite atlas once per process).
/// Calling it again (or after the store was cleared) registers the same objects again.
void RegisterItemLooks(ResourceStore& store);

} // namespace swirl
