#pragma once

#include "platform/core/Object.h"
#include "platform/math/Color.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace swirl
{

// How a material is drawn; the renderer picks its program by this.
enum class ShaderKind
{
    Toon,     // cartoon shading: base colour lit, dim colour shaded, outline
    Unlit,    // flat colour (effects, footprints)
    Sprite,   // world-space sprite with alpha
    Particle, // additive or alpha billboards
    Ring,     // progress ring: arc "_Arc2" in degrees
    Sky,      // background gradient
};

// Named colour and float properties ("_BaseColor", "_ColorDim", "_OutlineColor", "_TextureImpact", "_Arc2").
// Materials are shared by default; a renderer's own instance (Renderer::GetMaterial) is a copy, so
// recolouring one character never recolours another.
class Material : public Object
{
public:
    explicit Material(std::string name = "Material", ShaderKind shader = ShaderKind::Toon);
    /// A copy with its own property values.
    std::shared_ptr<Material> Clone() const;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    ShaderKind Shader() const { return shader; }
    void SetShader(ShaderKind kind) { shader = kind; }

    void SetColor(std::string_view property, Color value);
    /// The colour property, or `fallback` when it was never set.
    Color GetColor(std::string_view property, Color fallback = Color::White()) const;
    bool HasColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    bool HasFloat(std::string_view property) const;

    /// "_BaseColor", the colour most code means by "the material's colour".
    Color GetMainColor() const { return GetColor("_BaseColor"); }
    void SetMainColor(Color c) { SetColor("_BaseColor", c); }

    const std::map<std::string, Color, std::less<>>& Colors() const { return colors; }
    const std::map<std::string, float, std::less<>>& Floats() const { return floats; }
    /// Moves on with every property change (renderers re-upload on change).
    std::uint32_t Version() const { return version; }

private:
    std::string name;
    ShaderKind shader;
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, float, std::less<>> floats;
    std::uint32_t version = 1;
};

} // namespace swirl
