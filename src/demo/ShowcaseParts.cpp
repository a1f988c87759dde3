#include "demo/ShowcaseParts.h"

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace swirl::showcase
{

std::shared_ptr<Material> Paint(const char* name, Color base, ShaderKind kind)
{
    auto m = std::make_shared<Material>(name, kind);
    m->SetMainColor(base);
    return m;
}

std::shared_ptr<Material> Paint(const char* name, Color base, Color dim, ShaderKind kind)
{
    auto m = Paint(name, base, kind);
    if (kind == ShaderKind::Toon)
        m->SetColor("_ColorDim", dim);
    return m;
}

MeshRenderer& Part(Scene& scene, const char* name, Transform* parent, std::shared_ptr<Mesh> mesh,
                   std::shared_ptr<Material> material, Vector3 position, Vector3 scale, Vector3 euler)
{
    GameObject& go = scene.CreateGameObject(name, parent);
    go.GetTransform().SetLocalPosition(position);
    go.GetTransform().SetLocalScale(scale);
    go.GetTransform().SetLocalEulerAngles(euler);
    auto& r = go.AddComponent<MeshRenderer>();
    r.SetMesh(std::move(mesh));
    r.SetSharedMaterial(std::move(material));
    return r;
}

std::shared_ptr<Texture> PaintTexture(int width, int height,
                                      const std::function<void(int x, int y, std::uint8_t* rgba)>& paint)
{
    auto t = std::make_shared<Texture>(width, height);
    auto& px = t->Pixels();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            paint(x, y, &px[static_cast<std::size_t>(y * width + x) * 4]);
    t->MarkChanged();
    return t;
}

} // namespace swirl::showcase
