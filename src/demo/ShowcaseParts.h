#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace swirl
{

class Mesh;
class MeshRenderer;
class ParticleSystem;
class Scene;
class SpriteRenderer;
class Texture;
class Transform;

} // namespace swirl

// The pieces the proof scene and the renderer's showcase are both built from: flat-coloured materials,
// meshes placed as objects, and small textures painted texel by texel at start-up.
namespace swirl::showcase
{

/// A material of the given shader in one colour.
std::shared_ptr<Material> Paint(const char* name, Color base, ShaderKind kind = ShaderKind::Toon);

/// A material in one colour whose shaded side, for a toon material, is `dim`.
std::shared_ptr<Material> Paint(const char* name, Color base, Color dim, ShaderKind kind = ShaderKind::Toon);

/// A new object under `parent` (the scene's top level when null) that draws `mesh` in `material`,
/// placed, scaled and turned in its parent's space.
MeshRenderer& Part(Scene& scene, const char* name, Transform* parent, std::shared_ptr<Mesh> mesh,
                   std::shared_ptr<Material> material, Vector3 position, Vector3 scale = {1, 1, 1},
                   Vector3 euler = {});

/// A progress ring facing the camera, `size` across, placed in its parent's space: `arc` degrees of it
/// filled in `color` (its material's "_Arc2"), the rest white at `backAlpha`.
SpriteRenderer& ProgressRing(Scene& scene, Transform* parent, Vector3 position, Color color, float arc,
                             float backAlpha, float size);

/// Golden sparkles thrown up in a cone, placed in their parent's space; the caller sets how many, how fast
/// and how far.
ParticleSystem& Sparkles(Scene& scene, Transform* parent, Vector3 position);

/// A colour texture of width x height whose texels `paint` fills, given x, y (rows from the bottom) and
/// the texel's four bytes (red, green, blue, alpha).
std::shared_ptr<Texture> PaintTexture(int width, int height,
                                      const std::function<void(int x, int y, std::uint8_t* rgba)>& paint);

} // namespace swirl::showcase
