/*
 * Builds ready-made scene pieces in code. The object builders create a game object under the given
 * parent, place it in local space, add the component that draws it and return that component for
 * further setup. Materials come from the short Paint overload, which the longer one and the ring
 * build on. PaintTexture stands apart and fills pixel memory through a callback.
 */
#include "demo/ShowcaseParts.h"

#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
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
    // Other shader kinds ignore `dim`.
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

SpriteRenderer& ProgressRing(Scene& scene, Transform* parent, Vector3 position, Color color, float arc,
                             float backAlpha, float size)
{
    GameObject& ring = scene.CreateGameObject("Ring", parent);
    ring.GetTransform().SetLocalPosition(position);
    auto& sprite = ring.AddComponent<SpriteRenderer>();
    // A new material for this ring, so changing its arc later leaves other rings as they are.
    auto paint = Paint("Ring", color, ShaderKind::Ring);
    paint->SetFloat("_Arc2", arc);
    paint->SetColor("_BackColor", {1, 1, 1, backAlpha});
    sprite.SetSharedMaterial(paint);
    sprite.size = {size, size};
    sprite.faceCamera = true;
    return sprite;
}

ParticleSystem& Sparkles(Scene& scene, Transform* parent, Vector3 position)
{
    GameObject& sparks = scene.CreateGameObject("Sparkles", parent);
    sparks.GetTransform().SetLocalPosition(position);
    auto& ps = sparks.AddComponent<ParticleSystem>();
    // A fixed seed keeps the emitter's random choices from varying between runs.
    ps.randomSeed = 17;
    ps.startLifetime = {0.8f, 1.4f};
    ps.startSize = {0.10f, 0.2f};
    ps.startColor = {1.0f, 0.85f, 0.40f, 1};
    ps.shape = EmitShape::Cone;
    ps.endSizeFactor = 0.3f;
    return ps;
}

std::shared_ptr<Texture> PaintTexture(int width, int height,
                                      const std::function<void(int x, int y, std::uint8_t* rgba)>& paint)
{
    auto t = std::make_shared<Texture>(width, height);
    auto& px = t->Pixels();
    // Four bytes per texel, row after row: in a texture 8 wide, x 3 and y 2 is texel 19, at byte
    // 76.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            paint(x, y, &px[static_cast<std::size_t>(y * width + x) * 4]);
    // Comes after the last write, because the pixels were edited directly through the reference.
    t->MarkChanged();
    return t;
}

} // namespace swirl::showcase
