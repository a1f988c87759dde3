#include "content/templates/EffectTemplates.h"

#include "core/DangerZoneController.h"
#include "core/HPBarController.h"
#include "core/NameController.h"
#include "core/ProgressController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/NumberPopup.h"
#include "platform/ui/RectTransform.h"
#include "world/FaceCamera.h"

#include <memory>
#include <string>

namespace swirl
{

namespace
{
Color Hex(const char* text)
{
    Color c = Color::White();
    Color::FromHex(text, std::char_traits<char>::length(text), c);
    return c;
}

GameObject& Child(GameObject& parent, const char* name, Vector3 localPosition = {})
{
    GameObject& go = parent.GetScene().CreateGameObject(name, &parent.GetTransform());
    go.GetTransform().SetLocalPosition(localPosition);
    return go;
}

// A one-shot burst: `count` particles at once, no emission over time.
ParticleSystem& Burst(GameObject& go, int count, Color from, Color to, Vector2 speed, Vector2 size,
                      Vector2 lifetime)
{
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.looping = false;
    ps.duration = lifetime.y;
    ps.rateOverTime = 0;
    ps.bursts = {{0.0f, count}};
    ps.startColor = from;
    ps.startColorMax = to;
    ps.startSpeed = speed;
    ps.startSize = size;
    ps.startLifetime = lifetime;
    ps.shape = EmitShape::Sphere;
    ps.shapeRadius = 0.2f;
    ps.simulationSpace = SimulationSpace::World;
    return ps;
}

void UpgradeVfx(GameObject& root)
{
    // Green and gold sparks rising around the player's feet.
    auto& ps = Burst(root, 40, Hex("7CFF6B"), Hex("FFE14D"), {2.0f, 4.5f}, {0.12f, 0.3f}, {0.5f, 0.9f});
    ps.shape = EmitShape::Cone;
    ps.coneAngle = 35.0f;
    ps.shapeRadius = 0.6f;
    ps.gravityModifier = 0.4f;
    ps.additive = true;
    ps.endSizeFactor = 0.2f;
}

void DustPoof(GameObject& root)
{
    // A soft grey puff where a part is pulled loose.
    auto& ps = Burst(root, 14, Color{0.85f, 0.82f, 0.78f, 0.8f}, Color{0.65f, 0.62f, 0.6f, 0.6f},
                     {0.6f, 1.6f}, {0.3f, 0.6f}, {0.4f, 0.8f});
    ps.drag = 2.5f;
    ps.endSizeFactor = 2.2f;
}

void SuckedVfx(GameObject& root)
{
    // Violet sparks swallowed at the hole's mouth.
    auto& ps = Burst(root, 18, Hex("B06BFF"), Hex("FF6BE6"), {1.5f, 3.0f}, {0.08f, 0.18f}, {0.25f, 0.5f});
    ps.simulationSpace = SimulationSpace::Local;
    ps.additive = true;
    ps.endSizeFactor = 0.0f;
}

void HoleExplode(GameObject& root)
{
    // The spent hole bursts where the player is looking: a white-hot ball swelling over the hole,
    // magenta and violet sparks thrown far out and a dark violet cloud rolling after them. The course
    // is pale, so the burst is drawn in strong colours that cover it rather than in light added to it,
    // and above the floor, so that the walls' parts and the character do not hide it.
    auto& flash = Burst(Child(root, "Flash", {0, 1.0f, 0}), 200, Hex("FF4FD8"), Hex("8A2EFF"), {5.0f, 12.0f},
                        {0.45f, 0.9f}, {0.6f, 1.1f});
    flash.drag = 1.3f;
    flash.gravityModifier = 0.3f;
    flash.endSizeFactor = 0.35f;
    flash.shapeRadius = 0.8f;
    auto& smoke = Burst(Child(root, "Smoke", {0, 0.9f, 0}), 48, Color{0.16f, 0.05f, 0.26f, 0.95f},
                        Color{0.38f, 0.12f, 0.55f, 0.9f}, {2.5f, 5.0f}, {1.3f, 2.2f}, {1.0f, 1.8f});
    smoke.drag = 1.5f;
    smoke.endSizeFactor = 2.2f;
    smoke.shapeRadius = 0.6f;
    // The ball has a seed of its own: the effect takes nothing from the game's random draws.
    auto& core = Burst(Child(root, "Core", {0, 1.2f, 0}), 6, Color{1, 1, 1, 0.85f},
                       Color{0.95f, 0.85f, 1, 0.8f}, {0.0f, 0.5f}, {1.4f, 2.0f}, {0.12f, 0.25f});
    core.endSizeFactor = 1.8f;
    core.randomSeed = 0x5EED0B5Au;
}

void TrailVfx(GameObject& root)
{
    // The ribbon behind a flying part, with a few trailing motes.
    auto& trail = root.AddComponent<TrailRenderer>();
    trail.time = 0.35f;
    trail.startWidth = 0.25f;
    trail.endWidth = 0.0f;
    trail.startColor = Color{0.75f, 0.45f, 1.0f, 0.8f};
    trail.endColor = Color{0.4f, 0.1f, 0.8f, 0.0f};
    trail.additive = true;
    auto& motes = root.AddComponent<ParticleSystem>();
    motes.rateOverTime = 20;
    motes.startColor = Hex("D9A6FF");
    motes.startSpeed = {0.0f, 0.3f};
    motes.startSize = {0.05f, 0.1f};
    motes.startLifetime = {0.2f, 0.4f};
    motes.simulationSpace = SimulationSpace::World;
    motes.additive = true;
}

void FloatingTextTemplate(GameObject& root)
{
    auto& text = root.AddComponent<TextRenderer>();
    text.fontSize = 3;
    text.outlineColor = Color{0, 0, 0, 0.8f};
    text.color = Color{1, 1, 1, 0};
}

void MoneyTextTemplate(GameObject& root)
{
    // A "+N" on the interface that pops up where the heads-up display anchors it, drifts up and fades.
    RectTransform& rect = RectTransform::Create(root.GetScene(), "Text", &root.GetTransform());
    rect.Place({0.5f, 0.5f}, {}, {240, 80});
    auto& text = rect.GetGameObject().AddComponent<Label>();
    text.SetFontSize(46);
    text.SetColor(Hex("FFD84D"));
    text.SetOutlineColor(Color{0.35f, 0.2f, 0, 1});
    text.SetOutlineWidth(0.14f);
    auto& popup = root.AddComponent<NumberPopup>();
    popup.label = text;
}

void DangerZoneTemplate(GameObject& root)
{
    auto red = std::make_shared<Material>("DangerZone", ShaderKind::Unlit);
    red->SetMainColor(Color{1.0f, 0.15f, 0.1f, 0.55f});
    GameObject& circle = Child(root, "GroundCircle", {0, 0.02f, 0});
    auto& disc = circle.AddComponent<MeshRenderer>();
    disc.SetMesh(Mesh::Disc(1.0f));
    disc.SetSharedMaterial(red);
    disc.castsOutline = false;
    // The cylinder grows upward along its local z, which is turned to the world's up.
    GameObject& cyl = Child(root, "GroundCyl", {0, 0.01f, 0});
    cyl.GetTransform().SetLocalRotation(Quaternion::Euler(-90, 0, 0));
    GameObject& cylMesh = Child(cyl, "Mesh", {0, 0, 0.5f});
    cylMesh.GetTransform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
    auto& column = cylMesh.AddComponent<MeshRenderer>();
    column.SetMesh(Mesh::Cylinder(1.0f, 1.0f));
    auto glow = std::make_shared<Material>("DangerGlow", ShaderKind::Unlit);
    glow->SetMainColor(Color{1.0f, 0.3f, 0.2f, 0.3f});
    column.SetSharedMaterial(glow);
    column.castsOutline = false;
    GameObject& sign = Child(root, "WarningSign", {0, 1.6f, 0});
    auto& mark = sign.AddComponent<SpriteRenderer>();
    mark.color = Hex("FFD22E");
    mark.size = {0.6f, 0.6f};
    mark.faceCamera = true;
    auto& bang = sign.AddComponent<TextRenderer>();
    bang.SetText("!");
    bang.fontSize = 2;
    bang.color = Color{0.1f, 0.05f, 0, 1};
    auto& controller = root.AddComponent<DangerZoneController>();
    controller.warningSign = sign.GetTransform();
    controller.groundCircle = circle.GetTransform();
    controller.groundCyl = cyl.GetTransform();
}

SpriteRenderer& BarLayer(GameObject& parent, const char* name, Vector2 size, float z, int order, bool fill)
{
    GameObject& go = Child(parent, name, {fill ? -size.x / 2 : 0, 0, z});
    auto& sprite = go.AddComponent<SpriteRenderer>();
    sprite.size = size;
    sprite.pivot = fill ? Vector2{0, 0.5f} : Vector2{0.5f, 0.5f};
    sprite.sortingOrder = order;
    return sprite;
}

void HealthBarTemplate(GameObject& root)
{
    // Layers back to front: shadow, stroke, the lagging white hit fill, the coloured fill, the number.
    GameObject& face = Child(root, "Bar");
    auto& shadow = BarLayer(face, "Shadow", {1.36f, 0.3f}, 0.003f, 0, false);
    auto& stroke = BarLayer(face, "Stroke", {1.28f, 0.22f}, 0.002f, 1, false);
    auto& hit = BarLayer(face, "HitEffect", {1.2f, 0.16f}, 0.001f, 2, true);
    auto& actual = BarLayer(face, "Actual", {1.2f, 0.16f}, 0.0f, 3, true);
    GameObject& label = Child(face, "HpText", {0, 0.02f, -0.001f});
    auto& text = label.AddComponent<TextRenderer>();
    text.fontSize = 0.7f;
    // The layers lie in the bar's plane, which turns to the camera as a whole (after the bar has
    // moved over its character), so the fills stay lined up with their frame.
    text.faceCamera = false;
    auto& bar = root.AddComponent<HPBarController>();
    bar.hpBarBehindShadow = shadow;
    bar.hpBarBehindStroke = stroke;
    bar.hpBarHitEffect = hit;
    bar.hpBarActual = actual;
    bar.hpText = text;
    root.AddComponent<FaceCamera>();
}

void RadialProgressTemplate(GameObject& root)
{
    root.GetTransform().SetLocalPosition({0, 2.6f, 0});
    auto ring = std::make_shared<Material>("RadialProgress", ShaderKind::Ring);
    ring->SetMainColor(Hex("B57CFF"));
    ring->SetColor("_BackColor", Color{0.1f, 0.05f, 0.2f, 0.45f});
    ring->SetFloat("_Arc2", 360.0f);
    ring->SetFloat("_InnerRadius", 0.7f);
    auto& sprite = root.AddComponent<SpriteRenderer>();
    sprite.SetSharedMaterial(ring);
    sprite.size = {3, 3};
    sprite.faceCamera = true;
    auto& controller = root.AddComponent<ProgressController>();
    controller.spriteRenderer = sprite;
}

void NameControllerTemplate(GameObject& root)
{
    // Just over the head, under a health bar at 2.35.
    root.GetTransform().SetLocalPosition({0, 2.0f, 0});
    GameObject& label = Child(root, "Name");
    auto& text = label.AddComponent<TextRenderer>();
    text.fontSize = 1.4f;
    text.outlineColor = Color{0, 0, 0, 0.85f};
    GameObject& flag = Child(root, "Flag");
    auto& sprite = flag.AddComponent<SpriteRenderer>();
    sprite.size = {0.45f, 0.3f};
    sprite.pivot = {1.0f, 0.5f};
    // The tag rides on a character that turns as it runs: the whole tag turns to the camera, so the
    // flag stays left of the name.
    text.faceCamera = false;
    auto& controller = root.AddComponent<NameController>();
    controller.textName = text;
    controller.flagIcon = sprite;
    root.AddComponent<FaceCamera>();
}
} // namespace

void BuildWinConfetti(GameObject& root)
{
    auto& ps = root.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.looping = false;
    ps.duration = 2.5f;
    ps.rateOverTime = 60;
    ps.bursts = {{0.0f, 80}};
    ps.startColor = Hex("FF4D6D");
    ps.startColorMax = Hex("4DD2FF");
    ps.startSpeed = {3.0f, 7.0f};
    ps.startSize = {0.1f, 0.2f};
    ps.startLifetime = {1.5f, 2.5f};
    ps.gravityModifier = 0.35f;
    ps.drag = 0.8f;
    ps.shape = EmitShape::Cone;
    ps.coneAngle = 40.0f;
    ps.shapeRadius = 1.5f;
    ps.simulationSpace = SimulationSpace::World;
}

void BuildPlaceholderLevel(GameObject& root)
{
    GameObject& floor = Child(root, "Floor", {0, -0.25f, 20});
    floor.GetTransform().SetLocalScale({8, 0.5f, 48});
    floor.AddComponent<BoxCollider>();
    auto& mesh = floor.AddComponent<MeshRenderer>();
    mesh.SetMesh(Mesh::Box());
    auto ground = std::make_shared<Material>("Floor", ShaderKind::Toon);
    ground->SetMainColor(Hex("8FD3FF"));
    mesh.SetSharedMaterial(ground);
}

void RegisterEffectTemplates(ResourceStore& store)
{
    store.RegisterTemplate("vfx/UpgradeVFX", UpgradeVfx);
    store.RegisterTemplate("vfx/DustPoof", DustPoof);
    store.RegisterTemplate("vfx/SuckedVfx", SuckedVfx);
    store.RegisterTemplate("vfx/HoleExplode", HoleExplode);
    store.RegisterTemplate("vfx/TrailVfx", TrailVfx);
    store.RegisterTemplate("Prefabs/UtilPrefabs/FloatingText", FloatingTextTemplate);
    store.RegisterTemplate(MONEY_TEXT_TEMPLATE, MoneyTextTemplate);
    store.RegisterTemplate("Prefabs/Entities/DangerZone/DangerZone", DangerZoneTemplate);
    store.RegisterTemplate("Prefabs/NewHpBar/HealthBar", HealthBarTemplate);
    store.RegisterTemplate("Mats-Shader/RadialProgress/RadialProgress", RadialProgressTemplate);
    store.RegisterTemplate("Prefabs/Player/PlayerAssets/NameController", NameControllerTemplate);
}

} // namespace swirl
