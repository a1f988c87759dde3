#pragma once

#include "platform/render/Material.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>

namespace swirl
{

class Mesh;

// Which kind of renderer it is: the scene renderer gathers each kind its own way.
enum class RendererKind : std::uint8_t
{
    Mesh,
    Sprite,
    Text,
    Trail,
};

// Draws a mesh with a material at its object's transform. GetSharedMaterial() is the material as assigned;
// GetMaterial() gives this renderer its own copy on first use and returns it from then on.
class Renderer : public Component
{
public:
    explicit Renderer(RendererKind k = RendererKind::Mesh) : Component(ComponentRole::Renderer), kind(k) {}
    const char* TypeName() const override { return "Renderer"; }
    RendererKind Kind() const { return kind; }

    const std::shared_ptr<Material>& GetSharedMaterial() const { return sharedMaterial; }
    void SetSharedMaterial(std::shared_ptr<Material> material)
    {
        sharedMaterial = std::move(material);
        ownsInstance = false;
    }
    /// This renderer's own material instance (made from the shared one on first call).
    Material& GetMaterial();
    bool HasMaterialInstance() const { return ownsInstance; }

    /// The second material, as assigned: when set, its main colour draws this shape's outline instead of
    /// the first material's "_OutlineColor", so the rim of a shape can be coloured on its own.
    const std::shared_ptr<Material>& GetSharedOutlineMaterial() const { return sharedOutlineMaterial; }
    void SetSharedOutlineMaterial(std::shared_ptr<Material> material)
    {
        sharedOutlineMaterial = std::move(material);
        ownsOutlineInstance = false;
    }
    /// This renderer's own copy of the second material (made from the shared one on first call).
    Material& GetOutlineMaterial();

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<Mesh> value) { mesh = std::move(value); }

    bool IsEnabled() const override { return enabled; }
    void SetEnabled(bool value) { enabled = value; }
    /// Draws an outline in "_OutlineColor" around the shape (toon materials).
    bool castsOutline = true;
    /// The outline stays behind surfaces that touch this shape: pieces of a broken wall still lying as
    /// they were cut show no seams where they meet, and the wall still reads as one block until its
    /// pieces come apart. Their outline shows as usual against anything further away.
    bool tuckOutline = false;
    /// Leaves a soft round shadow on the ground under the object (characters).
    bool castsBlobShadow = false;

private:
    RendererKind kind;
    std::shared_ptr<Material> sharedMaterial;
    std::shared_ptr<Material> sharedOutlineMaterial;
    std::shared_ptr<Mesh> mesh;
    bool ownsInstance = false;
    bool ownsOutlineInstance = false;
    bool enabled = true;
};

// Draws its mesh with toon shading (or flat colour for Unlit materials). The material's properties used:
// "_BaseColor" on the lit side, "_ColorDim" on the shaded side (a darker, cooler base when unset),
// "_ColorDimCurve" (0..1, how far round the shape the shade reaches; 0.45 when unset), "_OutlineColor"
// (a dark base when unset) and "_OutlineWidth" in pixels (2.5 when unset).
class MeshRenderer : public Renderer
{
public:
    const char* TypeName() const override { return "MeshRenderer"; }
};

// The renderer of a character's skinned body: the skin-colour helpers and the animator work on it.
// Characters here are rigid parts moved by their transforms, so it draws like a MeshRenderer.
class SkinnedMeshRenderer : public MeshRenderer
{
public:
    const char* TypeName() const override { return "SkinnedMeshRenderer"; }
};

} // namespace swirl
