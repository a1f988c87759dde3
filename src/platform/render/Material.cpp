/*
 * Keeps a material's colours and floats in maps looked up by property name. Setters add or
 * overwrite an entry and raise the version even when the value is unchanged, while getters return
 * the fallback without adding an entry.
 */
#include "platform/render/Material.h"

namespace swirl
{

Material::Material(std::string materialName, ShaderKind kind) : name(std::move(materialName)), shader(kind)
{
    // Written straight into the map rather than through SetColor, so a new material stays at
    // version 1.
    colors["_BaseColor"] = Color::White();
}

std::shared_ptr<Material> Material::Clone() const
{
    // The copy counts its versions from 1 again, so the two numbers can't be compared with each
    // other.
    auto copy = std::make_shared<Material>(name + " (Instance)", shader);
    copy->colors = colors;
    copy->floats = floats;
    return copy;
}

void Material::SetColor(std::string_view property, Color value)
{
    auto it = colors.find(property);
    if (it == colors.end())
        colors.emplace(std::string(property), value);
    else
        it->second = value;
    ++version;
}

Color Material::GetColor(std::string_view property, Color fallback) const
{
    auto it = colors.find(property);
    return it == colors.end() ? fallback : it->second;
}

bool Material::HasColor(std::string_view property) const
{
    return colors.find(property) != colors.end();
}

void Material::SetFloat(std::string_view property, float value)
{
    auto it = floats.find(property);
    if (it == floats.end())
        floats.emplace(std::string(property), value);
    else
        it->second = value;
    ++version;
}

float Material::GetFloat(std::string_view property, float fallback) const
{
    auto it = floats.find(property);
    return it == floats.end() ? fallback : it->second;
}

bool Material::HasFloat(std::string_view property) const
{
    return floats.find(property) != floats.end();
}

} // namespace swirl
